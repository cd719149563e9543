#include "platform/ui/record_texts.h"

#include "platform/automation/variant.h"
#include "platform/data/recordset.h"

namespace ui {

QString RecordCellText(const automation::Variant& value) {
  return value.isNull() || value.isEmpty() || value.isArray() ? QString() : value.toString();
}

void FillRecordTexts(data::Recordset& rs, std::vector<QString>& texts, int cols, int firstRow, int firstCol,
                     int records, const std::function<void()>& rowDone, const std::vector<int>& fields) {
  std::vector<int> order = fields;
  if (order.empty())
    for (int f = 0; f < rs.Fields().Count(); ++f) order.push_back(f);
  const int count = int(order.size());
  for (int i = 0; i < count; ++i)
    if (order[size_t(i)] >= 0) texts[size_t(firstCol + i)] = rs.Fields().Item(order[size_t(i)]).Name();
  if (records <= 0) return;
  rs.MoveFirst();
  for (int r = firstRow; !rs.Eof() && r < firstRow + records; ++r, rs.MoveNext()) {
    for (int i = 0; i < count; ++i)
      if (order[size_t(i)] >= 0)
        texts[size_t(r) * cols + firstCol + i] = RecordCellText(rs.Fields().Item(order[size_t(i)]).Value());
    if (rowDone) rowDone();
  }
}

}  // namespace ui
