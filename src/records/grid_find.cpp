#include "records/grid_find.h"

#include "dialogs/replace_dialog.h"
#include "platform/automation/variant.h"
#include "platform/data/recordset.h"
#include "platform/ui/record_texts.h"
#include "platform/ui/spread_grid.h"

namespace records {

bool FindInGrid(QWidget* parent, ui::SpreadGrid& grid, data::Recordset* rows, bool replace) {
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
  bool changed = false;
  for (int r = 1; r <= grid.MaxRows(); ++r) {
    for (int c = 1; c <= grid.MaxCols(); ++c) {
      if (grid.ColHidden(c)) continue;
      const QString text = grid.Text(c, r);
      const int field = grid.BoundField(c);
      QString replaced;
      if (replace && dialog.ColReplace && !dialog.ColStr.isEmpty()) {
        if (grid.Text(c, 0) != dialog.ColStr) continue;
        replaced = dialog.ReplaceTxt;
      } else if (dialogs::CellMatches(text, dialog.FindTxt, dialog.MatchStr)) {
        replaced = dialogs::ReplacedCell(text, dialog.FindTxt, dialog.ReplaceTxt, dialog.MatchStr);
      } else {
        continue;
      }
      grid.SetForeColor(c, r, 255);
      if (!replace || field < 0) continue;
      const automation::Variant bookmark = grid.RowBookmark(r);
      if (!bookmark.isEmpty()) records.SetBookmark(bookmark);
      records.Fields().Item(field).SetValue(replaced.isEmpty() ? automation::Variant::Null() : automation::Variant(replaced));
      records.Update();
      grid.SetText(c, r, ui::RecordCellText(records.Fields().Item(field).Value()));
      changed = true;
    }
  }
  return changed;
}

}  // namespace records
