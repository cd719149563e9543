// The bank reconciliation window: its grids, commands, marks and layout.

#include "cashier/reconciliation_window.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QTableView>
#include <algorithm>

#include "cashier/cash_count.h"
#include "cashier/filter_dialogs.h"
#include "cashier/period_closing_dialog.h"
#include "cashier/reconciliation_icons.h"
#include "cashier/reconciliation_settings.h"
#include "cashier/voucher_rows.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"

namespace cashier {

namespace {

// Layout figures are in twips, 15 to a pixel, and column widths are scaled by the same factor
// between 列属性 and the grid.
constexpr int kTwipsPerPixel = 15;
const int64_t kRed = 255;

// These texts are the 所属窗体 values in 列属性: LoadGrid reads the column set by them and
// SaveColumnWidth writes widths back, so a changed key would no longer find its rows.
const QString kStatementKey = QStringLiteral("银行对账单 - 银行对账");
const QString kJournalKey = QStringLiteral("银行日记账 - 银行对账");

// QPointer turns null when the window is destroyed, which is how OpenReconciliation knows whether
// to make a new one.
QPointer<Frm出纳管理_银行对账>& Shared() {
  static QPointer<Frm出纳管理_银行对账> window;
  return window;
}

// Integer division drops the fraction, so 1315 twips become 87 pixels. Negative sizes are clamped
// to 0, because in a small window a grid's height can come out below zero even after the layout's
// own check.
QRect Pixels(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, std::max(0, width) / kTwipsPerPixel,
               std::max(0, height) / kTwipsPerPixel);
}

// The column of a grid whose header is `name` (0 when none).
int ColumnNamed(const ui::SpreadGrid& grid, const QString& name) {
  // Row 0 holds the headers and columns count from 1, which leaves 0 free to mean "none".
  for (int c = 1; c <= grid.MaxCols(); ++c)
    if (grid.Text(c, 0) == name) return c;
  return 0;
}

// A cell as the grid shows it, by the column's 数据类型.
QString CellText(const automation::Variant& value, const QString& type) {
  // The type picks the format, not the column: each 实数 column is shown the way 借方金额 is. Other
  // types show their plain text, with null as an empty cell.
  if (type == QStringLiteral("日期")) return FieldDisplayText(k日期, value);
  if (type == QStringLiteral("实数")) return FieldDisplayText(k借方金额, value);
  return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// A command's notice, whole: one naming more lines than a box shows goes into a text that scrolls
// beneath `prompt`.
void ShowNotice(const QString& notice, const QString& prompt) {
  if (notice.isEmpty()) return;
  if (notice.size() <= ui::kMsgBoxPromptChars) ui::MsgBox(notice, ui::vbInformation);
  else ui::MsgBoxWithText(prompt, notice, ui::vbInformation, {}, ui::TextLines::Wrapped);
}

}  // namespace

// One filter for the whole program run. It outlives the window, so a choice made before the window
// opens applies to it, and the next filter dialog starts from the last choice.
ReportFilter& ReconciliationMembers() {
  static ReportFilter members;
  return members;
}

// Built anew on each call, so a command works with the filter as it stands at that moment.
ReconciliationScope CurrentScope() {
  const ReportFilter& m = ReconciliationMembers();
  return {m.MyAcc, m.BeginDate, m.EndDate, m.c1};
}

bool RunReconciliationFilter(QWidget* parent) { return Frm出纳管理_对账过滤(ReconciliationMembers(), parent).Run(); }

// Takes the window size in twips and gives pixel rectangles in the order statement box, journal
// box, statement grid, journal grid; a grid's rectangle is relative to its own box. No value means
// the window is too small, and the caller then leaves things where they are.
std::optional<std::array<QRect, 4>> ReconciliationLayout(int w, int h, bool sideBySide) {
  if (!sideBySide) {
    // The last term is the tightest for the height. At 127 pixels, 1905 twips, (1905 − 1365) / 2 −
    // 270 is 0 and nothing is placed; at 128 pixels it is 7 and passes.
    if (!((h - 1365) / 2 > 0 && (h - 1365) / 2 + 1140 > 0 && w - 120 > 0 && (h - 1365) / 2 - 270 > 0)) return std::nullopt;
    // For a window 600 pixels high, 9000 twips, the upper box starts at 87 and is 3810 / 15 = 254
    // high, ending at 341. The lower starts at 5205 / 15 = 347 and is 3720 / 15 = 248 high, ending
    // at 595.
    return std::array<QRect, 4>{Pixels(60, 1315, w - 120, (h - 1380) / 2),
                                Pixels(60, (h - 1380) / 2 + 1395, w - 120, (h - 1560) / 2),
                                Pixels(60, 210, w - 225, (h - 1380) / 2 - 270),
                                Pixels(60, 210, w - 225, (h - 1560) / 2 - 270)};
  }
  // For 960 × 600 pixels, half is (14400 − 300) / 2 = 7050 twips, 470 pixels. The boxes start at 6
  // and 486 and are 508 high; each grid inside is 462 × 491.
  const int half = (w - 300) / 2;
  if (!(half > 0 && h - 1365 > 0 && half - 120 > 0 && h - 1635 > 0)) return std::nullopt;
  return std::array<QRect, 4>{Pixels(90, 1315, half, h - 1380), Pixels(half + 240, 1315, half, h - 1380),
                              Pixels(60, 210, half - 120, h - 1635), Pixels(60, 210, half - 120, h - 1635)};
}

// Builds the widgets and wiring without touching the database. Form_Load must follow before any
// command runs, since the commands use the connection it opens.
Frm出纳管理_银行对账::Frm出纳管理_银行对账(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("银行对账"));
  setAccessibleName(QStringLiteral("Frm出纳管理_银行对账"));
  CommandBars = new ui::CommandBars(this);
  GroupBox1 = new QGroupBox(QStringLiteral("银行对账单"), this);
  GroupBox2 = new QGroupBox(QStringLiteral("银行日记账"), this);
  fpSpread1 = new ui::SpreadGrid(GroupBox1);
  fpSpread1->setAccessibleName(QStringLiteral("fpSpread1"));
  fpSpread2 = new ui::SpreadGrid(GroupBox2);
  fpSpread2->setAccessibleName(QStringLiteral("fpSpread2"));
  for (ui::SpreadGrid* grid : {fpSpread1, fpSpread2}) {
    grid->SetOperationMode(ui::SpreadGrid::OperationModeReadOnly);
    // The filter sits on the inner view because that is the widget that receives the focus;
    // eventFilter compares against the same view.
    grid->View()->installEventFilter(this);
    connect(grid, &ui::SpreadGrid::DblClick, this, [this, grid](int, int row) { ToggleMark(*grid, row); });
    const QString key = grid == fpSpread1 ? kStatementKey : kJournalKey;
    connect(grid, &ui::SpreadGrid::ColWidthChange, this,
            [this, grid, key](int col, int) { frame::Guarded([&] { SaveColumnWidth(*grid, key, col); }); });
  }
  // Commands are told apart by caption, not id, so the menu's 自动 (101) and the toolbar's 自动 (401)
  // run the same code. A renamed caption must be renamed in RunCommand too.
  connect(CommandBars, &ui::CommandBars::Execute, this,
          [this](ui::CommandBarControl* control) { frame::Guarded([&] { RunCommand(control->Caption()); }); });
  resize(960, 600);
}

