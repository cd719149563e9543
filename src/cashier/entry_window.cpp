// The journal entry window: loading, grid, commands and closing.

#include "cashier/entry_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "cashier/grid_printing.h"
#include "cashier/opening_balances.h"
#include "cashier/voucher_rows.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/system/program_folder.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"

namespace cashier {

namespace {

// At 15 twips to the pixel these are 40 and 30 pixels.
constexpr int kHeaderHeight = 600, kRowHeight = 450;  // twips
// An OLE colour holds blue in its high byte: 0xDA is the blue 218, and the two 0xFF bytes are
// green and red.
const int64_t kNumberColour = 0xDAFFFF;               // RGB(255, 255, 218) as an OLE colour

// The one entry window of the program. The QPointer turns null when the window is destroyed, which
// is how OpenCashierEntry knows to build a new one.
QPointer<Frm出纳管理_数据录入>& Shared() {
  static QPointer<Frm出纳管理_数据录入> window;
  return window;
}

}  // namespace

// Writes record n into grid row n, leaving row 0 to the titles, and field c into column c. The
// grid must already have a row for each record, as LoadGrid sees to.
void FillEntryCells(ui::FlexGrid& grid, data::Recordset& rows) {
  if (rows.RecordCount() == 0) return;
  int r = 0;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    ++r;
    for (int c = 0; c < kVoucherFieldCount; ++c) grid.SetTextMatrix(r, c, FieldDisplayText(c, rows.Fields().Item(c).Value()));
  }
}

// Creates the controls and wires their signals, but opens no connection: Form_Load has to run
// before any command or load. The editors are children of the grid's viewport, so a cell's
// rectangle can serve directly as an editor's geometry.
Frm出纳管理_数据录入::Frm出纳管理_数据录入(QWidget* parent) : QWidget(parent) {
  CommandBars = new ui::CommandBars(this);
  MSHFlexGrid1 = new ui::FlexGrid(this);
  MSHFlexGrid1->setAccessibleName(QStringLiteral("MSHFlexGrid1"));
  STextBox1 = new QLineEdit(MSHFlexGrid1->viewport());
  STextBox1->setAccessibleName(QStringLiteral("STextBox1"));
  SComboBox1 = new QComboBox(MSHFlexGrid1->viewport());
  SComboBox1->setAccessibleName(QStringLiteral("SComboBox1"));
  SDateBox1 = new ui::DateCellEditor(MSHFlexGrid1->viewport());
  SDateBox1->setAccessibleName(QStringLiteral("SDateBox1"));
  for (QWidget* editor : std::initializer_list<QWidget*>{STextBox1, SComboBox1, SDateBox1}) {
    editor->hide();
    editor->installEventFilter(this);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 4);
  layout->addWidget(CommandBars);
  layout->addWidget(MSHFlexGrid1, 1);
  resize(900, 520);

  connect(CommandBars, &ui::CommandBars::Execute, this,
          [this](ui::CommandBarControl* control) { frame::Guarded([&] { RunCommand(control->Caption()); }); });
  // A click on 序号 selects whole rows, a mode in which OpenEditor opens nothing. A click elsewhere
  // must restore free selection before it calls OpenEditor, or no editor would appear.
  connect(MSHFlexGrid1, &ui::FlexGrid::Click, this, frame::GuardedSlot([this] {
            const int col = MSHFlexGrid1->MouseCol(), row = MSHFlexGrid1->MouseRow();
            if (col < 0 || row < 0) return;
            if (MSHFlexGrid1->TextMatrix(0, col) == QStringLiteral("序号")) {
              HideEditors();
              MSHFlexGrid1->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
            } else {
              MSHFlexGrid1->SetSelectionMode(ui::FlexGrid::flexSelectionFree);
              OpenEditor();
            }
          }));
  // The old cell is committed as it is left, while editRow_ and editCol_ still name it; OpenEditor
  // then hides the editors and resets both.
  connect(MSHFlexGrid1, &ui::FlexGrid::LeaveCell, this, frame::GuardedSlot([this] { CommitOpenEditor(); }));
  connect(MSHFlexGrid1, &ui::FlexGrid::RowColChange, this, frame::GuardedSlot([this] { OpenEditor(); }));
  connect(MSHFlexGrid1, &ui::FlexGrid::ColWidthDragged, this, frame::GuardedSlot([this] { SaveColumnWidths(); }));
  MSHFlexGrid1->viewport()->installEventFilter(this);
  MSHFlexGrid1->installEventFilter(this);  // keys typed on the grid itself
  // Focus lost to another window or box leaves the cell as typed. Focus lost to the grid is a click
  // on it (GridPress commits or refuses) or a move of the window's own that commits first.
  for (QLineEdit* editor : {STextBox1, static_cast<QLineEdit*>(SDateBox1)})
    connect(editor, &QLineEdit::editingFinished, this, frame::GuardedSlot([this] {
              if (QApplication::focusWidget() != MSHFlexGrid1) CommitOpenEditor();
            }));
  // QComboBox raises activated only for a choice of the user, so filling the list or setting its
  // index in code writes nothing into the cell.
  connect(SComboBox1, &QComboBox::activated, this, frame::GuardedSlot([this] { Commit(SComboBox1->currentText()); }));
  // A picked date goes through FinishEdit, so it is checked as a typed one is.
  connect(SDateBox1, &ui::DateCellEditor::Picked, this, [this] { frame::Guarded([this] { FinishEdit(); }); });
}

