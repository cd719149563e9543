#include "records/grid_find.h"

#include "dialogs/replace_dialog.h"
#include "platform/automation/variant.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_texts.h"
#include "platform/ui/spread_grid.h"

namespace records {

namespace {

// Writes the replaced texts straight into their fields (a data table's cells).
std::optional<QString> WriteDirectly(data::Recordset& records, const std::vector<FieldWrite>& writes) {
  for (const FieldWrite& write : writes) {
    records.SetBookmark(write.bookmark);
    records.Fields().Item(write.field).SetValue(write.text.isEmpty() ? automation::Variant::Null()
                                                                     : automation::Variant(write.text));
    records.Update();
  }
  return std::nullopt;
}

}  // namespace

bool FindInGrid(QWidget* parent, ui::SpreadGrid& grid, data::Recordset* rows, bool replace, const ReplaceWriter& writer) {
  grid.SetForeColor(-1, -1, 0);
  dialogs::Frm公共_替换 dialog(parent);
  QStringList headers;
  for (int c = 1; c <= grid.MaxCols(); ++c)
    if (!grid.ColHidden(c)) headers << grid.Text(c, 0);
  if (replace) dialog.ConfigureReplace(headers);
  else dialog.ConfigureFind();
  dialog.setWindowTitle(replace ? QStringLiteral("替换") : QStringLiteral("查找"));
  dialog.exec();
  if (!dialog.DialogResult || !rows) return false;
  data::Recordset& records = *rows;
  std::vector<FieldWrite> writes;
  std::vector<int> writtenRows;
  for (int r = 1; r <= grid.MaxRows(); ++r) {
    for (int c = 1; c <= grid.MaxCols(); ++c) {
      if (grid.ColHidden(c)) continue;
      const QString text = grid.Text(c, r);
      const int field = grid.BoundField(c);
      QString replaced;
      const bool wholeColumn = replace && dialog.ColReplace && !dialog.ColStr.isEmpty();
      if (wholeColumn) {
        if (grid.Text(c, 0) != dialog.ColStr) continue;
        replaced = dialog.ReplaceTxt;
      } else if (dialogs::CellMatches(text, dialog.FindTxt, dialog.MatchStr)) {
        replaced = dialogs::ReplacedCell(text, dialog.FindTxt, dialog.ReplaceTxt, dialog.MatchStr);
      } else {
        continue;
      }
      grid.SetForeColor(c, r, 255);
      if (!replace || field < 0) continue;
      // A locked cell matched on the way follows the cells it is worked from; a column chosen by
      // name is handed to the writer, which says why it takes no text.
      if (writer && !wholeColumn && grid.Lock(c, r)) continue;
      const automation::Variant bookmark = grid.RowBookmark(r);
      if (bookmark.isEmpty()) continue;
      writes.push_back({bookmark, field, replaced, r});
      if (writtenRows.empty() || writtenRows.back() != r) writtenRows.push_back(r);
    }
  }
  if (writes.empty()) return false;
  // Every replacement is read before any is written: one the column refuses stops the whole replace.
  if (const std::optional<QString> refusal = writer ? writer(writes) : WriteDirectly(records, writes)) {
    ui::MsgBox(*refusal, ui::vbExclamation);
    return false;
  }
  // The rows show what their records hold now, the columns a formula filled among them.
  for (int r : writtenRows) {
    records.SetBookmark(grid.RowBookmark(r));
    for (int c = 1; c <= grid.MaxCols(); ++c)
      if (const int field = grid.BoundField(c); field >= 0)
        grid.SetText(c, r, ui::RecordCellText(records.Fields().Item(field).Value()));
  }
  return true;
}

}  // namespace records
