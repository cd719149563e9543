// Frm票据打印_资料表: life cycle, tabs, category tree, table loading, grid events and the openers.
#include "records/data_table_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include "elements/grid/grid_services.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/system/program_folder.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "records/data_table_commands.h"
#include "records/data_table_store.h"
#include "records/grid_save.h"
#include "records/planned_bars.h"
#include "records/record_icons.h"
#include "records/reorder_dialog.h"

namespace records {

namespace {

// There are 15 twips to a pixel at 96 dpi. Widths and heights are stored in pixels and the grid
// takes twips, so a stored width of 100 reaches it as 1500.
constexpr int kTwips = 15;
constexpr int64_t kHighlight = 0xF8E1C1;  // RGB(193, 225, 248)
constexpr int kProtectIcon = 303;

}  // namespace

// Only wires the window: no data is read here. The opener sets SelTab and RowNoEdit, then calls
// Form_Load, then exec.
Frm票据打印_资料表::Frm票据打印_资料表(QWidget* parent)
    : QDialog(parent),
      bars_(new ui::CommandBars(this)),
      tabs_(new QTabBar(this)),
      grid_(new ui::SpreadGrid(this)),
      tree_(new ui::TreeView(this)),
      timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("Frm票据打印_资料表"));
  setWindowTitle(QStringLiteral("资料表"));
  setModal(true);
  tabs_->setObjectName(QStringLiteral("TabControl1"));
  tabs_->setAccessibleName(QStringLiteral("TabControl1"));
  tabs_->setExpanding(false);
  grid_->setObjectName(QStringLiteral("fpSpread1"));
  grid_->setAccessibleName(QStringLiteral("fpSpread1"));
  grid_->hide();
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setAccessibleName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->SetImageList(TreeIcons());
  tree_->SetRowHeight(32);
  tree_->hide();
  grid_->SetOperationMode(ui::SpreadGrid::OperationModeExtended);
  // The grid asks for the colour by row number, and -1 means no colour of its own. Since the
  // answer depends on highlighted_, a change to that field shows only after RefreshRows on the old
  // and the new row.
  grid_->SetRowColors([this](int row) { return row == highlighted_ ? kHighlight : -1; });
  timer_->setSingleShot(true);
  timer_->setInterval(1);
  resize(1000, 640);

  connect(timer_, &QTimer::timeout, this, [this] { frame::Guarded([this] { LoadTabs(); }); });
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { frame::Guarded([=, this] { OnTabChanged(index); }); });
  connect(grid_, &ui::SpreadGrid::Change, this, [this](int col, int row) { frame::Guarded([=, this] { OnChange(col, row); }); });
  connect(grid_, &ui::SpreadGrid::EditChange, this, [this](int, int) { dataEdited_ = true; });
  // One click on a cell and typing open its row, as a double-click does: the keys go into the cell.
  grid_->SetTypingRequest([this](int, int row) {
    // Stays false unless OpenRowForTyping runs to its end, so an interrupted call refuses the
    // keys.
    bool opened = false;
    frame::Guarded([&, this] { opened = OpenRowForTyping(row); });
    return opened;
  });
  connect(grid_, &ui::SpreadGrid::DblClick, this,
          [this](int col, int row) { frame::Guarded([=, this] { OnDblClick(col, row); }); });
  // Header sections count from 0 and grid columns from 1: section 0 is column 1.
  connect(grid_->View()->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { frame::Guarded([=, this] { OnHeaderClick(section + 1); }); });
  connect(grid_, &ui::SpreadGrid::ColWidthChange, this,
          [this](int col, int) { frame::Guarded([=, this] { OnColWidthChange(col); }); });
  // Leaving the row ends the row mode that OpenRowForTyping set, so each further row has to be
  // opened, and its right checked, again.
  connect(grid_, &ui::SpreadGrid::LeaveRow, this,
          [this](int, int) { grid_->SetOperationMode(ui::SpreadGrid::OperationModeExtended); });
  connect(grid_, &ui::SpreadGrid::TopLeftChange, this, [this](int, int, int, int newTop) { topRow_ = newTop; });
  connect(grid_, &ui::SpreadGrid::MouseMove, this, [this](int, int, int, int y) { HighlightRow(y); });
  connect(tree_, &ui::TreeView::NodeClick, this,
          [this](QTreeWidgetItem* node) { frame::Guarded([=, this] { TreeView1_NodeClick(node); }); });
  // The caption is copied before the command starts, so the command does not depend on the control
  // that raised it.
  connect(bars_, &ui::CommandBars::Execute, this, [this](ui::CommandBarControl* control) {
    const QString caption = control->Caption();
    frame::Guarded([=, this] { CommandBars_Execute(caption); });
  });
}

