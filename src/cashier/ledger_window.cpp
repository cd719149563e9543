// The ledger and report window: its shell, the rebuild of a kind's grid, its column set and row
// colours, printing and export.

#include "cashier/ledger_window.h"

#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

#include "cashier/grid_printing.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/workbook.h"

namespace cashier {

namespace {

// The grid measures in twips and the column set in pixels, at 15 twips to the pixel, so a row of
// 300 is 20 pixels high. DrawGrid hands the same row height to the printed report.
constexpr int kHeaderHeight = 510, kRowHeight = 300;  // twips

// The one window of all kinds. The QPointer turns null by itself when the window is destroyed,
// which is how OpenCashierBook knows that it has to build a new one.
QPointer<Frm出纳管理_账表>& Shared() {
  static QPointer<Frm出纳管理_账表> window;
  return window;
}

// Grid alignment of a column-set data type: 0 left, 1 right, 2 centre; -1 the grid's own.
int AlignmentOf(const QString& type) {
  if (type == QStringLiteral("日期") || type == QStringLiteral("是/否")) return 2;
  if (type == QStringLiteral("实数") || type == QStringLiteral("整数")) return 1;
  if (type == QStringLiteral("文本")) return 0;
  return -1;
}

// The header pairs of direction and balance joined into one header cell, with its title.
struct BalanceHeader {
  QString direction, balance, title;
};
// SetupColumns has placed direction and balance as two columns; each entry here names such a pair
// for JoinBalanceHeaders. The daily reports are chosen by an enum range, so a kind inserted
// between 现金日报表 and 银行对账日报表 gets their pairs too. Kinds without pairs give an empty list.
std::vector<BalanceHeader> BalanceHeaders(ReportKind kind) {
  if (IsBook(kind)) return {{QStringLiteral("借贷方向"), QStringLiteral("余额"), QStringLiteral("余额")}};
  if (kind == ReportKind::资金月报表)
    return {{QStringLiteral("借贷方向1"), QStringLiteral("期初余额"), QStringLiteral("期初余额")},
            {QStringLiteral("借贷方向2"), QStringLiteral("期末余额"), QStringLiteral("期末余额")}};
  if (kind >= ReportKind::现金日报表 && kind <= ReportKind::银行对账日报表)
    return {{QStringLiteral("借贷方向1"), QStringLiteral("上日余额"), QStringLiteral("上日余额")},
            {QStringLiteral("借贷方向2"), QStringLiteral("本日余额"), QStringLiteral("本日余额")}};
  return {};
}

}  // namespace

Frm出纳管理_账表::Frm出纳管理_账表(ReportFilter& filter, QWidget* parent) : QWidget(parent), Filter(filter) {
  CommandBars = new ui::CommandBars(this);
  fpSpread1 = new ui::SpreadGrid(this);
  fpSpread1->setAccessibleName(QStringLiteral("fpSpread1"));
  fpSpread1->SetOperationMode(ui::SpreadGrid::OperationModeExtended);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 4);
  layout->addWidget(CommandBars);
  layout->addWidget(fpSpread1, 1);
  resize(1000, 600);
  // Commands are told apart by caption alone. Toolbar button and menu item of the same name carry
  // different ids (新增 is 127 and 104) but reach the same command, so changing a caption on one
  // side breaks that route.
  connect(CommandBars, &ui::CommandBars::Execute, this,
          [this](ui::CommandBarControl* control) { frame::Guarded([&] { CommandBars_Execute(control->Caption()); }); });
  connect(fpSpread1, &ui::SpreadGrid::DblClick, this, frame::GuardedSlot([this] { CommandBars_Execute(QStringLiteral("修改")); }));
  connect(fpSpread1, &ui::SpreadGrid::ColWidthChange, this,
          [this](int col1, int) { frame::Guarded([&] { SaveColumnWidth(col1); }); });
}

// The connection is null until Form_Load has run, and Reconnect may have left it closed, so both
// are tested before closing.
Frm出纳管理_账表::~Frm出纳管理_账表() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

// Has to run before the first AddTable, which needs the connection for its statements and the
// toolbar for the account kind.
void Frm出纳管理_账表::Form_Load() {
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  frame::SetFormIcon(this);
  BuildCommandBars();
}