// connection_ is still null if Form_Load never got as far as opening it.
Frm出纳管理_数据录入::~Frm出纳管理_数据录入() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

void Frm出纳管理_数据录入::Form_Load() {
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  frame::SetFormIcon(this);
  BuildCommandBars();
}

// RunCommand tells commands apart by caption, so a caption changed here must change there too. The
// ids can't serve for that: in the menu 101 stands on both 保存 and 新增. 页面设置 in the menu and 页面 on
// the toolbar are the same command.
void Frm出纳管理_数据录入::BuildCommandBars() {
  CommandBars->SetFontSize(9);
  using ui::ControlType;
  ui::CommandBar* file = CommandBars->ActiveMenuBar()->Add(ControlType::Popup, 0, QStringLiteral("文件(&F)"))->CommandBarPopup();
  file->Add(ControlType::Button, 108, QStringLiteral("打印"));
  file->Add(ControlType::Button, 107, QStringLiteral("预览"));
  file->Add(ControlType::Button, 3, QStringLiteral("页面设置"), true);
  file->Add(ControlType::Button, 112, QStringLiteral("导入"), true);
  file->Add(ControlType::Button, 113, QStringLiteral("导出"));
  file->Add(ControlType::Button, 117, QStringLiteral("退出"), true);
  ui::CommandBar* edit = CommandBars->ActiveMenuBar()->Add(ControlType::Popup, 0, QStringLiteral("操作(&O)"))->CommandBarPopup();
  edit->Add(ControlType::Button, 101, QStringLiteral("保存"));
  edit->Add(ControlType::Button, 102, QStringLiteral("取消"));
  edit->Add(ControlType::Button, 101, QStringLiteral("新增"), true);
  edit->Add(ControlType::Button, 110, QStringLiteral("删除"));
  ui::CommandBar* bar = CommandBars->AddToolBar(QStringLiteral("系统"));
  bar->SetIconSize(QSize(32, 32));
  bar->SetCaptionsBelowIcons(true);
  const std::pair<const char16_t*, int> buttons[] = {{u"保存", 102}, {u"取消", 126}, {u"新增", 127}, {u"删除", 117}, {u"打印", 101},
                                                      {u"预览", 108}, {u"页面", 112}, {u"导入", 119}, {u"导出", 118}, {u"退出", 113}};
  for (const auto& [caption, id] : buttons) {
    const QString text = QString::fromUtf16(caption);
    const bool group = text == QStringLiteral("新增") || text == QStringLiteral("打印") || text == QStringLiteral("导入") || text == QStringLiteral("退出");
    bar->Add(ControlType::Button, id, text, group)->SetSize(68, 56);
  }
}