Frm票据打印_资料表::~Frm票据打印_资料表() = default;

// Opens the connection on first use and keeps it until Reconnect, Form_Load or Form_Unload drops
// it; the next call then opens a new one. The client-side cursor is what the batch recordset of
// LoadTable works with.
data::Connection& Frm票据打印_资料表::Account() {
  if (!connection_) {
    connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    connection_->CursorLocation = data::adUseClient;
  }
  return *connection_;
}

void Frm票据打印_资料表::Reconnect() { connection_.reset(); }

// An index of -1, no tab, gives the empty name that LoadTable and OnColWidthChange take as "no
// table".
QString Frm票据打印_资料表::Table() const { return tabs_->currentIndex() < 0 ? QString() : tabs_->tabText(tabs_->currentIndex()); }

// Needs no Form_Load: Account() opens the connection on demand, which lets PickDataRow ask before
// anything is loaded.
bool Frm票据打印_资料表::CommandRefused(const QString& command) {
  return frame::CommandRefused(Account(), frame::kDataTableCommands, command);
}

// ---- life cycle ----

void Frm票据打印_资料表::Form_Load() {
  // RowNoEdit must be set before this runs, since the bars are built from it here; SelTab is read
  // later, when the timer calls LoadTabs.
  topRow_ = 1;
  ResultDlg = 0;
  connection_.reset();
  EnsureCategoryColumn(Account());
  setWindowIcon(QIcon(QDir(system_layer::ProgramFolder()).filePath(QStringLiteral("Bin/MyIcon.ico"))));
  BuildCommandBars();
  tabsLoaded_ = false;
  timer_->start();  // the tabs are filled once the window shows
}

// Icons are registered by id before the bars that use them are built. The controls are placed last
// because their top edge comes from the finished bars' height.
void Frm票据打印_资料表::BuildCommandBars() {
  const CommandBarsPlan plan = DataTableBars(RowNoEdit);
  for (const BarItem& button : plan.toolbar) bars_->SetIcon(button.id, RecordBarIcon(button.id, button.caption));
  toolbar_ = BuildPlannedBars(*bars_, plan, QSize(64, 56));
  // The whole 操作 menu is an editor's.
  bars_->ActiveMenuBar()->Control(3)->SetEnabled(!RowNoEdit);
  PlaceControls();
}

// Cancel, or a Yes whose save fails, keeps the window and its connection. No lets it close and the
// edits go with the recordset.
bool Frm票据打印_资料表::Form_Unload() {
  if (dataEdited_) {
    const int answer = ui::MsgBox(QStringLiteral("是否保存对数据的更改？"), ui::vbQuestion | ui::vbYesNoCancel);
    if (answer == ui::vbCancel) return false;
    if (answer == ui::vbYes) {
      if (!SaveSteps()) return false;  // the edits stay with the window
      dataEdited_ = false;
    }
  }
  connection_.reset();
  return true;
}

void Frm票据打印_资料表::reject() {
  // Escape and the title bar's close both ask first.
  bool close = true;
  // close changes only when Form_Unload returns, so if it is interrupted the window still closes.
  frame::Guarded([&] { close = Form_Unload(); });
  if (close) QDialog::reject();
}

// ---- tabs ----

void Frm票据打印_资料表::SetTabIcon(int index, bool protectedTable) {
  tabs_->setTabData(index, protectedTable ? kProtectIcon : 0);
  tabs_->setTabIcon(index, protectedTable ? RecordBarIcon(kProtectIcon, QStringLiteral("保护")) : QIcon());
}