// The order in which controls are added here is a contract: ShowItemsOf and CategoryIndex address
// them by position, counted from 1. Inserting a button or menu item shifts every later number
// there.
void Frm出纳管理_账表::BuildCommandBars() {
  CommandBars->SetFontSize(9);
  using ui::ControlType;
  const auto popup = [this](const QString& caption, std::initializer_list<std::tuple<const char16_t*, int, bool>> items) {
    ui::CommandBar* bar = CommandBars->ActiveMenuBar()->Add(ControlType::Popup, 0, caption)->CommandBarPopup();
    for (const auto& [text, id, group] : items) bar->Add(ControlType::Button, id, QString::fromUtf16(text), group);
  };
  popup(QStringLiteral("文件(&F)"), {{u"打印", 107, false}, {u"预览", 108, false}, {u"页面", 3, true}, {u"导出", 113, true}, {u"退出", 117, true}});
  popup(QStringLiteral("编辑(&E)"), {{u"过滤", 115, false}, {u"列属性", 116, false}});
  popup(QStringLiteral("操作(&O)"), {{u"新增", 104, false},     {u"修改", 105, false},   {u"删除", 106, false},     {u"启用", 201, true},
                                   {u"停用", 202, false},     {u"企业未达", 109, true}, {u"银行未达", 110, false}, {u"审核", 203, true},
                                   {u"全部审核", 39, false},  {u"过账", 204, true},     {u"全部过账", 41, false},  {u"反审核", 42, true},
                                   {u"全部反审核", 43, false}, {u"反过账", 44, true},    {u"全部反过账", 45, false}});
  toolbar_ = CommandBars->AddToolBar(QStringLiteral("系统"));
  toolbar_->SetIconSize(QSize(32, 32));
  toolbar_->SetCaptionsBelowIcons(true);
  const std::tuple<const char16_t*, int, bool> buttons[] = {
      {u"新增", 127, false}, {u"修改", 109, false}, {u"删除", 117, false},     {u"启用", 303, true},     {u"停用", 304, false},
      {u"审核", 301, true},  {u"过账", 302, false}, {u"企业未达", 306, true},  {u"银行未达", 305, false}, {u"打印", 101, true},
      {u"预览", 108, false}, {u"导出", 118, true},  {u"过滤", 120, true},      {u"列属性", 121, false},  {u"退出", 113, true}};
  for (const auto& [text, id, group] : buttons) toolbar_->Add(ControlType::Button, id, QString::fromUtf16(text), group)->SetSize(68, 56);
  // The 15 buttons come first, so this label is position 16 and the list below is position 17, the
  // one CategoryIndex reads.
  toolbar_->Add(ControlType::Label, 501, QStringLiteral("账户类别："), true)->SetSize(70, 56);
  ui::CommandBarControl* kinds = toolbar_->Add(ControlType::ComboBox, 501, QStringLiteral("类别"));
  kinds->AddItem(QStringLiteral("现金"));
  kinds->AddItem(QStringLiteral("银行存款"));
  // Selects 现金 so that CategoryIndex has a valid answer before the user touches the list.
  kinds->SetListIndex(0);
  // 68 pixels wide, or as wide as 银行存款 needs in a font wider than the one that width was set for.
  const auto* list = CommandBars->findChild<QComboBox*>();
  kinds->SetSize(std::max(68, list ? list->sizeHint().width() : 0), 56);
}

ui::CommandBarControl* Frm出纳管理_账表::ToolbarControl(int position) const {
  return toolbar_ ? toolbar_->Control(position) : nullptr;
}

// The list counts from 0 and AccountKindIndex from 1: entry 0, 现金, gives 1 and entry 1, 银行存款,
// gives 2. The toolbar must have been built.
int Frm出纳管理_账表::CategoryIndex() const { return ToolbarControl(17)->ListIndex() + 1; }

// Menus count from 1 (文件, 编辑, 操作). Position 0 stands for the menu itself, so that ShowItemsOf can
// hide a whole menu as well as one of its items.
ui::CommandBarControl* Frm出纳管理_账表::MenuControl(int menu, int position) const {
  ui::CommandBarControl* popup = CommandBars->ActiveMenuBar()->Control(menu);
  if (position == 0 || !popup) return popup;
  return popup->CommandBarPopup()->Control(position);
}

