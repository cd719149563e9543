// Frm票据打印_票据查询: the command bars, the dispatch by caption and the editing commands.
#include <QAction>
#include <QProcess>
#include <QStandardPaths>

#include "dialogs/column_props_dialog.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/sort_dialog.h"
#include "elements/choice/combo_box.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "frame/rights.h"
#include "library/main_frm.h"
#include "library/window_openers.h"
#include "platform/automation/conversions.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_texts.h"
#include "platform/ui/spread_grid.h"
#include "records/grid_find.h"
#include "records/batch_save.h"
#include "records/grid_save.h"
#include "records/pending_bill_numbers.h"
#include "records/planned_bars.h"
#include "records/record_caption.h"
#include "records/record_commands.h"
#include "records/record_icons.h"
#include "records/stored_bill_window.h"
#include "template/model/stored_bill_numbers.h"

namespace records {


void Frm票据打印_票据查询::BuildCommandBars() {
  const CommandBarsPlan plan = BarsFor(frame::MDIFrm::Instance().LoadCaption);
  for (const BarItem& button : plan.toolbar) bars_->SetIcon(button.id, RecordBarIcon(button.id, button.caption));
  toolbar = BuildPlannedBars(*bars_, plan, QSize(68, 56));
  // 页面 and 排序 share an image id: each button shows its own caption's glyph.
  for (int i = 1; i <= toolbar->Count(); ++i)
    if (QAction* action = toolbar->Control(i)->Action())
      action->setIcon(RecordBarIcon(toolbar->Control(i)->Id(), toolbar->Control(i)->Caption()));
  PlaceControls();
}

void Frm票据打印_票据查询::ShowModeBars() {
  if (!toolbar) return;
  ApplyPlannedBars(*bars_, *toolbar, BarsFor(windowTitle()));
  PlaceControls();
}

void Frm票据打印_票据查询::CommandBars_Execute(const QString& caption) {
  // Every command but 取消 reads, replaces or leaves the grid: the cell being edited is committed
  // first, and a text its column refuses stops the command with the typing kept.
  if (caption != QStringLiteral("取消") && !grid_->CommitEdit()) return;
  // The table of rights knows the window by its mode.
  if (frame::CommandRefused(Account(), Mode(), caption)) return;
  if (ManagementCommand(caption)) return;
  if (caption == QStringLiteral("保存")) {
    SaveCommand();
  } else if (caption == QStringLiteral("取消")) {
    CancelCommand();
  } else if (caption == QStringLiteral("查找")) {
    FindCommand(false);
  } else if (caption == QStringLiteral("替换")) {
    FindCommand(true);
  } else if (caption == QStringLiteral("行高")) {
    SetRowHeight();
  } else if (caption == QStringLiteral("冻结列")) {
    SetFrozenCols();
  } else if (caption == QStringLiteral("新增行")) {
    AddRow();
  } else if (caption == QStringLiteral("删除行")) {
    DeleteRows();
  } else if (caption == QStringLiteral("退出")) {
    if (parentWidget()) parentWidget()->close();
    else close();
  } else if (caption == QStringLiteral("排序")) {
    SortCommand();
  } else if (caption == QStringLiteral("过滤")) {
    FilterCommand();
  } else if (caption == QStringLiteral("列属性")) {
    ColumnPropertiesCommand();
  } else if (caption == QStringLiteral("计算器")) {
    for (const char* program : {"gnome-calculator", "galculator", "kcalc", "mate-calc", "xcalc"}) {
      const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
      if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    }
    ui::MsgBox(QStringLiteral("没有找到计算器程序！"), ui::vbExclamation);
  } else if (OutputCommand(caption)) {
    // a report, a spreadsheet or continuous printing: stored_bill_output.cpp
  } else if (std::find(CommandCaptions().begin(), CommandCaptions().end(), caption) != CommandCaptions().end()) {
    // The commands whose windows other parts of the program build.
    if ((caption == QStringLiteral("票据汇总") || caption == QStringLiteral("数据转入套打表") ||
         caption == QStringLiteral("数据转入查询表")) &&
        !SaveFirst(caption))
      return;
    if (library::Openers().storedBillCommand) library::Openers().storedBillCommand(caption, this);
    else Unavailable(caption);
  }
}

void Frm票据打印_票据查询::Unavailable(const QString& caption) {
  ui::MsgBox(QStringLiteral("“%1”暂不可用。").arg(caption), ui::vbExclamation);
}

// ---- saving ----

bool Frm票据打印_票据查询::SaveBatchReported() {
  if (!records_) return true;
  // Every save passes here: changed values need the right to change bills (rows deleted or added
  // were allowed by their own rights).
  if (valuesEdited_ && !MayChangeValues() && CheckLimit(*EditRight(Mode()))) return false;
  if (!grid_->CommitEdit()) return false;  // the refusal is shown; nothing is saved
  const QString mode = Mode();
  data::Connection& account = Account();
  if ((mode != k票据查询 && mode != k票据管理) || template_model::NumberedColumns(account, TemplateName()).isEmpty()) {
    if (!SaveGridEdits(*grid_, *records_)) return false;
    valuesEdited_ = false;
    return true;
  }
  // Stored bills with numbers: the numbers are checked and the rows written under one write lock,
  // so that no other program stores a number between the two.
  try {
    account.BeginTrans();
  } catch (const std::exception& error) {  // a busy or read-only account set: the edits stay
    ui::MsgBox(SaveFailureText(error), ui::vbExclamation);
    return false;
  }
  bool saved = false;
  try {
    if (const std::optional<QString> clash = PendingNumberClash(account, TemplateName(), *records_)) {
      account.RollbackTrans();
      ui::MsgBox(*clash, ui::vbExclamation);
      return false;
    }
    saved = SaveGridEdits(*grid_, *records_);
  } catch (...) {
    account.RollbackTrans();
    throw;
  }
  if (!saved) {
    account.RollbackTrans();
    return false;
  }
  try {
    account.CommitTrans();
  } catch (const std::exception& error) {  // nothing was stored: the rows are still pending, to be saved again
    ui::MsgBox(SaveFailureText(error), ui::vbExclamation);
    return false;
  }
  valuesEdited_ = false;
  return true;
}

bool Frm票据打印_票据查询::SaveFirst(const QString& caption) {
  if (!grid_->CommitEdit()) return false;
  if (!dataEdited_) return true;
  if (ui::MsgBox(caption + QStringLiteral("前需保存已修改的数据,是否保存?"), ui::vbQuestion | ui::vbYesNo) != ui::vbYes) return true;
  if (!SaveBatchReported()) return false;  // the failure is shown; the edits stay
  dataEdited_ = false;
  return true;
}

void Frm票据打印_票据查询::SaveCommand() {
  if (!grid_->CommitEdit()) return;  // the refusal is shown; nothing is saved
  // Nothing typed, added, deleted or marked: there is nothing to store, and the user is told so.
  if (!records_ || !HasPendingRows(*records_)) {
    dataEdited_ = valuesEdited_ = false;
    ui::MsgBox(QStringLiteral("没有需要保存的修改！"), ui::vbInformation);
    return;
  }
  if (!SaveBatchReported()) return;  // the failure is shown; the edits and DataEdited stay
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
  if (toolbar && toolbar->Control(1)->Visible()) {
    if (auto* main = dynamic_cast<library::MainFrm*>(frame::MDIFrm::Instance().MainWindow())) main->AddManager();
  }
  dataEdited_ = false;
}

void Frm票据打印_票据查询::CancelCommand() {
  grid_->hide();
  dataEdited_ = false;
  AddTable();
  grid_->show();
}

void Frm票据打印_票据查询::Reconnect() {
  connection_.reset();
  AddTable();
}

// ---- find and replace ----

void Frm票据打印_票据查询::FindCommand(bool replace) {
  const ReplaceWriter writer = [this](const std::vector<FieldWrite>& writes) { return WriteRecordFields(writes); };
  if (FindInGrid(this, *grid_, records_.get(), replace, writer)) dataEdited_ = valuesEdited_ = true;
}

// ---- sort, filter, column properties ----

void Frm票据打印_票据查询::SortCommand() {
  if (!SaveFirst(QStringLiteral("排序"))) return;
  frame::MDIFrm::Instance().LoadCaption = windowTitle();
  dialogs::Frm公共_排序 dialog(this);
  dialog.setWindowTitle(windowTitle());
  dialog.MSHFlexGrid1->SetRows(0);
  for (int c = Mode() == k票据管理 ? 7 : 1; c <= grid_->MaxCols(); ++c)
    if (!grid_->ColHidden(c)) dialog.MSHFlexGrid1->AddItem(HeaderText(c));
  dialog.exec();
  if (dialog.DialogResult) Reconnect();
}

void Frm票据打印_票据查询::FilterCommand() {
  if (!SaveFirst(QStringLiteral("过滤"))) return;
  frame::MDIFrm::Instance().LoadCaption = windowTitle();
  dialogs::Frm公共_过滤 dialog(this);
  dialog.setWindowTitle(windowTitle());
  for (int c = 1; c <= grid_->MaxCols(); ++c) {
    const int field = grid_->BoundField(c);
    if (grid_->ColHidden(c) || field < 0 || !records_) continue;
    dialog.Combo2[0]->AddItem(HeaderText(c), records_->Fields().Item(field).Type(), {});
  }
  dialog.exec();
  if (!dialog.DialogResult) return;
  FilterStr = dialog.SqlResult;
  AddTable();
}

void Frm票据打印_票据查询::ColumnPropertiesCommand() {
  if (!SaveFirst(QStringLiteral("列属性"))) return;
  const QString context = Mode() + QStringLiteral(" - ") + TemplateName();
  frame::MDIFrm::Instance().LoadCaption = context;
  dialogs::Frm公共_列属性 dialog(this);
  dialog.setWindowTitle(context);
  dialog.exec();
  if (dialog.DialogResult) Reconnect();
}

// ---- rows and layout settings ----

void Frm票据打印_票据查询::AddRow() {
  if (!records_ || grid_->MaxCols() == 0) return;
  grid_->hide();
  records_->AddNew();
  if (records_->Fields().Count() > 1) records_->Fields().Item(1).SetValue(automation::Variant::Null());
  records_->Update();
  grid_->Rebind();
  grid_->show();
  dataEdited_ = true;
}

void Frm票据打印_票据查询::DeleteRows() {
  if (!records_ || grid_->MaxRows() == 0) return;
  // Every selected row, each once, from the bottom up so the rows above keep their numbers.
  std::vector<int> rows;
  for (int i = 0; i < grid_->SelectionCount(); ++i) {
    const ui::SpreadGrid::Block block = grid_->Selection(i);
    for (int r = block.row; r <= block.row2; ++r) rows.push_back(r);
  }
  if (rows.empty() && grid_->ActiveRow() > 0) rows.push_back(grid_->ActiveRow());
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows) grid_->DeleteBoundRow(row);
  dataEdited_ = true;
}

