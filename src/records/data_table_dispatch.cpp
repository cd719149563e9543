// Frm票据打印_资料表: the dispatch by caption and the commands that belong to this window.
#include <QTabBar>

#include "dialogs/column_props_dialog.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/sort_dialog.h"
#include "elements/choice/combo_box.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "printing/grid_report.h"
#include "printing/myprintset.h"
#include "records/batch_save.h"
#include "records/data_table_commands.h"
#include "records/data_table_store.h"
#include "records/data_table_window.h"
#include "records/grid_find.h"
#include "records/reorder_dialog.h"

namespace records {

namespace {

// The toolbar control for pasting: CopyRows enables it once rows are held and disables it when
// there is nothing to copy, and CancelCommand disables it. It has to follow the toolbar if
// controls there are renumbered.
constexpr int kPasteButton = 13;

}  // namespace

// Commands are chosen by their caption text, so a literal in this chain has to equal the entry in
// DataTableCaptions character for character; a caption missing from that list never reaches the
// chain.
void Frm票据打印_资料表::CommandBars_Execute(const QString& caption) {
  const std::vector<QString>& captions = DataTableCaptions();
  if (std::find(captions.begin(), captions.end(), caption) == captions.end()) return;  // a menu title
  // Some handlers ask this again under a narrower name, such as 修改行 in PasteRows and 覆盖导入 in
  // ImportData, because what they will change is known only once they run.
  if (CommandRefused(caption)) return;
  if (NeedsOpenTable(caption) && tabs_->count() == 0) return;
  if (caption == QStringLiteral("打印")) DrawGrid(true);
  else if (caption == QStringLiteral("预览")) DrawGrid(false);
  else if (caption == QStringLiteral("页面设置")) PageSetupCommand();
  else if (caption == QStringLiteral("退出")) close();
  else if (caption == QStringLiteral("查找")) FindCommand(false);
  else if (caption == QStringLiteral("替换")) FindCommand(true);
  else if (caption == QStringLiteral("保存")) SaveCommand();
  else if (caption == QStringLiteral("取消")) CancelCommand();
  else if (caption == QStringLiteral("行高")) SetRowHeight();
  else if (caption == QStringLiteral("新增表")) NewTable();
  else if (caption == QStringLiteral("修改表")) RenameTable();
  else if (caption == QStringLiteral("复制表")) CopyTable();
  else if (caption == QStringLiteral("重排表")) ReorderCommand();
  else if (caption == QStringLiteral("删除表")) DeleteTable();
  else if (caption == QStringLiteral("新增列")) NewColumn();
  else if (caption == QStringLiteral("修改列")) RenameColumn();
  else if (caption == QStringLiteral("删除列")) DeleteColumn();
  else if (caption == QStringLiteral("新增行")) AddRow();
  else if (caption == QStringLiteral("删除行")) DeleteRows();
  else if (caption == QStringLiteral("保护")) ProtectCommand();
  else if (caption == QStringLiteral("数据优化")) {
    if (records_ && records_->Fields().Count() > 1 && dataEdited_)
      ui::MsgBox(QStringLiteral("数据优化需先保存后才能执行！"), ui::vbInformation);
  } else if (caption == QStringLiteral("复制行")) CopyRows();
  else if (caption == QStringLiteral("粘贴行")) PasteRows();
  else if (caption == QStringLiteral("导入")) ImportData();
  else if (caption == QStringLiteral("导出")) ExportExcel();
  else if (caption == QStringLiteral("排序")) SortCommand();
  else if (caption == QStringLiteral("过滤")) FilterCommand();
  else if (caption == QStringLiteral("列属性")) ColumnPropertiesCommand();
  else if (caption == QStringLiteral("分类")) ToggleTree();
}

// ---- saving and cancelling ----

void Frm票据打印_资料表::SaveCommand() {
  // Comes first so that a cell still being typed in is part of what HasPendingRows examines.
  if (!grid_->CommitEdit()) return;  // the refusal is shown; nothing is saved
  // No row typed, added or deleted: there is nothing to store, and the user is told so.
  if (!records_ || !HasPendingRows(*records_)) {
    dataEdited_ = storedRowsEdited_ = false;
    ui::MsgBox(QStringLiteral("没有需要保存的修改！"), ui::vbInformation);
    return;
  }
  if (!SaveSteps()) return;  // the failure is shown; the edits and DataEdited stay
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
  // Saved rows may have brought in or removed a category value, so a visible, filled tree is built
  // again. The first node's text is handed back to FillTree, which is why an empty tree is
  // skipped.
  if (!tree_->isHidden() && !tree_->Nodes().isEmpty()) {
    Reconnect();
    FillTree(tree_->Nodes().first()->text(0));
  }
  dataEdited_ = false;
}

// Edits are not undone one by one: the table is loaded again. The flag is cleared before
// SwitchTable, so the switch starts with no edit marked.
void Frm票据打印_资料表::CancelCommand() {
  grid_->hide();
  dataEdited_ = false;
  SwitchTable();
  if (toolbar_) toolbar_->Control(kPasteButton)->SetEnabled(false);
  grid_->show();
}

// ---- protection ----

void Frm票据打印_资料表::ProtectCommand() {
  const int index = tabs_->currentIndex();
  // The tab's data holds the protection state, 0 meaning unprotected, so the command is a toggle:
  // 0 turns protection on and any other value turns it off.
  const bool protect = tabs_->tabData(index).toInt() == 0;
  SetTableProtection(Account(), Table(), protect);
  SetTabIcon(index, protect);
}

// ---- copying and pasting rows ----

void Frm票据打印_资料表::CopyRows() {
  ui::CommandBarControl* paste = toolbar_ ? toolbar_->Control(kPasteButton) : nullptr;
  if (grid_->SelectionCount() == 0 || !records_) {
    if (paste) paste->SetEnabled(false);
    return;
  }
  // Only the first selected block is copied; further blocks are ignored.
  const ui::SpreadGrid::Block block = grid_->Selection(0);
  // Row 0 holds the headers and the block may reach past the data, so both ends are clamped: a
  // block from 0 to 5 in a grid of 3 rows copies rows 1 to 3.
  const int first = std::max(block.row, 1), last = std::min(block.row2, grid_->MaxRows());
  // In a grid without rows first is 1 and last is 0, so nothing is copied.
  if (first > last) {
    if (paste) paste->SetEnabled(false);
    return;
  }
  CopyFirstRow = QString::number(first);
  CopyLastRow = QString::number(last);
  // The values are taken now: a paste writes them as they were copied, whatever is edited later.
  copied_.clear();
  // Values are keyed by column header and not by position, so PasteRows can match them in another
  // table or after the columns have moved. Column 1 is the ID and is left out, so a paste never
  // carries an old ID along.
  for (int r = first; r <= last; ++r) {
    QHash<QString, QString> values;
    for (int c = 2; c <= grid_->MaxCols(); ++c) values.insert(grid_->Text(c, 0), grid_->Text(c, r));
    copied_.push_back(std::move(values));
  }
  if (paste) paste->SetEnabled(true);
}

// Writes the held rows from the top of the first selected block downwards, over existing rows
// while there are any and as new rows after that. With 5 rows, target 4 and three copied rows,
// rows 4 and 5 are overwritten and the third is appended as row 6.
void Frm票据打印_资料表::PasteRows() {
  if (CopyFirstRow.isEmpty() || copied_.empty() || !records_ || grid_->SelectionCount() == 0) return;
  const int target = std::max(grid_->Selection(0).row, 1);
  // Pasting over stored rows changes them.
  for (int row = target; row < target + int(copied_.size()) && row <= grid_->MaxRows(); ++row)
    if (!RowIsNew(row)) {
      // Asked once, at the first stored row in the range and before anything is written, so a
      // refusal leaves all rows as they were. A paste that meets only new rows needs no such
      // permission.
      if (CommandRefused(QStringLiteral("修改行"))) return;
      storedRowsEdited_ = true;
      break;
    }
  grid_->hide();
  // The grid is detached while the recordset is moved and written; Bind attaches it again below.
  grid_->SetDataSource(nullptr);
  auto& fields = records_->Fields();
  for (size_t i = 0; i < copied_.size(); ++i) {
    const long row = target + long(i);
    // RecordCount is read on each pass because AddNew makes it grow.
    if (row > records_->RecordCount()) {
      records_->AddNew();
      // Gives the new row an assigned field even when no copied column name matches this table.
      // Field 0 is the ID, hence the test for more than one field.
      if (fields.Count() > 1) fields.Item(1).SetValue(automation::Variant::Null());
    } else {
      records_->MoveFirst();
      // Rows count from 1 and Move counts from the current record, so row 4 is three steps from
      // the first.
      records_->Move(row - 1);
    }
    for (auto it = copied_[i].cbegin(); it != copied_[i].cend(); ++it) {
      const int field = fields.IndexOf(it.key());
      if (field < 0) continue;  // another table without that column
      // An empty cell is stored as Null, not as an empty text.
      fields.Item(field).SetValue(it.value().isEmpty() ? automation::Variant::Null() : automation::Variant(it.value()));
    }
    records_->Update();
  }
  Bind();
  grid_->show();
  dataEdited_ = true;
}

// ---- the category tree and the tab order ----

void Frm票据打印_资料表::ToggleTree() {
  grid_->hide();
  tree_->setVisible(tree_->isHidden());
  PlaceControls();
  grid_->show();
}

void Frm票据打印_资料表::ReorderCommand() {
  Frm票据打印_重排票夹 dialog(this);
  dialog.setWindowTitle(QStringLiteral("重排资料表"));
  dialog.exec();
  if (!dialog.DialogResult || dialog.ResultItem.isEmpty()) return;
  Reconnect();
  bool ok = false;
  const int position = dialog.ResultItem.toInt(&ok);
  // The tabs come back in the new order with the table chosen in the dialog selected.
  const QStringList order = ReadOrderList(Account(), false);
  // ResultItem is a position in the new order: with the tables A, B, C and the text "1", B is
  // selected. Text that is no number, or a position outside the list, keeps the current table.
  SelTab = ok && position >= 0 && position < order.size() ? order[position] : Table();
  LoadTabs();
}

// ---- find, sort, filter, column properties, page set-up ----

void Frm票据打印_资料表::FindCommand(bool replace) {
  // A true result marks stored rows as edited too, since a replacement is not limited to new rows.
  if (FindInGrid(this, *grid_, records_.get(), replace)) dataEdited_ = storedRowsEdited_ = true;
}

void Frm票据打印_资料表::SortCommand() {
  if (!SaveFirst(QStringLiteral("排序"))) return;
  dialogs::Frm公共_排序 dialog(this);
  dialog.setWindowTitle(QStringLiteral("资料表 - ") + Table());
  dialog.MSHFlexGrid1->SetRows(0);
  // Columns are offered by header text and hidden ones are left out.
  for (int c = 1; c <= grid_->MaxCols(); ++c)
    if (!grid_->ColHidden(c)) dialog.MSHFlexGrid1->AddItem(grid_->Text(c, 0));
  dialog.exec();
  if (!dialog.DialogResult) return;
  Reconnect();
  LoadTable();
}

void Frm票据打印_资料表::FilterCommand() {
  if (!SaveFirst(QStringLiteral("过滤"))) return;
  const QString context = QStringLiteral("资料表 - ") + Table();
  frame::MDIFrm::Instance().LoadCaption = context;
  dialogs::Frm公共_过滤 dialog(this);
  dialog.setWindowTitle(context);
  // Every column compares as quoted text (type 202).
  for (int c = 1; c <= grid_->MaxCols(); ++c)
    if (!grid_->ColHidden(c)) dialog.Combo2[0]->AddItem(grid_->Text(c, 0), 202, {});
  dialog.exec();
  if (!dialog.DialogResult) return;
  // The leading space lets the clause be appended directly to a statement. An empty result is an
  // accepted dialog without conditions, and it removes the earlier filter.
  whereStr_ = dialog.SqlResult.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dialog.SqlResult;
  LoadTable();
}

void Frm票据打印_资料表::ColumnPropertiesCommand() {
  if (!SaveFirst(QStringLiteral("列属性"))) return;
  const QString context = QStringLiteral("资料表 - ") + Table();
  frame::MDIFrm::Instance().LoadCaption = context;
  dialogs::Frm公共_列属性 dialog(this);
  dialog.setWindowTitle(context);
  dialog.exec();
  if (!dialog.DialogResult) return;
  // Widths, visibility and order of the columns come from the catalogue, so the table is loaded
  // again after the dialog is accepted.
  Reconnect();
  LoadTable();
}

void Frm票据打印_资料表::PageSetupCommand() {
  // Every table has its own page settings, under the key its report's preview looks up.
  printing::myprintset dialog;
  // DrawGrid builds the same caption from window title and table name. The two must stay
  // identical, or a report would not find the settings made here.
  printing::AskPageSetup(Account(), windowTitle() + QStringLiteral(" - ") + Table(), dialog);
}

}  // namespace records