// Works with positions from BuildCommandBars: tools are toolbar positions, operations are items of
// the 操作 menu. The two series differ, as 审核 is 6 on the toolbar and 8 in the menu. All controls
// are set each time, since the same window changes from kind to kind.
void Frm出纳管理_账表::ShowItemsOf(ReportKind kind) {
  const bool bank = CategoryIndex() == 2;
  // What each kind offers; every other toolbar control and menu item is hidden.
  std::vector<int> tools, operations;
  bool editMenu = true, filter = true, columns = true;
  if (kind == ReportKind::出纳初始数据) {
    tools = {1, 2, 3, 4, 5, 10, 11, 12, 14, 15, 16, 17};
    operations = {1, 2, 3, 4, 5};
    // 企业未达 and 银行未达 concern bank accounts, so they appear only when the account list stands on
    // 银行存款. They are 8 and 9 on the toolbar, 6 and 7 in the menu.
    if (bank) {
      tools.insert(tools.end(), {8, 9});
      operations.insert(operations.end(), {6, 7});
    }
    editMenu = false;
  } else if (IsOpeningItems(kind)) {
    tools = {1, 2, 3, 10, 11, 12, 13, 14, 15};
    operations = {1, 2, 3};
    columns = false;
  } else if (IsBook(kind)) {
    tools = {1, 2, 3, 6, 7, 10, 11, 12, 13, 14, 15};
    operations = {1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15};
  } else {
    tools = {10, 11, 12, 13, 14, 15};
  }
  for (int p = 1; p <= 17; ++p) ToolbarControl(p)->SetVisible(std::find(tools.begin(), tools.end(), p) != tools.end());
  // The group line before this stretch normally belongs to 过滤 at position 13. 出纳初始数据 hides that
  // button, so 列属性 takes the line over.
  ToolbarControl(14)->SetBeginGroup(kind == ReportKind::出纳初始数据);
  MenuControl(2, 0)->SetVisible(editMenu);
  MenuControl(2, 1)->SetVisible(filter);
  MenuControl(2, 2)->SetVisible(columns);
  MenuControl(3, 0)->SetVisible(!operations.empty());
  for (int p = 1; p <= 15; ++p) MenuControl(3, p)->SetVisible(std::find(operations.begin(), operations.end(), p) != operations.end());
}

// Rebuilds the whole grid for the kind named by the window title, so the title must be set first.
// A call made while a rebuild is running returns at once. A title that is no report kind leaves an
// empty table with just the ID column, and the toolbar as it was.
void Frm出纳管理_账表::AddTable() {
  if (building_) return;
  building_ = true;
  // This rebuild also serves a request queued by AddTableSoon; with the flag down, its timer does
  // nothing when it fires.
  rebuildWaiting_ = false;
  // The grid is laid out once, after every column of the kind is set.
  const ui::SpreadGrid::LayoutHold hold(*fpSpread1);
  fpSpread1->setUpdatesEnabled(false);
  table_ = ReportTable{};
  const std::optional<ReportKind> kind = KindOfCaption(windowTitle());
  try {
    if (kind) {
      ShowItemsOf(*kind);
      table_ = BuildReport(*connection_, *kind, Filter, CategoryIndex());
    }
    SetupColumns();
    if (kind) JoinBalanceHeaders(*kind);
  } catch (...) {
    fpSpread1->setUpdatesEnabled(true);
    building_ = false;
    throw;
  }
  fpSpread1->setUpdatesEnabled(true);
  building_ = false;
}

// Gathers several requests into one rebuild, run when control is back in the event loop. The timer
// is tied to this window, so it does not fire after the window is destroyed.
void Frm出纳管理_账表::AddTableSoon() {
  if (rebuildWaiting_) return;
  rebuildWaiting_ = true;
  QTimer::singleShot(0, this, [this] {
    if (rebuildWaiting_) frame::Guarded([this] { AddTable(); });
  });
}