void Frm票据打印_票据查询::SetRowHeight() {
  const int current = int(std::lround(double(grid_->RowHeight(-1)))) / 15;
  const QString answer = ui::InputBox(QStringLiteral("行高："), QString(), QString::number(current));
  const std::optional<double> height = automation::ParseNumber(answer.trimmed());
  if (answer.trimmed().isEmpty() || !height || *height <= 0) return;
  grid_->SetRowHeight(-1, int(std::lround(*height * 15)));
  Account().Execute(QStringLiteral("UPDATE 票据模板表 SET 行高=%1 WHERE 票据模板名称=%2")
                        .arg(automation::NumberToString(*height), data::SqlText(TemplateName())));
}

void Frm票据打印_票据查询::SetFrozenCols() {
  const auto stored = Account().Execute(QStringLiteral("SELECT 冻结列 FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(TemplateName()));
  const QString current = stored->Eof() ? QString() : ui::RecordCellText(stored->Fields().Item(0).Value());
  const QString answer = ui::InputBox(QStringLiteral("冻结列："), QString(), current);
  const std::optional<double> count = automation::ParseNumber(answer.trimmed());
  if (answer.trimmed().isEmpty() || !count || *count < 0) return;
  const int frozen = int(*count);
  grid_->SetColsFrozen(frozen + (Mode() == k票据管理 ? 6 : 1));
  Account().Execute(QStringLiteral("UPDATE 票据模板表 SET 冻结列=%1 WHERE 票据模板名称=%2").arg(frozen).arg(data::SqlText(TemplateName())));
}

}  // namespace records
