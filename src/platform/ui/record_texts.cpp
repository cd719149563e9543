/*
 * Writes a recordset into a flat array of cell texts, row after row: field names in row 0, records
 * from firstRow on.
 */
#include "platform/ui/record_texts.h"

#include "platform/automation/variant.h"
#include "platform/data/recordset.h"

namespace ui {

QString RecordCellText(const automation::Variant& value) {
  return value.isNull() || value.isEmpty() || value.isArray() ? QString() : value.toString();
}

void FillRecordTexts(data::Recordset& rs, std::vector<QString>& texts, int cols, int firstRow, int firstCol,
                     int records, const std::function<void()>& rowDone) {
  const int fields = rs.Fields().Count();
  for (int f = 0; f < fields; ++f) texts[size_t(firstCol + f)] = rs.Fields().Item(f).Name();
  if (records <= 0) return;
  rs.MoveFirst();
  for (int r = firstRow; !rs.Eof() && r < firstRow + records; ++r, rs.MoveNext()) {
    // The array must already be large enough. With cols 5, firstRow 1 and firstCol 1, field 2 of
    // the first record lands at 8.
    for (int f = 0; f < fields; ++f)
      texts[size_t(r) * cols + firstCol + f] = RecordCellText(rs.Fields().Item(f).Value());
    if (rowDone) rowDone();
  }
}

}  // namespace ui
