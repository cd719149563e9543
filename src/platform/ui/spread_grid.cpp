/*
 * Keeps a list of sheets, each a cell model with its own geometry and active cell, and shows one
 * of them through two table views: a main one that scrolls and a second one for the frozen
 * columns. Cell and geometry calls address the sheet at current_, while the views, the selection
 * and the active-cell getters follow shown_. A geometry setter stores its value in the sheet's
 * state and calls ApplyLayout if that sheet is on show. ApplyLayout turns the stored twips into
 * pixel sizes on both views and ends in PlaceFrozen; applying_ stays set meanwhile, so that resize
 * signals it causes are not taken for the user's.
 */
#include "platform/ui/spread_grid.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <stdexcept>

#include "platform/ui/spread_grid_state.h"
#include "platform/ui/spread_grid_tabs.h"
#include "platform/ui/spread_view.h"

namespace ui {

namespace {

// 1440 twips to the inch at 96 pixels to the inch gives 15; the default column width of 960 is
// thus 64 pixels.
constexpr int kTwipsPerPixel = 15;
constexpr int kDefaultColWidth = 960;

// The index of a header row address (0 or 1), or -1 for a data row.
int HeaderIndex(int row) {
  // Row 0 and kSpreadHeader both name the top header row. Other addresses outside the header also
  // give -1, so callers check the range of a data row themselves.
  if (row == 0) return 0;
  return row >= kSpreadHeader && row <= kSpreadHeader + 1 ? row - kSpreadHeader : -1;
}

// Rounds to the nearest pixel: 100 twips give 107 / 15 = 7, and 97 give 104 / 15 = 6.
int Pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

}  // namespace

SpreadGrid::SpreadGrid(QWidget* parent) : QWidget(parent) {
  view_ = new SpreadView(this, this);
  frozen_ = new SpreadView(this, view_);
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->hide();
  // The two scroll bars drive each other. This does not loop, because a scroll bar emits
  // valueChanged only when its value really changes.
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
  connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(), &QScrollBar::setValue);
  // A width the user drags is kept with the sheet and reported; widths set in code are not.
  connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    // Without this test a layout would overwrite stored widths with rounded ones: 100 twips are
    // laid out as 7 pixels and would come back as 105.
    if (applying_) return;
    auto& widths = State(shown_).widths;
    // widths is indexed by column number from 1, while header sections count from 0. Section 2 is
    // column 3, so the vector needs four entries; the ones added on the way hold 0, meaning no
    // width of their own.
    if (widths.size() <= size_t(section) + 1) widths.resize(size_t(section) + 2, 0);
    widths[size_t(section) + 1] = size * kTwipsPerPixel;
    if (section < State(shown_).frozen) {
      frozen_->setColumnWidth(section, size);
      PlaceFrozen();
    }
    emit ColWidthChange(section + 1, section + 1);
  });
  // ApplyLayout sizes both views' rows itself: following each of the main view's rows there would
  // lay out the frozen view's rows once per row (a new default height touches every row).
  connect(view_->verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (!applying_) frozen_->setRowHeight(section, size);
  });
  tabs_ = new SpreadSheetTabs(this);
  tabs_->hide();
  connect(tabs_, &SpreadSheetTabs::Clicked, this, [this](int index) {
    if (index < 0 || index == shown_) return;
    // The sheet is switched before the signal goes out, so a handler already finds it on show. The
    // current sheet stays as it was.
    SetActiveSheet(index + 1);
    emit SheetTabPicked(index + 1);
  });
  // Needs the views and the tabs made above: it creates the first sheet, fills the tabs and, as
  // the view has no model yet, shows that sheet. The lines before it must not ask for a sheet's
  // state.
  SetSheetCount(1);
  SetOperationMode(OperationModeNormal);
}

// Defined here because the header only declares SheetState and Binding, and destroying the
// unique_ptrs to them needs the complete types.
SpreadGrid::~SpreadGrid() = default;

// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
// caught too.
SpreadGrid::SheetState& SpreadGrid::State(int index) const { return *sheets_.at(size_t(index)); }
SheetModel& SpreadGrid::Current() const { return State(current_).model; }