void Frm票据打印_资料表::AddTab(const QString& name, bool protectedTable) {
  // Adding the first tab to an empty bar makes it current and raises currentChanged. The flag
  // exempts that from the picker's refusal in OnTabChanged; it does not stop SwitchTable from
  // running.
  selecting_ = true;
  const int index = tabs_->addTab(name);
  SetTabIcon(index, protectedTable);
  selecting_ = false;
}

// The signal arrives inside setCurrentIndex, so the flag has to be set around the call. A real
// change of index still goes on to SwitchTable and loads the table.
void Frm票据打印_资料表::SelectTab(int index) {
  selecting_ = true;
  tabs_->setCurrentIndex(index);
  selecting_ = false;
}

void Frm票据打印_资料表::LoadTabs() {
  {
    // The tabs are built quietly; the table is loaded once, for the tab finally selected.
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (const DataTableTab& tab : ReadTabs(Account())) AddTab(tab.name, tab.protectedTable);
    // The name must match exactly. Without a match the first tab stays current, as the bar
    // selected it when it was added.
    if (!SelTab.isEmpty())
      for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == SelTab) {
          tabs_->setCurrentIndex(i);
          break;
        }
  }
  // No table is loaded yet, so the picker has no tab to be held to until SwitchTable records one.
  shownTab_ = -1;
  grid_->setVisible(tabs_->count() > 0);
  if (tabs_->count() > 0) {
    // Called by hand because the blocked signals raised no currentChanged.
    SwitchTable();
  } else {
    records_.reset();
    grid_->SetDataSource(nullptr);
    tree_->hide();
  }
  tabsLoaded_ = true;
}

void Frm票据打印_资料表::OnTabChanged(int index) {
  // The tab bar reports -1 when its last tab is removed.
  if (index < 0) return;
  if (RowNoEdit && !selecting_ && shownTab_ >= 0 && index != shownTab_) {
    // The picker stays on its table.
    ui::MsgBox(QStringLiteral("选择数据不能处理其他表！"), ui::vbExclamation);
    // The bar has already moved, so it is moved back; that raises currentChanged again, and with
    // selecting_ set it passes the test above and reloads the picker's table.
    SelectTab(shownTab_);
    return;
  }
  SwitchTable();
}

void Frm票据打印_资料表::SwitchTable() {
  // The tab bar already shows the new table while records_ still holds the old one's rows, so the
  // save must come before LoadTable replaces them.
  if (dataEdited_ && records_ &&
      ui::MsgBox(Table() + QStringLiteral("前需保存已修改的数据,是否保存?"), ui::vbQuestion | ui::vbYesNo) == ui::vbYes) {
    if (SaveSteps()) dataEdited_ = false;
  }
  shownTab_ = tabs_->currentIndex();
  // The condition was made for the previous table's columns and must not reach the new SELECT.
  whereStr_.clear();
  const QString category = Table().isEmpty() ? QString() : ReadTableCategory(Account(), Table());
  // Order matters: FillTree does nothing while the tree is hidden, and PlaceControls gives the
  // grid the full width or the rest beside the tree by the same state.
  tree_->setVisible(!category.isEmpty());
  if (!category.isEmpty()) FillTree(category);
  PlaceControls();
  LoadTable();
}

void Frm票据打印_资料表::FillTree(const QString& column) {
  if (tree_->isHidden()) return;
  tree_->Clear();
  // The root's text is the column name, which TreeView1_NodeClick reads back as the field to
  // filter on. Value nodes carry image 3, by which that method tells them from the root. The R
  // before each value keeps its key apart from the root's.
  QTreeWidgetItem* root = tree_->Add(nullptr, QStringLiteral("Parent"), column, 1, 1);
  for (const QString& value : ReadCategoryValues(Account(), Table(), column)) tree_->Add(root, QStringLiteral("R") + value, value, 3, 4);
  root->setExpanded(true);
}

void Frm票据打印_资料表::TreeView1_NodeClick(QTreeWidgetItem* node) {
  // A value node leaves only its rows, while the root clears the filter and shows them all. The
  // grid is detached while the filter changes and bound again by Bind.
  if (!node || !records_) return;
  grid_->hide();
  grid_->SetDataSource(nullptr);
  // The filter works on the rows already loaded; the value's quotes are doubled.
  if (tree_->Image(node) == 3 && node->parent())
    records_->SetFilter(automation::Variant(data::SqlName(node->parent()->text(0)) + QStringLiteral("=") + data::SqlText(node->text(0))));
  else
    records_->SetFilter(automation::Variant(QString()));
  Bind();
  grid_->show();
}