// Joins the stored column set with the result in table_. 排序 gives the order; a stored name the
// result lacks is skipped, and a result column without a stored row is not shown. Three indexes
// run side by side: shown[i] is grid column i + 2 and names[i + 1], because the ID takes grid
// column 1.
void Frm出纳管理_账表::SetupColumns() {
  ui::SpreadGrid& grid = *fpSpread1;
  const std::optional<ReportKind> kind = KindOfCaption(windowTitle());
  // The grid's columns: the ID, then the column set's rows whose name the result has.
  struct Shown {
    int field;
    bool visible;
    double width;
    int alignment;
  };
  std::vector<Shown> shown;
  // 0 means that no column names the total rows, and FormatTotalRows then colours none.
  SummaryCol = 0;
  // The two empty entries make the list index equal the grid column, as ExportExcel reads it.
  dataTypes_ = QStringList{QString(), QString()};  // no column 0; the ID
  const auto set = connection_->Execute(QStringLiteral("SELECT 列名,列宽,显示,数据类型 FROM 列属性 WHERE 所属窗体=%1 ORDER BY 排序 ASC")
                                            .arg(data::SqlText(windowTitle())));
  QStringList names{QStringLiteral("ID")};
  for (; !set->Eof(); set->MoveNext()) {
    const QString name = set->Fields().Item(0).Value().toString();
    const int field = int(table_.columns.indexOf(name));
    if (field < 0) continue;
    names << name;
    shown.push_back({field, set->Fields().Item(2).Value().toBool(), set->Fields().Item(1).Value().toDouble(),
                     AlignmentOf(set->Fields().Item(3).Value().toString())});
    dataTypes_ << set->Fields().Item(3).Value().toString();
    // The entry has already been added, so the size plus one is its grid column: as the third
    // shown column, 摘要 is at size 3 and grid column 4.
    if (name == QStringLiteral("摘要")) SummaryCol = int(shown.size()) + 1;
  }
  set->Close();
  // The reconciliation statement names its total rows in the first column after the ID, whatever
  // that column is called.
  if (kind == ReportKind::银行存款余额调节表) SummaryCol = 2;
  const int rows = int(table_.rows.size());
  grid.SetColHeaderRows(table_.twoHeaderRows ? 2 : 1);
  // Joined headers of the kind shown before would otherwise stay over the new columns. This runs
  // before the column count changes, while the old columns can still be reached.
  for (int c = grid.MaxCols(); c >= 1; --c) grid.RemoveCellSpan(c, ui::SpreadGrid::SpreadHeader);
  grid.SetMaxCols(int(shown.size()) + 1);
  grid.SetMaxRows(rows);
  grid.SetText(1, 0, QStringLiteral("ID"));
  // The ID is hidden but must be filled: FormatTotalRows reads it to tell made rows from entered
  // ones.
  grid.SetColHidden(1, true);
  for (int r = 0; r < rows; ++r) grid.SetText(1, r + 1, table_.rows[size_t(r)].value(0));
  alignments_ = QList<int>(grid.MaxCols() + 1, 0);
  for (size_t i = 0; i < shown.size(); ++i) {
    const int c = int(i) + 2;
    const Shown& column = shown[i];
    // Printing needs a definite alignment, so the grid's own (-1) is kept as left (0) here, while
    // the grid itself is left alone below.
    alignments_[c] = std::max(column.alignment, 0);
    grid.SetText(c, 0, names[int(i) + 1]);
    grid.SetColHidden(c, !column.visible);
    if (column.visible) {
      // 列宽 is in pixels and the grid in twips: 80 becomes 1200. SaveColumnWidth does the reverse.
      grid.SetColWidth(c, int(column.width * 15));
      if (column.alignment >= 0) grid.SetTypeHAlign(c, -1, column.alignment);
    }
    for (int r = 0; r < rows; ++r) grid.SetText(c, r + 1, table_.rows[size_t(r)].value(column.field));
  }
  grid.SetRowHeight(0, kHeaderHeight);
  grid.SetRowHeight(-1, kRowHeight);
  // Red marks and the account list's bank columns.
  if (kind == ReportKind::出纳初始数据) {
    const bool cash = CategoryIndex() == 1;
    // A name's place in the list plus one is its grid column. A missing name gives -1 and so 0,
    // which the test for c > 1 drops. For 银行存款 these columns are shown even where 显示 is off.
    for (const char16_t* name : {u"开户银行", u"银行账号", u"对账单启用期初余额", u"银收企未收", u"银付企未付", u"企收银未收", u"企付银未付",
                                 u"日记账调整后余额", u"对账单调整后余额"})
      if (const int c = int(names.indexOf(QString::fromUtf16(name))) + 1; c > 1) grid.SetColHidden(c, cash);
    if (const int c = int(names.indexOf(QStringLiteral("启用"))) + 1; c > 1) grid.SetForeColor(c, -1, 255);
  } else if (kind && (IsOpeningItems(*kind) || *kind == ReportKind::银行日记账 || *kind == ReportKind::银行对账单) && grid.MaxCols() >= 2) {
    grid.SetForeColor(2, -1, 255);
  }
  FormatTotalRows();
}