// Points the batch at the lines named by ID and redraws. A batch belongs to one caption, so it is
// kept while the window title stays the same and replaced when the title differs; the title must
// therefore be set before this is called.
void Frm出纳管理_数据录入::OpenVouchers() {
  HideEditors();
  if (!batch_ || batch_->Caption() != windowTitle()) batch_ = std::make_unique<VoucherBatch>(connection_, windowTitle());
  batch_->Open(ID);
  if (!ID.isEmpty()) {
    ui::CommandBar* bar = CommandBars->Item(2);
    for (const QString& caption : {QStringLiteral("新增"), QStringLiteral("删除")})
      if (ui::CommandBarControl* control = bar ? bar->FindControl(caption) : nullptr) control->SetVisible(false);
  }
  LoadGrid();
}

// Rebuilds the whole grid from the batch's records, so a change to the batch shows only after this
// has run. Column widths and order of formatting come from 列属性 under the window's caption.
void Frm出纳管理_数据录入::LoadGrid() {
  HideEditors();
  ui::FlexGrid& grid = *MSHFlexGrid1;
  // The code below moves the current cell about to format it. With signals on, each move would
  // raise RowColChange and open an editor.
  QSignalBlocker quiet(grid);
  grid.setUpdatesEnabled(false);
  data::Recordset& rs = *batch_->Records();
  const int count = int(rs.RecordCount());
  grid.SetRows(0);
  grid.SetCols(kVoucherFieldCount);
  grid.SetFixedCols(0);
  // Three records give four rows, title included; no records give two, the second being the hidden
  // one.
  grid.SetRows(count + 1 + (count == 0 ? 1 : 0));
  grid.SetFixedRows(1);
  grid.SetRowHeight(-1, kRowHeight);
  grid.SetRowHeight(0, kHeaderHeight);
  // Before the first row the grid keeps one empty row, too low to be seen or edited.
  if (count == 0) grid.SetRowHeight(1, 0);
  // Columns start at width 0, so a field stays hidden unless 列属性 has a row for it with a width.
  for (int c = 0; c < kVoucherFieldCount; ++c) {
    grid.SetTextMatrix(0, c, VoucherFieldName(c));
    grid.SetColWidth(c, 0);
  }
  FillEntryCells(grid, rs);
  const QPixmap header(QDir(system_layer::ProgramFolder()).filePath(QStringLiteral("Bin/FixImage.jpg")));
  const auto columns = connection_->Execute(QStringLiteral("SELECT 列名,列宽,显示,数据类型 FROM 列属性 WHERE 所属窗体=%1 ORDER BY 排序 ASC")
                                                .arg(data::SqlText(windowTitle())));
  for (; !columns->Eof(); columns->MoveNext()) {
    const QString name = columns->Fields().Item(0).Value().toString();
    int c = 0;
    while (c < kVoucherFieldCount && VoucherFieldName(c) != name) ++c;
    // A name in 列属性 that matches no voucher field is passed over.
    if (c == kVoucherFieldCount) continue;
    // Widths are stored in pixels and the grid counts in twips: 80 becomes 1200 here, and
    // SaveColumnWidths divides by 15 to get 80 back.
    grid.SetColWidth(c, int(columns->Fields().Item(1).Value().toDouble() * 15));
    grid.SetRow(0);
    grid.SetCol(c);
    grid.SetCellAlignment(ui::FlexGrid::flexAlignCenterCenter);
    if (!header.isNull()) grid.SetCellPicture(header);
    // -1 means the data cells keep the grid's own alignment.
    const int alignment = (c == k序号 || c == k日期) ? ui::FlexGrid::flexAlignCenterCenter
                          : (c == k借方金额 || c == k贷方金额) ? ui::FlexGrid::flexAlignRightCenter
                                                               : -1;
    if (alignment < 0) continue;
    // Alignment and colour apply to the current cell, so the rows are visited one by one; the
    // column was already chosen for the title cell above.
    for (int row = 1; row <= count; ++row) {
      grid.SetRow(row);
      grid.SetCellAlignment(alignment);
      if (c == k序号) grid.SetCellBackColor(kNumberColour);
    }
  }
  // Loading ends on 序号, a column that takes no editor, so typing does nothing until another cell
  // is chosen. Without records the title row is current.
  grid.SetRow(count > 0 ? 1 : 0);
  grid.SetCol(k序号);
  grid.setUpdatesEnabled(true);
}

