/*
 * Reads and stores the bill status colours and converts between the stored BGR number and QColor.
 * A colour travels as a plain integer from ReadStatusColours to SaveStatusColours, and only the
 * two converters at the end know its byte order.
 */
#include "records/status_colours.h"

#include "library/library_sql.h"
#include "platform/automation/variant.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace records {

const std::array<int64_t, 6>& DefaultStatusColours() {
  static const std::array<int64_t, 6> colours{16777215, 16445930, 14352383, 13103070, 13752282, 12307451};
  return colours;
}

std::vector<StatusColour> ReadStatusColours(data::Connection& account) {
  std::vector<StatusColour> colours;
  for (auto rs = account.Execute(QStringLiteral("SELECT * From 状态属性")); !rs->Eof(); rs->MoveNext()) {
    const automation::Variant name = rs->Fields().Item(QStringLiteral("状态名称")).Value();
    bool number = false;
    const qlonglong colour = rs->Fields().Item(QStringLiteral("状态颜色")).Value().toString().trimmed().toLongLong(&number);
    // Text that is no whole decimal number gives white. Otherwise the low 24 bits are kept, so -1
    // becomes 16777215.
    colours.push_back({name.isNull() ? QString() : name.toString(), number ? int64_t(colour & 0xFFFFFF) : 0xFFFFFF});
  }
  return colours;
}

void SaveStatusColours(data::Connection& account, const std::vector<StatusColour>& colours) {
  library::Transaction transaction(account);
  // Rows are matched by name, not by position, so the order of the vector does not matter.
  for (const StatusColour& row : colours)
    account.Execute(QStringLiteral("UPDATE 状态属性 SET 状态颜色=%1 WHERE 状态名称=%2")
                        .arg(data::SqlText(QString::number(row.colour)), data::SqlText(row.name)));
  transaction.Commit();
}

// For example 16445930 gives red 234, green 241 and blue 250.
QColor ColourOfBgr(int64_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// The inverse of ColourOfBgr; alpha is dropped.
int64_t BgrOfColour(const QColor& colour) { return colour.red() | (colour.green() << 8) | (int64_t(colour.blue()) << 16); }

}  // namespace records