// Finds columns by their header text, so it has to follow SetupColumns, which writes the names
// afresh.
void Frm出纳管理_账表::JoinBalanceHeaders(ReportKind kind) {
  ui::SpreadGrid& grid = *fpSpread1;
  const auto column = [&](const QString& name) {
    for (int c = 2; c <= grid.MaxCols(); ++c)
      if (grid.Text(c, 0) == name) return c;
    return 0;
  };
  for (const BalanceHeader& pair : BalanceHeaders(kind)) {
    const int c = column(pair.direction);
    // A span can cover neighbours only. If the user's column order puts the balance anywhere but
    // directly after its direction, both keep their own headers.
    if (c == 0 || column(pair.balance) != c + 1) continue;
    grid.AddCellSpan(c, ui::SpreadGrid::SpreadHeader, 2, 1);
    grid.SetText(c, 0, pair.title);
  }
  // The two halves need columns 2 to 6 and 7 to 12; with fewer than 12 the fixed spans below would
  // not fit.
  if (kind == ReportKind::银行存款余额调节表 && grid.MaxCols() >= 12) {
    // The second header row without 企业 and 银行; the first joins each half under its title.
    for (int c = 1; c <= grid.MaxCols(); ++c) {
      QString text = grid.Text(c, 0);
      // The names are copied down before the half titles overwrite the first header row at columns
      // 2 and 7.
      grid.SetText(c, ui::SpreadGrid::SpreadHeader + 1, text.remove(QStringLiteral("企业")).remove(QStringLiteral("银行")));
    }
    grid.SetText(2, 0, QStringLiteral("企业未达账"));
    grid.AddCellSpan(2, ui::SpreadGrid::SpreadHeader, 5, 1);
    grid.SetText(7, 0, QStringLiteral("银行未达账"));
    grid.AddCellSpan(7, ui::SpreadGrid::SpreadHeader, 6, 1);
  }
}

// The colour function keeps its own copy of the summary column, so this must be called again
// whenever SummaryCol changes; SetupColumns does so at its end. Cell texts are read when a row's
// colour is asked for, and -1 leaves the row its usual colour.
void Frm出纳管理_账表::FormatTotalRows() {
  const int col = SummaryCol;
  ui::SpreadGrid* grid = fpSpread1;
  // Only the rows the query makes (ID -1 in the books, 0 in the statement) are opening or total
  // rows; a line the user entered keeps its colour whatever its 摘要 says.
  fpSpread1->SetRowColors([grid, col](int row) -> int64_t {
    const QString id = grid->Text(1, row);
    const bool made = id == QLatin1String("-1") || id == QLatin1String("0");
    return col > 0 && made ? TotalRowColour(grid->Text(col, row)) : -1;
  });
  fpSpread1->RefreshRows(1, std::max(1, fpSpread1->MaxRows()));
}

QString Frm出纳管理_账表::Cell(int col, int row) const { return fpSpread1->Text(col, row); }

// Gives 0 for an empty grid, which has to be tested first because clamp needs its upper bound to
// be no lower than 1.
int Frm出纳管理_账表::ActiveRow() const {
  if (fpSpread1->MaxRows() == 0) return 0;
  return std::clamp(fpSpread1->ActiveRow(), 1, fpSpread1->MaxRows());
}

// Stores a dragged width under the window title and the column's header text, in pixels: 1200
// twips are written as 80. QString::number uses a decimal point whatever the system locale, as the
// SQL statement needs.
void Frm出纳管理_账表::SaveColumnWidth(int col) {
  if (col < 2 || col > fpSpread1->MaxCols()) return;  // the key column names no row
  const double pixels = fpSpread1->ColWidth(col) / 15.0;
  connection_->Execute(QStringLiteral("UPDATE 列属性 SET 列宽=%1 WHERE 所属窗体=%2 AND 列名=%3")
                           .arg(QString::number(pixels, 'g', 10), data::SqlText(windowTitle()), data::SqlText(fpSpread1->Text(col, 0))));
}