// The single way in for menu and toolbar commands: it settles the open editor, then asks whether
// the command is permitted, then dispatches. 取消 skips the first step because it throws the typed
// values away, and a bad text must not block that.
void Frm出纳管理_数据录入::RunCommand(const QString& caption) {
  // Every command leaves the open editor first; a text refused there stops the command.
  if (caption != QStringLiteral("取消") && !FinishEdit()) return;
  if (frame::CommandRefused(*connection_, windowTitle(), caption)) return;
  if (caption == QStringLiteral("打印")) {
    DrawGrid(true);
  } else if (caption == QStringLiteral("预览")) {
    DrawGrid(false);
  } else if (caption == QStringLiteral("页面") || caption == QStringLiteral("页面设置")) {
    PageSetup();
  } else if (caption == QStringLiteral("保存")) {
    SaveCommand();
  } else if (caption == QStringLiteral("取消")) {
    CancelCommand();
  } else if (caption == QStringLiteral("新增")) {
    AddRow();
  } else if (caption == QStringLiteral("删除")) {
    DeleteRows();
  } else if (caption == QStringLiteral("导入")) {
    ImportData();
  } else if (caption == QStringLiteral("导出")) {
    if (batch_->Count() > 0) ExportExcel();
  } else if (caption == QStringLiteral("退出")) {
    // Inside the frame the surrounding subwindow is closed rather than this widget alone. Closing
    // it closes the widget within, so closeEvent still gets its say.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
  }
}

// Only checks the rows and shows the warning; nothing is stored until the caller runs
// batch_->Write(). When the check fails with `empty` set, it returns false without a message.
bool Frm出纳管理_数据录入::Save() {
  const VoucherBatch::Check check = batch_->CheckRows(ReadBookPeriods(*connection_));
  if (!check.passed && !check.empty) ui::MsgBox(check.warning, ui::vbExclamation);
  return check.passed;
}

void Frm出纳管理_数据录入::SaveCommand() {
  if (!Save()) return;
  try {
    batch_->Write();
  } catch (const data::DataError& error) {
    // The rows stay in the window as typed, so nothing is lost.
    ui::MsgBox(QStringLiteral("保存失败：") + error.description(), ui::vbCritical);
    // DataChanged is left as it was here, so after a failed write closing still asks about unsaved
    // changes.
    LoadGrid();
    return;
  }
  LoadGrid();
  DataChanged = false;
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
}

// Drops the pending input once the user confirms. The batch is reloaded before the grid, since
// LoadGrid draws whatever the batch holds at that moment.
void Frm出纳管理_数据录入::CancelCommand() {
  if (ui::MsgBox(QStringLiteral("确定取消所有的输入吗？"), ui::vbInformation | ui::vbOKCancel) != ui::vbOK) return;
  batch_->Reload();
  LoadGrid();
  DataChanged = false;
}

// The new row gets the account from MyAcc, or an empty one when no such callback was given, along
// with the user's name and today's date.
void Frm出纳管理_数据录入::AddRow() {
  batch_->AddRow(MyAcc ? MyAcc() : QString(), frame::MDIFrm::Instance().UserName(), QDate::currentDate());
  LoadGrid();
  DataChanged = true;
}