Frm出纳管理_银行对账::~Frm出纳管理_银行对账() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

// The connection comes first, because LoadGrids reads both the column sets and the rows through
// it.
void Frm出纳管理_银行对账::Form_Load() {
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  frame::SetFormIcon(this);
  BuildCommandBars();
  LoadGrids();
}

void Frm出纳管理_银行对账::BuildCommandBars() {
  CommandBars->SetFontSize(9);
  using ui::ControlType;
  ui::CommandBar* menu = CommandBars->ActiveMenuBar();
  menu->Add(ControlType::Popup, 0, QStringLiteral("文件(&F)"))->CommandBarPopup()->Add(ControlType::Button, 117, QStringLiteral("退出"));
  ui::CommandBar* edit = menu->Add(ControlType::Popup, 0, QStringLiteral("编辑(&E)"))->CommandBarPopup();
  edit->Add(ControlType::Button, 116, QStringLiteral("设置"));
  edit->Add(ControlType::Button, 115, QStringLiteral("过滤"));
  ui::CommandBar* operate = menu->Add(ControlType::Popup, 0, QStringLiteral("操作(&O)"))->CommandBarPopup();
  const std::pair<const char16_t*, int> items[] = {{u"自动", 101}, {u"手工", 102}, {u"取消", 103}, {u"全消", 104}};
  for (const auto& [caption, id] : items) operate->Add(ControlType::Button, id, QString::fromUtf16(caption));

  ui::CommandBar* bar = CommandBars->AddToolBar(QStringLiteral("系统"));
  bar->SetIconSize(QSize(32, 32));
  bar->SetCaptionsBelowIcons(true);
  const std::pair<const char16_t*, int> buttons[] = {{u"自动", 401}, {u"手工", 402}, {u"取消", 126}, {u"全消", 403},
                                                      {u"过滤", 120}, {u"设置", 121}, {u"退出", 113}};
  for (const auto& [caption, id] : buttons) {
    const QString text = QString::fromUtf16(caption);
    const bool group = text == QStringLiteral("取消") || text == QStringLiteral("过滤") || text == QStringLiteral("设置") ||
                       text == QStringLiteral("退出");
    bar->Add(ControlType::Button, id, text, group)->SetSize(68, 56);
  }
  // Lists the menu ids and the toolbar ids; a command added to either needs its id here and in
  // ReconciliationIcon to get a picture.
  for (const int id : {101, 102, 103, 104, 115, 116, 117, 401, 402, 126, 403, 120, 121, 113})
    CommandBars->SetIcon(id, ReconciliationIcon(id));
}

