/*
 * Turns an element's live control into the value its database column receives, and into a text
 * that tells whether that value would differ. StoredValue chooses by the element's kind: grids are
 * packed, pictures give a path or bytes, dates are formatted, and the rest go through ColumnValue,
 * which goes by the column's ADO type. Null is a value to be written, while nullopt leaves the
 * column as it is, so a caller must keep the two apart. StoredFingerprint branches on the same
 * kinds but opens no picture file.
 */
#include "entry/bill_record.h"

#include <QFile>
#include <array>
#include <QFileInfo>

#include "elements/grid/grid_element.h"
#include "elements/grid/model/grid_value.h"
#include "platform/automation/byte_array.h"
#include "platform/automation/conversions.h"
#include "platform/automation/format.h"
#include "platform/automation/object.h"
#include "platform/data/data_error.h"
#include "platform/data/held_files.h"
#include "platform/data/jet_types.h"
#include "template/model/element_kinds.h"

namespace entry {

using automation::Variant;
using template_model::ElementRow;

namespace {

// A FilePath equal to this text stands for the template's own picture, so it is compared before
// the path is used as a file name.
const QString kEmbeddedPicture = QStringLiteral("嵌入图片");

bool FlagIsOne(const ElementRow& row, const QString& column) { return row.NumberOr(column, 0) == 1; }

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

}  // namespace

// Labels and pictures own a column only when their flag holds 1; the other kinds listed own one
// unconditionally.
bool HasStoredColumn(const ElementRow& row) {
  using namespace template_model;
  const QString kind = row.Kind();
  if (kind == k标签) return FlagIsOne(row, QStringLiteral("MT9"));
  if (kind == k图片) return FlagIsOne(row, QStringLiteral("MT6"));
  return kind == k日期 || kind == k编辑框 || kind == k下拉框 || kind == k金额明细 || kind == k间隔框 ||
         kind == k检查框 || kind == k二维码 || kind == k表格;
}

// IsNumeric and IsDate are asked before converting, so unreadable text ends as Null: for a Double
// column "12" gives 12, "abc" Null.
Variant ColumnValue(const QString& value, int columnType, bool dates) {
  namespace type = data::AdoType;
  const Variant text(value);
  if (columnType == type::VarWChar || columnType == type::LongVarWChar) return text;
  if (columnType == type::Double && automation::IsNumeric(text)) return automation::CDbl(text);
  if (dates && columnType == type::Date && automation::IsDate(text)) return automation::CDate(text);
  return Variant::Null();
}

Variant DateColumnValue(const QString& value, long dateStyle, const QString& formatStr) {
  const Variant text(value);
  if (!automation::IsDate(text)) return Variant::Null();
  const Variant date = automation::CDate(text);
  const QString pattern = dateStyle == 5 ? formatStr : dateStyle == 4 ? QStringLiteral("hh:mm:ss") : QStringLiteral("yyyy-mm-dd");
  // The result is text, not a date value: 2:30 in the afternoon of 5 March 2024 gives "14:30:00"
  // under style 4 and "2024-03-05" under style 3.
  return Variant(automation::FormatValue(date, pattern));
}

std::optional<Variant> PictureColumnValue(const QString& filePath, long embed, const Variant& templatePicture) {
  if (filePath == kEmbeddedPicture) {
    if (templatePicture.isNull() || templatePicture.isEmpty()) return std::nullopt;
    return templatePicture;
  }
  if (filePath.isEmpty()) return Variant::Null();
  // Without embedding only the path is stored; the file is not opened here.
  if (embed == 0) return Variant(filePath);
  const auto bytes = data::ReadUnheldFile(filePath);
  if (!bytes)
    data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("无法读取图片文件“%1”。").arg(QFileInfo(filePath).fileName()));
  return automation::BytesToVariant(*bytes);
}

QString GridContent(automation::Object& grid) {
  QString packed;
  if (const auto* sgrid = dynamic_cast<const elements::SGrid*>(&grid)) {
    packed = sgrid->PackedGridValue();
  } else {  // any other grid object is read through its members
    const int rows = int(grid.Get(QStringLiteral("Rows")).toLong()), cols = int(grid.Get(QStringLiteral("Cols")).toLong());
    packed = elements::PackGridValue(rows, cols, [&](int row, int col) {
      std::array<Variant, 2> at{Variant(int32_t(row)), Variant(int32_t(col))};
      return TextOf(grid.Get(QStringLiteral("CellValue"), at));
    });
  }
  // When packing yields nothing, the grid's own GridValue is taken instead.
  return packed.isEmpty() ? TextOf(grid.Get(QStringLiteral("GridValue"))) : packed;
}

std::optional<Variant> StoredValue(const ElementRow& row, automation::Object& control, int columnType) {
  using namespace template_model;
  const QString kind = row.Kind();
  if (kind == k表格) return Variant(GridContent(control));
  if (kind == k图片)
    return PictureColumnValue(TextOf(control.Get(QStringLiteral("FilePath"))), control.Get(QStringLiteral("Embed")).toLong(),
                              row.Value(QStringLiteral("MImage")));
  const QString value = TextOf(control.Get(QStringLiteral("Value")));
  if (kind == k日期)
    return DateColumnValue(value, control.Get(QStringLiteral("DateStyle")).toLong(), TextOf(control.Get(QStringLiteral("FormatStr"))));
  return ColumnValue(value, columnType, kind != k标签);
}

QString StoredFingerprint(const ElementRow& row, automation::Object& control) {
  using namespace template_model;
  const QString kind = row.Kind();
  if (kind == k表格) return GridContent(control);
  // Path and embedding both count, so switching only the embedding changes the text, from "a.bmp",
  // line break, "0" to the same with "1".
  if (kind == k图片)
    return TextOf(control.Get(QStringLiteral("FilePath"))) + QLatin1Char('\n') +
           QString::number(control.Get(QStringLiteral("Embed")).toLong());
  return TextOf(control.Get(QStringLiteral("Value")));
}

}  // namespace entry