// Prints the texts now in the grid without querying again. Starting at column 2 leaves out the ID,
// and the alignments are those SetupColumns kept by grid column.
void Frm出纳管理_账表::DrawGrid(bool printNow) {
  const ui::SpreadGrid& grid = *fpSpread1;
  std::vector<GridReportColumn> columns;
  for (int c = 2; c <= grid.MaxCols(); ++c) {
    GridReportColumn column{grid.Text(c, 0), double(grid.ColWidth(c)), alignments_.value(c, 0)};
    for (int r = 1; r <= grid.MaxRows(); ++r) column.cells << grid.Text(c, r);
    columns.push_back(std::move(column));
  }
  PrintGridReport(windowTitle(), grid.MaxRows(), kRowHeight, columns, printNow);
}

// Writes the grid as it stands, the ID column included. Grid columns and rows count from 1 and
// sheet cells from 0, hence the shifts by one.
void Frm出纳管理_账表::ExportExcel() {
  const ui::SpreadGrid& grid = *fpSpread1;
  // The header rows first: with two, the second without 企业 and 银行 and with 项目 for 未达账.
  const int headers = table_.twoHeaderRows ? 2 : 1;
  ui::WorkbookSheet sheet;
  std::vector<int> widths;
  std::vector<ui::SheetColumn> columns;
  for (int c = 1; c <= grid.MaxCols(); ++c) {
    columns.push_back(ExportColumnOf(dataTypes_.value(c)));
    // A title joined over several columns heads its first column alone, as a joined cell reads cell
    // by cell; but a balance joined over its direction and its amount names each column apart
    // ("余额方向" and "余额"), as a sheet without joined cells shows them side by side.
    const std::optional<ui::SpreadSpan> span = grid.CellSpan(c, ui::SpreadGrid::SpreadHeader);
    QString title = grid.Text(c, 0);
    // With a balance joined over columns 5 and 6, column 5 becomes 余额方向 and column 6 takes the
    // title 余额 from column 5. The test for one header row keeps the statement's half titles out of
    // this rule.
    if (span && headers == 1 && span->cols == 2) title = span->col == c ? title + QStringLiteral("方向") : grid.Text(span->col, 0);
    else if (span && span->col != c) title.clear();
    sheet.SetText(0, c - 1, title);
    if (headers == 2) {
      QString second = grid.Text(c, ui::SpreadGrid::SpreadHeader + 1);
      sheet.SetText(1, c - 1, second.remove(QStringLiteral("企业")).remove(QStringLiteral("银行")).replace(QStringLiteral("未达账"), QStringLiteral("项目")));
    }
    // A hidden column stays in the sheet with width 0, so the column positions do not shift. The
    // division drops the remainder: 1200 gives 9.
    widths.push_back(grid.ColHidden(c) ? 0 : grid.ColWidth(c) / 126);
    // Data begins below the headers: grid row 1 goes to sheet row 1 under one header row and to
    // sheet row 2 under two.
    for (int r = 1; r <= grid.MaxRows(); ++r) sheet.SetText(r - 1 + headers, c - 1, grid.Text(c, r));
  }
  ExportGridWorkbook(windowTitle(), sheet, widths, std::move(columns), headers);
}

void Frm出纳管理_账表::PageSetup() { RunPageSetup(*connection_, windowTitle(), this); }

// Takes the frame's current connection string, so a changed database is picked up. The grid keeps
// its old rows until the next AddTable.
void Frm出纳管理_账表::Reconnect() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
}

void Frm出纳管理_账表::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

// Null while no such window exists; asking does not create one.
Frm出纳管理_账表* CashierBook() { return Shared(); }

// Shows the report named by the caption in the shared window. The title is set before either path
// rebuilds, because AddTable takes the report kind from it. A new window is loaded first and gives
// its rebuild to ShowInFrame; an existing one is brought forward and rebuilt directly, even if the
// caption is unchanged.
Frm出纳管理_账表* OpenCashierBook(const QString& caption) {
  QPointer<Frm出纳管理_账表>& shared = Shared();
  const bool fresh = !shared;
  if (fresh) {
    shared = new Frm出纳管理_账表(LedgerFilter());
    shared->Form_Load();
  }
  Frm出纳管理_账表* window = shared;
  window->setWindowTitle(caption);
  if (fresh) {
    ShowInFrame(window, [window] { window->AddTable(); });
  } else {
    BringForward(window);
    window->AddTable();
  }
  return window;
}

}  // namespace cashier