void SpreadGrid::SetSheetCount(int count) {
  if (count < 1) throw std::out_of_range("a spreadsheet keeps at least one sheet");
  while (int(sheets_.size()) > count) sheets_.pop_back();
  while (int(sheets_.size()) < count) {
    // Held by pointer, so the model keeps its address when the vector grows; the views and the
    // signal connections rely on that.
    auto state = std::make_unique<SheetState>();
    state->model.name = QStringLiteral("Sheet%1").arg(sheets_.size() + 1);
    // SetOperationMode reaches just the sheets that exist when it is called, so a sheet added
    // later takes its editable state from the mode here.
    state->model.SetEditable(operationMode_ == OperationModeNormal || operationMode_ == OperationModeRow);
    connect(&state->model, &SheetModel::Edited, this, &SpreadGrid::OnEdited);
    sheets_.push_back(std::move(state));
  }
  current_ = std::min(current_, count - 1);
  UpdateTabs();
  if (shown_ >= count || !view_->model()) {
    shown_ = std::min(shown_, count - 1);
    ShowSheet();
  }
}

void SpreadGrid::SetSheet(int sheet) {
  if (sheet < 1 || sheet > SheetCount()) throw std::out_of_range("no such sheet");
  current_ = sheet - 1;
}

void SpreadGrid::SetActiveSheet(int sheet) {
  if (sheet < 1 || sheet > SheetCount()) throw std::out_of_range("no such sheet");
  if (shown_ == sheet - 1) return;
  shown_ = sheet - 1;
  ShowSheet();
}

QString SpreadGrid::SheetName(int sheet) const { return State(sheet - 1).model.name; }
void SpreadGrid::SetSheetName(int sheet, const QString& name) {
  State(sheet - 1).model.name = name;
  tabs_->SetName(sheet - 1, name);
}

// One tab per sheet, shown when there is more than one sheet.
void SpreadGrid::UpdateTabs() {
  QStringList names;
  names.reserve(SheetCount());
  for (const auto& sheet : sheets_) names << sheet->model.name;
  tabs_->SetNames(std::move(names));
  tabs_->SetCurrent(shown_);
  tabs_->setVisible(SheetCount() > 1);
  // Showing or hiding the tabs changes the height left for the view. The null event asks for the
  // geometry alone, without the base class handler.
  resizeEvent(nullptr);
}

void SpreadGrid::ShowSheet() {
  const QScopedValueRollback applying(applying_, true);
  tabs_->SetCurrent(shown_);
  SheetModel* model = &State(shown_).model;
  // setModel gives the view a fresh selection model, which would drop the selection, so it is
  // skipped when the sheet is already in the view.
  if (view_->model() != model) {
    view_->setModel(model);
    frozen_->setModel(model);
    // Both views share one selection model, so the selection and the current cell agree across
    // them. It is a new object after each setModel, which is why the connection below is made
    // again here.
    frozen_->setSelectionModel(view_->selectionModel());
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &SpreadGrid::OnCurrentChanged);
  }
  ApplyLayout();
}

SpreadGrid::LayoutHold::LayoutHold(SpreadGrid& grid) : grid_(grid) { ++grid_.layoutHolds_; }

// Holds may nest: the layout runs when the last one ends, and then only if one was asked for. Ten
// SetColWidth calls on the shown sheet under one hold cost a single layout. The hold keeps a
// reference, so the grid must outlive it.
SpreadGrid::LayoutHold::~LayoutHold() {
  if (--grid_.layoutHolds_ > 0 || !grid_.layoutWaiting_) return;
  grid_.layoutWaiting_ = false;
  grid_.ApplyLayout();
}