// ---- loading a table ----

void Frm票据打印_资料表::LoadTable() {
  grid_->hide();
  // Marks and the hover row are numbers into the old table's grid and mean nothing in the next
  // one.
  marks_.clear();
  highlighted_ = 0;
  const QString table = Table();
  if (table.isEmpty()) {
    records_.reset();
    grid_->SetDataSource(nullptr);
    return;
  }
  // This call also makes sure, through Account(), that connection_ is open; the Open below uses
  // the field directly.
  orderStr_ = ReadTableOrder(Account(), table);
  grid_->SetDataSource(nullptr);
  // Edits not saved by now are gone with the old rows, so the right to change rows is not asked
  // for them later.
  storedRowsEdited_ = false;
  auto rs = data::Recordset::Create();
  // whereStr_ and orderStr_ are appended as they stand, so each is either empty or a complete
  // clause with its keyword. Batch locking keeps edits in the recordset until they are saved.
  rs->Open(QStringLiteral("SELECT * FROM ") + DataTableSql(table) + whereStr_ + orderStr_, connection_, data::adOpenStatic,
           data::adLockBatchOptimistic);
  records_ = std::move(rs);
  Bind();
  grid_->show();
}

void Frm票据打印_资料表::Bind() {
  // Grid columns follow the catalogue rows by 排序, each bound to the field of its name.
  std::vector<int> order;
  // A catalogue column without a field in the result is left out, and so takes no grid column.
  for (const DataTableColumn& column : ReadTableColumns(Account(), Table())) {
    const int field = records_->Fields().IndexOf(column.name);
    if (field >= 0) order.push_back(field);
  }
  grid_->SetDataSource(records_, order);
  SetupColumns();
}

// Must skip the same catalogue columns as Bind, or widths and visibility land on the wrong
// columns: with A, B, C in the catalogue and no field B, A is grid column 1 and C is 2.
void Frm票据打印_资料表::SetupColumns() {
  int c = 0;
  for (const DataTableColumn& column : ReadTableColumns(Account(), Table())) {
    if (records_->Fields().IndexOf(column.name) < 0) continue;
    ++c;
    grid_->SetColHidden(c, !column.shown);
    if (column.shown) grid_->SetColWidth(c, int(column.width * kTwips));
  }
  const double height = ReadDataRowHeight(Account());
  // Row -1 stands for all rows. A stored height of 0 or less leaves the grid's own.
  if (height > 0) grid_->SetRowHeight(-1, int(height * kTwips));
  ui::SpreadCellFormat format;
  format.type = ui::SpreadCellType::MultiLine;
  grid_->SetCellFormat(-1, -1, format);
  grid_->SetTypeHAlign(-1, -1, 0);
  grid_->SetOperationMode(ui::SpreadGrid::OperationModeExtended);
  // A category click binds again without LoadTable, so the marks survive it and have to be put
  // back on the headers.
  grid_->SetHeaderMarks(marks_);
}

void Frm票据打印_资料表::SetRowHeight() {
  const int current = grid_->RowHeight(-1) / kTwips;
  const QString answer = ui::InputBox(QStringLiteral("行高："), QString(), QString::number(current));
  bool ok = false;
  const double height = answer.trimmed().toDouble(&ok);
  // An empty answer or one that is not a positive number changes nothing. An answer of 24.5 is
  // stored as 24.5, while the grid gets 367 twips, the fraction cut off.
  if (!ok || height <= 0) return;
  grid_->SetRowHeight(-1, int(height * kTwips));
  StoreDataRowHeight(Account(), height);
}

// ---- layout ----

void Frm票据打印_资料表::resizeEvent(QResizeEvent*) { PlaceControls(); }