// Both queries share one scope condition and differ by 所属窗体. Zero amounts become NULL so that
// their cells stay empty, and a null 勾对 becomes an empty text. LoadGrid fetches fields by the
// names in 列属性, so each column named there must be among the result columns here.
void Frm出纳管理_银行对账::LoadGrids() {
  const ReconciliationScope scope = CurrentScope();
  const QString where = ScopeCondition(scope);
  LoadGrid(*fpSpread1, kStatementKey,
           QStringLiteral("SELECT ID,勾对1 AS 勾对,日期,摘要,结算方式,结算号,借方 AS 借方金额,贷方 AS 贷方金额,制单人 FROM(SELECT ID,"
                          "IIF(勾对 IS NULL,'',勾对) AS 勾对1,日期,摘要,结算方式,结算号,IIF(借方金额<>0,借方金额,NULL) AS 借方,"
                          "IIF(贷方金额<>0,贷方金额,NULL) AS 贷方,制单人 FROM 出纳凭证 WHERE 所属窗体='银行对账单' AND ") +
               where + QStringLiteral(" ORDER BY 日期,ID)"));
  LoadGrid(*fpSpread2, kJournalKey,
           QStringLiteral("SELECT ID,勾对1 AS 勾对,日期,凭证字号,摘要,结算方式,结算号,借方 AS 借方金额,贷方 AS 贷方金额,制单人 FROM(SELECT "
                          "ID,IIF(勾对 IS NULL,'',勾对) AS 勾对1,日期,(凭证字+ ' - '+STR(凭证号)) AS 凭证字号,摘要,结算方式,结算号,"
                          "IIF(借方金额<>0,借方金额,NULL) AS 借方,IIF(贷方金额<>0,贷方金额,NULL) AS 贷方,制单人 FROM 出纳凭证 WHERE "
                          "所属窗体='银行日记账' AND ") +
               where + QStringLiteral(" ORDER BY 日期,ID)"));
}