// Removes the rows between the last mouse press and release, which eventFilter records. The drag
// may run either way: press on 5 and release on 2 removes 2 to 5. A press or release off the rows
// is recorded as 0 and so removes nothing.
void Frm出纳管理_数据录入::DeleteRows() {
  const int low = std::min(PressRow, ReleaseRow), high = std::max(PressRow, ReleaseRow);
  if (low < 1 || high > batch_->Count()) return;  // the header row is never removed
  batch_->RemoveRows(low, high);
  LoadGrid();
}

// Returns false to keep the window open: on a refused cell text, on 取消 in the question, or when
// saving is not permitted or fails. Answering no falls through to true and gives up the changes.
bool Frm出纳管理_数据录入::MayClose() {
  if (!FinishEdit()) return false;
  if (!DataChanged) {
    if (AddTable) AddTable();
    return true;
  }
  const int answer = ui::MsgBox(QStringLiteral("是否保存对数据的更改？"), ui::vbQuestion | ui::vbYesNoCancel);
  if (answer == ui::vbCancel) return false;
  if (answer == ui::vbYes) {
    // This save does not pass through RunCommand, so the permission for 保存 has to be asked here as
    // well.
    if (frame::CommandRefused(*connection_, windowTitle(), QStringLiteral("保存"))) return false;
    // With no rows at all there is nothing to mend, so the window may close.
    if (!Save()) return batch_->Count() == 0;  // a refused row stays on screen to be mended
    try {
      batch_->Write();
    } catch (const data::DataError& error) {
      ui::MsgBox(QStringLiteral("保存失败：") + error.description(), ui::vbCritical);
      return false;
    }
  }
  return true;
}

void Frm出纳管理_数据录入::closeEvent(QCloseEvent* event) {
  bool close = true;
  frame::Guarded([&] { close = MayClose(); });
  if (close) event->accept();
  else event->ignore();
}

// An editor gets its position only when it opens, so after a resize it could lie off its cell. Its
// text is committed first, because HideEditors forgets which cell it belonged to.
void Frm出纳管理_数据录入::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CommitOpenEditor();
  HideEditors();
}

// Every column's width as the user left it goes into 列属性, in pixels, under this window's caption:
// the hidden ones at 0; the key column and a header without a row there change nothing.
void Frm出纳管理_数据录入::SaveColumnWidths() {
  CommitOpenEditor();
  HideEditors();
  const ui::FlexGrid& grid = *MSHFlexGrid1;
  for (int c = 0; c < grid.Cols(); ++c)
    connection_->Execute(QStringLiteral("UPDATE 列属性 SET 列宽=%1 WHERE 所属窗体=%2 AND 列名=%3")
                             .arg(QString::number(grid.ColWidth(c) / 15.0, 'g', 10), data::SqlText(windowTitle()),
                                  data::SqlText(grid.TextMatrix(0, c))));
}

// Serves every caption with the one shared window: a further call replaces its ID, callbacks and
// title. The title is set before any loading because the batch and the column settings are looked
// up by it. A new window leaves its first load to the activation callback, while an existing one
// is brought forward and loaded directly.
Frm出纳管理_数据录入* OpenCashierEntry(const QString& caption, const QString& id, std::function<QString()> myAcc,
                                   std::function<void()> addTable) {
  QPointer<Frm出纳管理_数据录入>& shared = Shared();
  const bool fresh = !shared;
  if (fresh) {
    shared = new Frm出纳管理_数据录入;
    shared->Form_Load();
  }
  Frm出纳管理_数据录入* window = shared;
  window->ID = id;
  window->MyAcc = std::move(myAcc);
  window->AddTable = std::move(addTable);
  window->setWindowTitle(caption);
  if (fresh) {
    // Each activation shows the rows as stored, but never drops rows or values not yet saved.
    ShowInFrame(window, [window] {
      if (!window->DataChanged) window->OpenVouchers();
    });
  } else {
    BringForward(window);
    window->OpenVouchers();
  }
  return window;
}

}  // namespace cashier
