// FlexGrid bound to a recordset.

#include "platform/data/recordset.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/record_texts.h"

namespace ui {

void FlexGrid::SetDataSource(std::shared_ptr<data::Recordset> recordset) {
  recordset_ = std::move(recordset);
  Rebind();
}

void FlexGrid::Rebind() {
  if (!recordset_) return;
  data::Recordset& rs = *recordset_;
  const int fields = rs.Fields().Count();
  const int records = int(rs.RecordCount());
  const int fixedRows = std::max(FixedRows(), 1), fixedCols = FixedCols();
  const int rows = fixedRows + records, cols = fixedCols + fields;
  QList<int> widths;
  for (int c = 0; c < std::min(Cols(), cols); ++c) widths << ColWidth(c);
  std::vector<QString> texts(size_t(rows) * size_t(cols));
  FillRecordTexts(rs, texts, cols, fixedRows, fixedCols, records);
  moving_ = true;
  cells_->ResetTexts(rows, cols, std::move(texts));
  moving_ = false;
  for (int c = 0; c < widths.size(); ++c) SetColWidth(c, widths[c]);
  row_ = col_ = rowSel_ = colSel_ = -1;
  KeepCurrentInside();
}

}  // namespace ui