// Column 1 is the hidden ID, and the columns of 列属性 follow from 2 in the order of 排序. The marking
// code takes column 2 to be 勾对, so that column has to sort first. Loading writes the stored 勾对
// into the cells, so marks not yet acted on are lost unless RestoreMarks puts them back.
void Frm出纳管理_银行对账::LoadGrid(ui::SpreadGrid& grid, const QString& key, const QString& sql) {
  grid.hide();
  struct Column {
    QString name, type;
    double width;
    bool shown;
  };
  std::vector<Column> columns;
  const auto set = connection_->Execute(QStringLiteral("SELECT 列名,列宽,显示,数据类型 FROM 列属性 WHERE 所属窗体=") +
                                        data::SqlText(key) + QStringLiteral(" ORDER BY 排序 ASC"));
  for (; !set->Eof(); set->MoveNext()) {
    const auto value = [&](int i) { return set->Fields().Item(i).Value(); };
    // The fields are not in the order of Column: the type is field 3 and the width field 1.
    columns.push_back({value(0).toString(), value(3).isNull() ? QString() : value(3).toString(), value(1).toDouble(), value(2).toBool()});
  }
  set->Close();

  const auto rows = connection_->Execute(sql);
  grid.SetMaxRows(0);
  grid.SetMaxCols(int(columns.size()) + 1);
  // The grid is sized before the rows are read, so the recordset has to know its full count at
  // this point.
  grid.SetMaxRows(int(rows->RecordCount()));
  grid.SetText(1, 0, QStringLiteral("ID"));
  grid.SetColHidden(1, true);
  for (size_t i = 0; i < columns.size(); ++i) {
    const int col = int(i) + 2;
    const Column& c = columns[i];
    grid.SetText(col, 0, c.name);
    grid.SetColHidden(col, !c.shown);
    // A hidden column skips width and alignment but is still filled below, so ManualMatchCommand
    // can add up amounts the user has hidden.
    if (!c.shown) continue;
    grid.SetColWidth(col, int(c.width * kTwipsPerPixel));
    if (c.type == QStringLiteral("文本")) grid.SetTypeHAlign(col, -1, 0);
    if (c.type == QStringLiteral("实数") || c.type == QStringLiteral("整数")) grid.SetTypeHAlign(col, -1, 1);
    if (c.type == QStringLiteral("日期") || c.type == QStringLiteral("是/否")) grid.SetTypeHAlign(col, -1, 2);
  }
  int row = 0;
  for (; !rows->Eof(); rows->MoveNext()) {
    ++row;
    grid.SetText(1, row, rows->Fields().Item(QStringLiteral("ID")).Value().toString());
    for (size_t i = 0; i < columns.size(); ++i)
      grid.SetText(int(i) + 2, row, CellText(rows->Fields().Item(columns[i].name).Value(), columns[i].type));
  }
  rows->Close();
  // Row -1 addresses the whole column: stored ticks and fresh marks alike appear in red.
  grid.SetForeColor(2, -1, kRed);
  grid.show();
}

// Closes the old connection before opening the next, so the window holds one at a time.
void Frm出纳管理_银行对账::Reconnect() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
}

void Frm出纳管理_银行对账::RunCommand(const QString& caption) {
  // The check comes before the dispatch, so it covers each caption, 退出 included. A caption
  // matching no branch does nothing.
  if (frame::CommandRefused(*connection_, frame::kReconciliationCommands, caption)) return;
  if (caption == QStringLiteral("自动")) {
    AutoMatchCommand();
  } else if (caption == QStringLiteral("手工")) {
    ManualMatchCommand();
  } else if (caption == QStringLiteral("取消")) {
    UntickMarkedCommand();
  } else if (caption == QStringLiteral("全消")) {
    UntickAllCommand();
  } else if (caption == QStringLiteral("过滤")) {
    FilterCommand();
  } else if (caption == QStringLiteral("设置")) {
    SettingsCommand();
  } else if (caption == QStringLiteral("退出")) {
    // Inside the frame the surrounding subwindow has to close, or an empty shell would remain; a
    // window standing alone closes itself.
    QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    outer->close();
  }
}

// Gives true when `write` finished and false when it raised a DataError; other exceptions pass
// through to the caller. The message says that no record was changed, so `write` must be all or
// nothing.
bool Frm出纳管理_银行对账::Write(const QString& what, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const data::DataError& error) {
    ui::MsgBox(what + QStringLiteral("失败，没有改动任何记录：") + error.description(), ui::vbCritical);
    return false;
  }
}

void Frm出纳管理_银行对账::AutoMatchCommand() {
  // A failed match leaves the connection, the grids and the marks as they were.
  if (!Write(QStringLiteral("自动对账"), [this] { AutoMatch(*connection_, CurrentScope()); })) return;
  Reconnect();
  LoadGrids();
}

// Collects the IDs of lines whose column 2 is exactly "*", statement lines first and then journal
// lines. Cells with other text do not count as marked.
std::vector<long> Frm出纳管理_银行对账::MarkedIds() const {
  std::vector<long> ids;
  for (const ui::SpreadGrid* grid : {fpSpread1, fpSpread2})
    for (int row = 1; row <= grid->MaxRows(); ++row)
      if (grid->Text(2, row) == QStringLiteral("*")) ids.push_back(grid->Text(1, row).toLong());
  return ids;
}

// Takes its own copy of the IDs because binary_search needs them sorted. Only empty cells get the
// mark back: a line that was ticked in the meantime shows its stored tick and is left alone.
void Frm出纳管理_银行对账::RestoreMarks(std::vector<long> ids) {
  std::sort(ids.begin(), ids.end());
  for (ui::SpreadGrid* grid : {fpSpread1, fpSpread2})
    for (int row = 1; row <= grid->MaxRows(); ++row)
      if (grid->Text(2, row).isEmpty() && std::binary_search(ids.begin(), ids.end(), grid->Text(1, row).toLong()))
        grid->SetText(2, row, QStringLiteral("*"));
}