void SpreadGrid::ApplyLayout() {
  if (layoutHolds_ > 0) {
    layoutWaiting_ = true;
    return;
  }
  // The rollback restores the earlier value rather than false, so a call from ShowSheet leaves the
  // flag set until ShowSheet itself ends.
  const QScopedValueRollback applying(applying_, true);
  const SheetState& state = State(shown_);
  for (QTableView* view : {static_cast<QTableView*>(view_), static_cast<QTableView*>(frozen_)}) {
    view->horizontalHeader()->setDefaultSectionSize(Pixels(kDefaultColWidth));
    // The default goes first because it resizes the rows already there; the rows' own heights are
    // then laid over it.
    view->verticalHeader()->setDefaultSectionSize(Pixels(state.defaultHeight));
    // A height stored for a row beyond MaxRows is passed over but kept, and takes effect once the
    // sheet has grown to that row.
    for (auto it = state.heights.cbegin(); it != state.heights.cend(); ++it)
      if (it.key() >= 1 && it.key() <= state.model.MaxRows()) view->setRowHeight(it.key() - 1, Pixels(it.value()));
    for (int c = 1; c <= state.model.MaxCols(); ++c) {
      const int width = size_t(c) < state.widths.size() && state.widths[size_t(c)] > 0 ? state.widths[size_t(c)]
                                                                                        : kDefaultColWidth;
      view->setColumnWidth(c - 1, Pixels(width));
      // The frozen view holds the same columns as the main one and hides those past the frozen
      // count: with two frozen, it shows columns 1 and 2 unless they are hidden themselves.
      view->setColumnHidden(c - 1, state.hidden.contains(c) || (view == frozen_ && c > state.frozen));
    }
  }
  if (state.activeCol > 0 && state.activeRow > 0 && state.activeRow <= state.model.MaxRows() &&
      state.activeCol <= state.model.MaxCols()) {
    // Putting the stored active cell back is not a move by the user: with the signals blocked,
    // OnCurrentChanged does not run and no LeaveCell or LeaveRow goes out.
    QSignalBlocker quiet(view_->selectionModel());
    view_->setCurrentIndex(state.model.index(state.activeRow - 1, state.activeCol - 1));
  }
  view_->RelayoutHeader();
  // Comes last, since it reads the column widths and header height settled above.
  PlaceFrozen();
}

void SpreadGrid::PlaceFrozen() {
  const SheetState& state = State(shown_);
  if (state.frozen <= 0) {
    frozen_->hide();
    return;
  }
  int width = 0;
  // The frozen count may exceed the number of columns, hence the min. Visible columns of 64 and 80
  // pixels give 144; a hidden one adds nothing.
  for (int c = 0; c < std::min(state.frozen, state.model.MaxCols()); ++c)
    if (!view_->isColumnHidden(c)) width += view_->columnWidth(c);
  // Equal header heights keep the rows of the two views level.
  frozen_->horizontalHeader()->setFixedHeight(view_->horizontalHeader()->height());
  frozen_->setGeometry(view_->verticalHeader()->width() + view_->frameWidth(), view_->frameWidth(), width + 1,
                       view_->viewport()->height() + view_->horizontalHeader()->height());
  frozen_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value());
  frozen_->show();
}

void SpreadGrid::resizeEvent(QResizeEvent* event) {
  if (event) QWidget::resizeEvent(event);
  // isVisibleTo tells whether the tabs would show along with the grid, so the height is right even
  // before the window is on screen.
  const int tabHeight = tabs_->isVisibleTo(this) ? tabs_->sizeHint().height() : 0;
  view_->setGeometry(0, 0, width(), height() - tabHeight);
  tabs_->setGeometry(0, height() - tabHeight, width(), tabHeight);
  PlaceFrozen();
}

void SpreadGrid::SetMaxRows(int rows) {
  Current().SetMax(rows, MaxCols());
  // A sheet not on show needs no layout now; ShowSheet applies its state when it is picked.
  if (current_ == shown_) ApplyLayout();
}

void SpreadGrid::SetMaxCols(int cols) {
  Current().SetMax(MaxRows(), cols);
  if (current_ == shown_) ApplyLayout();
}

void SpreadGrid::SetText(int col, int row, const QString& text) {
  // Column 0 and row 0 pass, as do the two header row addresses; -1 for a whole column or row is
  // not taken here.
  if (col < 0 || (row < 0 && HeaderIndex(row) < 0) || col > MaxCols() || row > MaxRows()) throw std::out_of_range("cell outside the sheet");
  Current().SetText(col, row, text);
}

void SpreadGrid::SetColHeaderRows(int rows) {
  Current().SetHeaderRows(rows);
  if (current_ == shown_) ApplyLayout();
}

void SpreadGrid::AddCellSpan(int col, int row, int numCols, int numRows) {
  if (col < 1 || numCols < 1 || numRows < 1) throw std::out_of_range("span outside the sheet");
  const int header = HeaderIndex(row);
  if (header < 0 && row < 1) throw std::out_of_range("span outside the sheet");
  // The model takes a header span by its index from 0 plus a flag: kSpreadHeader + 1 becomes row 1
  // with true, while data row 5 stays 5 with false.
  Current().AddSpan({col, header < 0 ? row : header, numCols, numRows}, header >= 0);
}

void SpreadGrid::RemoveCellSpan(int col, int row) {
  const int header = HeaderIndex(row);
  Current().RemoveSpan(col, header < 0 ? row : header, header >= 0);
}