void Frm票据打印_资料表::PlaceControls() {
  const int top = bars_->sizeHint().height();
  bars_->setGeometry(0, 0, width(), top);
  const int tabHeight = tabs_->sizeHint().height();
  tabs_->setGeometry(0, top, width(), tabHeight);
  const int y = top + tabHeight + 1;
  const int height = this->height() - y - 4;
  // Too small a window would give the grid a negative size, so the last geometry stays.
  if (height <= 0 || width() <= 8) return;
  // isHidden tells whether the tree itself was hidden, so the layout is right even before the
  // window shows. At a width of 1000 the tree is 297 pixels wide and the grid runs from 300 to
  // 996, leaving a margin of 4.
  if (!tree_->isHidden()) {
    tree_->setGeometry(4, y, 4455 / kTwips, height);
    grid_->setGeometry(4500 / kTwips, y, width() - 4560 / kTwips, height);
  } else {
    grid_->setGeometry(4, y, width() - 8, height);
  }
}

// ---- grid events ----

QStringList Frm票据打印_资料表::ColumnTexts(int col) const {
  QStringList texts;
  for (int r = 1; r <= grid_->MaxRows(); ++r) texts << grid_->Text(col, r);
  return texts;
}

// Moves the recordset to the row as a side effect. A row without a bookmark counts as not new, so
// the right to change rows is asked for it.
bool Frm票据打印_资料表::RowIsNew(int row) {
  const automation::Variant bookmark = records_ ? grid_->RowBookmark(row) : automation::Variant();
  if (bookmark.isEmpty()) return false;
  records_->SetBookmark(bookmark);
  return (records_->Status() & data::adRecNew) != 0;
}

void Frm票据打印_资料表::OnChange(int col, int row) {
  if (!records_ || row < 1) return;
  dataEdited_ = true;
  // Typing into a row just added does not set this, so someone who may add rows but not change
  // them can still save.
  if (!RowIsNew(row)) storedRowsEdited_ = true;
  const QString column = grid_->Text(col, 0);
  const QString text = grid_->Text(col, row);
  const int first = FirstDuplicateRow(ColumnTexts(col), text);
  // ColumnUnique asks the database, so it comes last, once a duplicate is found. With A, B in rows
  // 1 and 2, typing A into row 3 gives first = 1 and a warning; the text stays in the cell and the
  // cell becomes active again.
  if (first > 0 && first != row && ColumnUnique(Account(), Table(), column)) {
    ui::MsgBox(QStringLiteral("列【%1】已设置了无重复,【%2】内容已在第%3行存在！").arg(column, text, QString::number(first)), ui::vbExclamation);
    grid_->SetActiveCell(col, row);
  }
}

void Frm票据打印_资料表::OnHeaderClick(int col) {
  if (col < 1 || col > grid_->MaxCols()) return;
  // remove is true when the column was marked, so a second click on a header unmarks it.
  if (!marks_.remove(col)) marks_.insert(col);
  grid_->SetHeaderMarks(marks_);
}

void Frm票据打印_资料表::OnColWidthChange(int col) {
  if (Table().isEmpty() || col < 1 || col > grid_->MaxCols()) return;
  // Row 0 holds the header, which is the column's name in the catalogue. The width goes back to
  // pixels, the reverse of SetupColumns.
  StoreColumnWidth(Account(), Table(), grid_->Text(col, 0), grid_->ColWidth(col) / double(kTwips));
}

void Frm票据打印_资料表::OnDblClick(int, int row) {
  if (!records_ || row < 1 || row > grid_->MaxRows()) return;
  if (RowNoEdit) {
    const automation::Variant bookmark = grid_->RowBookmark(row);
    if (bookmark.isEmpty()) return;
    records_->SetBookmark(bookmark);
    const automation::Variant id = records_->Fields().Item(QStringLiteral("ID")).Value();
    // A row without an ID gives 0, which the caller cannot tell from no choice.
    ResultDlg = id.isNull() || id.isEmpty() ? 0 : int32_t(id.toLong());
    // accept does not pass through reject, so the save question of Form_Unload is not asked.
    accept();
    return;
  }
  OpenRowForTyping(row);
}

bool Frm票据打印_资料表::OpenRowForTyping(int row) {
  if (!records_ || RowNoEdit || row < 1 || row > grid_->MaxRows()) return false;
  // The right that guards changing rows guards opening one (its refusal is the sign the keys got).
  if (!RowIsNew(row) && CommandRefused(QStringLiteral("修改行"))) {
    grid_->SetOperationMode(ui::SpreadGrid::OperationModeExtended);  // no row stays open for typing
    return false;
  }
  const int old = highlighted_;
  // Cleared before the repaint, because the colour callback reads it; the opened row then shows
  // without the hover colour.
  highlighted_ = 0;
  if (old > 0) grid_->RefreshRows(old, old);
  grid_->SetOperationMode(ui::SpreadGrid::OperationModeRow);
  return true;
}