void Frm出纳管理_银行对账::ManualMatchCommand() {
  // The amounts are found by their headers, so a reordered column set still adds the right cells.
  MarkedTotals totals;
  const auto add = [](const ui::SpreadGrid& grid, Money& debit, Money& credit) {
    const int debitCol = ColumnNamed(grid, QStringLiteral("借方金额")), creditCol = ColumnNamed(grid, QStringLiteral("贷方金额"));
    for (int row = 1; row <= grid.MaxRows(); ++row) {
      if (grid.Text(2, row) != QStringLiteral("*")) continue;
      // The amounts are read back from the displayed text. An empty or unreadable cell adds 0, and
      // so does a column missing from the column set.
      if (debitCol) debit = AddMoney(debit, ReadAmount(grid.Text(debitCol, row)).value_or(0));
      if (creditCol) credit = AddMoney(credit, ReadAmount(grid.Text(creditCol, row)).value_or(0));
    }
  };
  add(*fpSpread1, totals.statementDebit, totals.statementCredit);
  add(*fpSpread2, totals.journalDebit, totals.journalCredit);
  // The totals are tested before the question, so the user is not asked to confirm a match that
  // would be refused anyway.
  if (Refused(ManualMatchRefusal(totals))) return;
  if (ui::MsgBox(QStringLiteral("确定进行手工对账吗？"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return;
  QString refusal, notice;
  const std::vector<long> marked = MarkedIds();
  if (!Write(QStringLiteral("手工对账"), [&] { refusal = SetTicks(*connection_, marked, true, &notice); })) return;
  // Lines that balance in no group tick nothing: the marks stay for the user to mend.
  if (Refused(refusal)) return;
  LoadGrids();
  // The lines left unticked keep their marks, so the accountant takes one deposit out of them
  // rather than marking the rest again.
  RestoreMarks(marked);
  ShowNotice(notice, QStringLiteral("手工对账未能勾对全部所选记录，原因如下："));
}

// Shows the reason and gives true when there is one; an empty text means the command may go on.
// Callers return at once on true.
bool Frm出纳管理_银行对账::Refused(const QString& refusal) {
  if (refusal.isEmpty()) return false;
  ui::MsgBox(refusal, ui::vbExclamation);
  return true;
}

void Frm出纳管理_银行对账::UntickMarkedCommand() {
  // A tick that cleared its line in a closed month is refused before the question, and again
  // as it is written.
  const std::vector<long> ids = MarkedIds();
  if (Refused(UntickRefusal(*connection_, ids))) return;
  if (ui::MsgBox(QStringLiteral("确定取消所选已勾对的记录？"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return;
  QString refusal, notice;
  // SetTicks can answer in three ways: an exception, reported by Write; a refusal text, which ends
  // the command with the marks still in place; or a notice, shown after the grids have been
  // reloaded.
  if (!Write(QStringLiteral("取消勾对"), [&] { refusal = SetTicks(*connection_, ids, false, &notice); })) return;
  if (Refused(refusal)) return;
  LoadGrids();
  ShowNotice(notice, QStringLiteral("另有记录一并取消了勾对，详情如下："));
}

// Works from the filter's scope, not from the marks, so it reaches ticked lines whether or not
// they are marked. The refusal is tested before the question, and UntickAll can still refuse when
// it writes.
void Frm出纳管理_银行对账::UntickAllCommand() {
  if (Refused(UntickAllRefusal(*connection_, CurrentScope()))) return;
  if (ui::MsgBox(QStringLiteral("确定取消当前所有已勾对的记录？"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return;
  QString refusal, notice;
  if (!Write(QStringLiteral("取消勾对"), [&] { refusal = UntickAll(*connection_, CurrentScope(), &notice); })) return;
  if (Refused(refusal)) return;
  Reconnect();
  LoadGrids();
  ShowNotice(notice, QStringLiteral("另有记录一并取消了勾对，详情如下："));
}

void Frm出纳管理_银行对账::SettingsCommand() {
  Frm出纳管理_对账设置 dialog(this);
  dialog.exec();
  if (!dialog.ResultDlg) return;
  Reconnect();
  // Form_Resize reads the arrangement again and moves the grids at once. The rows are not
  // reloaded, so marks survive a change of settings.
  Form_Resize();
}

void Frm出纳管理_银行对账::FilterCommand() {
  // A cancelled filter leaves the grids and their marks untouched; a confirmed one reloads both.
  if (RunReconciliationFilter(this)) LoadGrids();
}

// Changes the cell alone; nothing is written until a command runs. Any text counts as set, so on a
// line showing a stored tick the first double-click empties the cell and the second puts in "*".
void Frm出纳管理_银行对账::ToggleMark(ui::SpreadGrid& grid, int row) {
  // Row 0 is the header, and a double-click there marks nothing.
  if (row < 1 || row > grid.MaxRows()) return;
  grid.SetText(2, row, grid.Text(2, row).isEmpty() ? QStringLiteral("*") : QString());
}

void Frm出纳管理_银行对账::SaveColumnWidth(ui::SpreadGrid& grid, const QString& key, int col) {
  // Column 1 is the hidden ID, which has no row in 列属性.
  if (col < 2) return;
  // The reverse of LoadGrid's scaling: a grid width of 1200 is stored as 80. The header text
  // serves as 列名, which holds because LoadGrid writes that name into row 0.
  connection_->Execute(QStringLiteral("UPDATE 列属性 SET 列宽=%1 WHERE 所属窗体=%2 AND 列名=%3")
                           .arg(QString::number(grid.ColWidth(col) / double(kTwipsPerPixel)), data::SqlText(key),
                                data::SqlText(grid.Text(col, 0))));
}

void Frm出纳管理_银行对账::Form_Resize() {
  // Resize events can arrive before Form_Load has opened the connection, and the arrangement
  // cannot be read until then.
  if (!connection_) return;
  CommandBars->setGeometry(0, 0, width(), CommandBars->sizeHint().height());
  // Read from the table on each resize, so the layout follows the stored setting without a copy
  // kept in the window.
  const bool sideBySide = ReadMatchSettings(*connection_).左右排列;
  const auto places = ReconciliationLayout(width() * kTwipsPerPixel, height() * kTwipsPerPixel, sideBySide);
  if (!places) return;
  GroupBox1->setGeometry((*places)[0]);
  GroupBox2->setGeometry((*places)[1]);
  fpSpread1->setGeometry((*places)[2]);
  fpSpread2->setGeometry((*places)[3]);
}

void Frm出纳管理_银行对账::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Form_Resize queries the database and may throw, and Qt does not support exceptions leaving an
  // event handler.
  frame::Guarded([this] { Form_Resize(); });
}

// Colours the title of the box whose grid has the focus red and the other black. It only observes:
// the event goes on to the base class, so the grid still handles its focus.
bool Frm出纳管理_银行对账::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const bool statement = watched == fpSpread1->View();
    if (statement || watched == fpSpread2->View()) {
      const QString red = QStringLiteral("QGroupBox::title { color: rgb(255,0,0); }");
      const QString black = QStringLiteral("QGroupBox::title { color: rgb(0,0,0); }");
      GroupBox1->setStyleSheet(statement ? red : black);
      GroupBox2->setStyleSheet(statement ? black : red);
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Keeps one reconciliation window per program run: an open one is brought to the front with its
// rows and marks as they are, not reloaded.
Frm出纳管理_银行对账* OpenReconciliation() {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  QPointer<Frm出纳管理_银行对账>& shared = Shared();
  if (shared) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shared->parentWidget())) frame.MdiArea()->setActiveSubWindow(sub);
    return shared;
  }
  shared = new Frm出纳管理_银行对账;
  // Closing destroys the window, which clears the shared pointer, so the next opening builds and
  // loads a new one.
  shared->setAttribute(Qt::WA_DeleteOnClose);
  shared->Form_Load();
  QMdiSubWindow* sub = frame.AddChild(shared);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();
  // Laid out once more after showing, when the subwindow has given the window its size.
  shared->Form_Resize();
  return shared;
}

// Fills in the library's openers, so that code there can start these windows without depending on
// their classes. Call it before any of these openers is used.
void RegisterReconciliationWindows() {
  library::WindowOpeners& open = library::Openers();
  open.reconciliationFilter = [] {
    // Starts as false, so a filter dialog that fails counts as not confirmed.
    bool confirmed = false;
    frame::Guarded([&] { confirmed = RunReconciliationFilter(&frame::MDIFrm::Instance()); });
    return confirmed;
  };
  open.reconciliation = [] { frame::Guarded([] { OpenReconciliation(); }); };
  open.periodClosing = [] { frame::Guarded([] { OpenPeriodClosing(); }); };
  open.cashCount = [] { frame::Guarded([] { OpenCashCount(); }); };
}

}  // namespace cashier