std::optional<SpreadSpan> SpreadGrid::CellSpan(int col, int row) const {
  const int header = HeaderIndex(row);
  auto span = Current().Header().SpanAt(col, header < 0 ? row : header, header >= 0);
  // Turns the header index back into an address. A query for row 0 therefore answers with a row
  // counted from kSpreadHeader, not from 0.
  if (span && header >= 0) span->row += kSpreadHeader;
  return span;
}

int SpreadGrid::ColWidth(int col) const {
  const SheetState& state = State(current_);
  // A stored 0 and a column past the end of the vector both read as the default width.
  return size_t(col) < state.widths.size() && state.widths[size_t(col)] > 0 ? state.widths[size_t(col)]
                                                                           : kDefaultColWidth;
}

void SpreadGrid::SetColWidth(int col, int twips) {
  if (col < 1) throw std::out_of_range("column outside the sheet");
  auto& widths = State(current_).widths;
  if (widths.size() <= size_t(col)) widths.resize(size_t(col) + 1, 0);
  widths[size_t(col)] = std::max(twips, 0);
  if (current_ == shown_) ApplyLayout();
}

int SpreadGrid::RowHeight(int row) const {
  const SheetState& state = State(current_);
  return state.heights.value(row, state.defaultHeight);
}

void SpreadGrid::SetRowHeight(int row, int twips) {
  SheetState& state = State(current_);
  if (row == -1) {
    // A new default discards the heights set row by row, so a caller wanting exceptions sets them
    // after the -1 call.
    state.defaultHeight = std::max(twips, 1);
    state.heights.clear();
  } else {
    state.heights.insert(row, std::max(twips, 1));
  }
  if (current_ == shown_) ApplyLayout();
}

bool SpreadGrid::ColHidden(int col) const { return State(current_).hidden.contains(col); }

// Hiding is kept apart from the width, so a column shown again has the width it had.
void SpreadGrid::SetColHidden(int col, bool hidden) {
  if (hidden) State(current_).hidden.insert(col);
  else State(current_).hidden.remove(col);
  if (current_ == shown_) ApplyLayout();
}

int SpreadGrid::ColsFrozen() const { return State(current_).frozen; }

void SpreadGrid::SetColsFrozen(int cols) {
  State(current_).frozen = std::max(cols, 0);
  if (current_ == shown_) ApplyLayout();
}

void SpreadGrid::SetCellType(int col, int row, SpreadCellType type) {
  // The format is read, changed in one field and written back, so the cell's other settings
  // survive a change of type.
  SpreadCellFormat format = Current().Format(col, row);
  format.type = type;
  Current().SetFormat(col, row, format);
}

void SpreadGrid::SetComboList(int col, int row, const QString& tabList) {
  // Starts from a fresh format, not the cell's present one, and hands it over whole.
  SpreadCellFormat format;
  format.type = SpreadCellType::ComboBox;
  // Empty items are kept: a list that starts with a tab offers an empty first choice.
  format.comboItems = tabList.split(QLatin1Char('\t'));
  Current().SetFormat(col, row, format);
}

void SpreadGrid::SetCellPicture(int col, int row, const QPixmap& picture) {
  SetCellType(col, row, SpreadCellType::Picture);
  // The cell store takes the row first, the reverse of this class's order.
  Current().Cells().SetPicture(row, col, picture);
}

void SpreadGrid::SetOperationMode(int mode) {
  operationMode_ = mode;
  // Relies on the order of the mode values: 2 and above select whole rows, while normal and
  // read-only select cells.
  const bool rows = mode >= OperationModeRow;
  for (QTableView* view : {static_cast<QTableView*>(view_), static_cast<QTableView*>(frozen_)}) {
    view->setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view->setSelectionMode(mode == OperationModeMulti      ? QAbstractItemView::MultiSelection
                           : mode == OperationModeExtended || mode == OperationModeNormal
                               ? QAbstractItemView::ExtendedSelection
                               : QAbstractItemView::SingleSelection);
  }
  // Row mode can be edited although it selects whole rows; the remaining modes besides normal
  // cannot.
  const bool editable = mode == OperationModeNormal || mode == OperationModeRow;
  view_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
  for (auto& sheet : sheets_) sheet->model.SetEditable(editable);
}