void Frm票据打印_资料表::HighlightRow(int y) {
  // y comes in twips and rowAt wants pixels and counts from 0: y = 600 is pixel 40, and if that
  // lies in view row 1, grid row 2 is highlighted. While a row is open for typing, no row is.
  if (!records_ || grid_->MaxRows() == 0) return;
  const int old = highlighted_;
  const int at = grid_->View()->rowAt(y / kTwips);
  if (at < 0 || grid_->OperationMode() == ui::SpreadGrid::OperationModeRow) {
    highlighted_ = 0;
    if (old > 0) grid_->RefreshRows(old, old);
    return;
  }
  if (at + 1 == old) return;  // the same row: nothing to repaint
  highlighted_ = at + 1;
  if (old > 0) grid_->RefreshRows(old, old);
  grid_->RefreshRows(highlighted_, highlighted_);
}

// ---- saving ----

bool Frm票据打印_资料表::SaveSteps() {
  if (!records_) return true;
  // Every save passes here: changed stored rows need the right to change rows.
  if (storedRowsEdited_ && CommandRefused(QStringLiteral("修改行"))) return false;
  // On failure storedRowsEdited_ stays set, so the next try checks the right again. dataEdited_ is
  // left to the callers, who clear it after a true result.
  if (!SaveGridEdits(*grid_, *records_)) return false;
  storedRowsEdited_ = false;
  return true;
}

bool Frm票据打印_资料表::SaveFirst(const QString& what) {
  if (!dataEdited_ || !records_) return true;
  // No also returns true: the action goes ahead with the edits still unsaved and dataEdited_ still
  // set.
  if (ui::MsgBox(what + QStringLiteral("前需保存已修改的数据,是否保存?"), ui::vbQuestion | ui::vbYesNo) != ui::vbYes) return true;
  if (!SaveSteps()) return false;
  dataEdited_ = false;
  return true;
}

// ---- openers ----

namespace {

// Lives as long as the program and is returned by reference, so OpenDataTables both reads and sets
// it. The picker leaves it alone.
QString& LastSelTab() {
  static QString last;
  return last;
}

QWidget* Owner() {
  // A modal window that is already open becomes the parent, so this one stacks above it; otherwise
  // the main window does, if it is visible.
  QWidget* active = QApplication::activeModalWidget();
  return active ? active : frame::MDIFrm::Instance().isVisible() ? &frame::MDIFrm::Instance() : nullptr;
}

}  // namespace

void OpenDataTables(const std::optional<QString>& selTab) {
  Frm票据打印_资料表 window(Owner());
  // No value keeps the last table, whereas an empty string replaces it and so leads to the first
  // tab.
  if (selTab) LastSelTab() = *selTab;
  window.SelTab = LastSelTab();
  window.RowNoEdit = false;
  window.Form_Load();
  window.exec();
}

int32_t PickDataRow(const QString& table) {
  Frm票据打印_资料表 window(Owner());
  // Every picker's button (a drop-down element's, a grid column's) comes here: the right that
  // opens the data tables guards it, and a refusal picks nothing.
  if (window.CommandRefused(QStringLiteral("选取"))) return 0;
  window.SelTab = table;
  window.RowNoEdit = true;
  window.Form_Load();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.exec();
  // The window is local, so the ID is copied out before it is destroyed. Closing without a
  // double-click leaves the 0 set by Form_Load.
  return window.ResultDlg;
}

void RegisterDataTableWindow() {
  // The callbacks capture nothing, so they stay valid after this returns; it has to run before
  // other windows use these openers.
  library::Openers().dataTables = [](const std::optional<QString>& selTab) { OpenDataTables(selTab); };
  library::Openers().folderOrder = [](QString& selectedFolder) { return ReorderFolders(selectedFolder); };
  elements::GridServices::SetRecordPicker([](const QString& table) { return PickDataRow(table); });
}

}  // namespace records