void SpreadGrid::SetActiveCell(int col, int row) {
  if (col < 1 || row < 1 || col > MaxCols() || row > MaxRows()) throw std::out_of_range("cell outside the sheet");
  SheetState& state = State(current_);
  if (current_ == shown_) {
    // If the cell differs from the present one, this runs OnCurrentChanged, so LeaveCell goes out
    // for a move made in code as well.
    view_->setCurrentIndex(state.model.index(row - 1, col - 1));
  }
  // For a sheet not on show this is the only record of the cell; ApplyLayout makes it current when
  // the sheet is shown.
  state.activeCol = col;
  state.activeRow = row;
}

int SpreadGrid::ActiveCol() const { return State(shown_).activeCol; }
int SpreadGrid::ActiveRow() const { return State(shown_).activeRow; }

void SpreadGrid::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
  SheetState& state = State(shown_);
  const int col = current.isValid() ? current.column() + 1 : 0, row = current.isValid() ? current.row() + 1 : 0;
  // There is nothing to leave when no cell was current. Going from (2,3) to (5,3) emits LeaveCell
  // alone, going to (2,4) emits LeaveRow too, and losing the current cell reports 0 as the new
  // column and row.
  if (previous.isValid()) {
    emit LeaveCell(previous.column() + 1, previous.row() + 1, col, row);
    if (previous.row() + 1 != row) emit LeaveRow(previous.row() + 1, row);
  }
  // Stored after the signals, so a handler that asks ActiveCol or ActiveRow still gets the cell
  // being left.
  state.activeCol = col;
  state.activeRow = row;
}

void SpreadGrid::SetSelection(int col, int row, int col2, int row2) {
  if (current_ != shown_) return;
  const SheetModel& model = Current();
  // -1 stands for the last column or row, and other values are pulled into the sheet. With 5
  // columns, (1, 2, -1, 2) selects all of row 2, model columns 0 to 4.
  const auto clampCol = [&](int c) { return std::clamp(c == -1 ? model.MaxCols() : c, 1, model.MaxCols()) - 1; };
  const auto clampRow = [&](int r) { return std::clamp(r == -1 ? model.MaxRows() : r, 1, model.MaxRows()) - 1; };
  // Must come before the lambdas are called: std::clamp is undefined when its upper bound is below
  // its lower one.
  if (model.MaxCols() < 1 || model.MaxRows() < 1) return;
  view_->selectionModel()->select(
      QItemSelection(model.index(clampRow(row), clampCol(col)), model.index(clampRow(row2), clampCol(col2))),
      QItemSelectionModel::ClearAndSelect);
}

// Counts rectangular ranges, not cells; valid indexes for Selection run from 0 to one less than
// this.
int SpreadGrid::SelectionCount() const { return int(view_->selectionModel()->selection().size()); }

SpreadGrid::Block SpreadGrid::Selection(int index) const {
  const QItemSelectionRange range = view_->selectionModel()->selection().at(index);
  return {range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1};
}

void SpreadGrid::InsertRows(int row, int count) {
  // MaxRows() + 1 is allowed, to insert after the last row.
  if (row < 1 || row > MaxRows() + 1 || count < 0) throw std::out_of_range("row outside the sheet");
  for (int i = 0; i < count; ++i) Current().Cells().InsertRow(row);
}

void SpreadGrid::DeleteRows(int row, int count) {
  if (row < 1 || row > MaxRows() || count < 0) throw std::out_of_range("row outside the sheet");
  const int rows = MaxRows();
  // Cuts the count to the rows that exist: from row 8 of 10, a count of 5 becomes 3.
  count = std::min(count, rows - row + 1);
  Current().Cells().RemoveRows(row, count);
  // Uses the row count read before the removal, so the sheet ends with as many rows as it had.
  Current().SetMax(rows, MaxCols());
}

QTableView* SpreadGrid::View() const { return view_; }

bool SpreadGrid::CommitEdit() {
  // Either view may hold the open editor, so both delegates are asked; the first refusal ends the
  // walk.
  for (SpreadView* view : {view_, frozen_})
    if (auto* delegate = qobject_cast<SpreadDelegate*>(view->itemDelegate()); delegate && !delegate->CommitOpenEditor()) return false;
  return true;
}
bool SpreadGrid::EditorHeld() const {
  for (SpreadView* view : {view_, frozen_})
    if (auto* delegate = qobject_cast<SpreadDelegate*>(view->itemDelegate()); delegate && delegate->EditorHeld()) return true;
  return false;
}
QTableView* SpreadGrid::FrozenView() const { return frozen_; }

}  // namespace ui
