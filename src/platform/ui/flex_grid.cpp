#include "platform/ui/flex_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace ui {

namespace {

constexpr int kTwipsPerPixel = 15;

int Pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

Qt::Alignment AlignmentOfCode(int code) {
  if (code == FlexGrid::flexAlignGeneral || code < 0 || code > 9) return {};
  static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return horizontal[code / 3] | vertical[code % 3];
}

int CodeOfAlignment(Qt::Alignment alignment) {
  if (!alignment) return FlexGrid::flexAlignGeneral;
  const int h = alignment & Qt::AlignRight ? 2 : alignment & Qt::AlignHCenter ? 1 : 0;
  const int v = alignment & Qt::AlignBottom ? 2 : alignment & Qt::AlignTop ? 0 : 1;
  return h * 3 + v;
}

// Paints a cell as the flex grid does: a cell's picture stretched over the whole cell under its
// text (the windows give their header cells a shaded picture that way), and fixed cells never
// highlighted as selected or current. Left to Qt, a picture is an icon that takes the left of the
// cell and pushes the text out of it.
class FlexCellDelegate : public QStyledItemDelegate {
 public:
  FlexCellDelegate(const CellModel* cells, QObject* parent) : QStyledItemDelegate(parent), cells_(cells) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!picture.isNull()) {
      painter->drawPixmap(cell.rect, picture);
      cell.features &= ~QStyleOptionViewItem::HasDecoration;
      cell.icon = QIcon();
      cell.decorationSize = QSize();
      cell.backgroundBrush = Qt::NoBrush;
    }
    if (index.row() < cells_->FixedRows() || index.column() < cells_->FixedCols())
      cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
  }

 private:
  const CellModel* cells_;
};

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), cells_(new CellModel(this)) {
  setModel(cells_);
  setItemDelegate(new FlexCellDelegate(cells_, this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(Pixels(defaultRowHeight_));
  horizontalHeader()->setDefaultSectionSize(Pixels(960));
  setEditTriggers(NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);  // the grid draws its own selection
  setMouseTracking(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);  // a narrow cell shows what fits, as the flex grid does
  SetRows(2);
  SetCols(2);
  SetFixedRows(1);
  SetFixedCols(1);
}

void FlexGrid::SetRows(int rows) {
  moving_ = true;
  cells_->SetSize(rows, Cols());
  moving_ = false;
  for (int r = 0; r < rows; ++r) verticalHeader()->resizeSection(r, Pixels(defaultRowHeight_));
  KeepCurrentInside();
}

void FlexGrid::SetCols(int cols) {
  QList<int> widths;
  for (int c = 0; c < Cols(); ++c) widths << ColWidth(c);
  moving_ = true;
  cells_->SetSize(Rows(), cols);
  moving_ = false;
  for (int c = 0; c < std::min<int>(cols, widths.size()); ++c) SetColWidth(c, widths[c]);
  KeepCurrentInside();
}

void FlexGrid::SetFixedRows(int rows) { cells_->SetFixed(rows, FixedCols()); }
void FlexGrid::SetFixedCols(int cols) { cells_->SetFixed(FixedRows(), cols); }

QString FlexGrid::Text() const { return row_ < 0 || col_ < 0 ? QString() : TextMatrix(row_, col_); }
void FlexGrid::SetText(const QString& text) {
  if (row_ < 0 || col_ < 0) throw std::out_of_range("the grid has no current cell");
  SetTextMatrix(row_, col_, text);
}

void FlexGrid::SetRow(int row) { MoveTo(row, col_); }
void FlexGrid::SetCol(int col) { MoveTo(row_, col); }

void FlexGrid::SetRowSel(int row) {
  if (row < 0 || row >= Rows()) throw std::out_of_range("row outside the grid");
  rowSel_ = row;
  ShowSelection();
}

void FlexGrid::SetColSel(int col) {
  if (col < 0 || col >= Cols()) throw std::out_of_range("column outside the grid");
  colSel_ = col;
  ShowSelection();
}

void FlexGrid::SetSelectionMode(int mode) {
  selectionMode_ = mode;
  ShowSelection();
}

void FlexGrid::MoveTo(int row, int col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) throw std::out_of_range("cell outside the grid");
  setCurrentIndex(cells_->index(row, col));
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid() || (current.row() == row_ && current.column() == col_)) return;
  const bool silent = moving_;
  if (!silent) emit LeaveCell();
  row_ = rowSel_ = current.row();
  col_ = colSel_ = current.column();
  ShowSelection();
  if (silent) return;
  emit RowColChange();
  emit EnterCell();
  emit SelChange();
}

void FlexGrid::KeepCurrentInside() {
  if (Rows() == 0 || Cols() == 0) return Place(-1, -1);
  const int row = row_ < 0 ? std::min(FixedRows(), Rows() - 1) : std::min(row_, Rows() - 1);
  const int col = col_ < 0 ? std::min(FixedCols(), Cols() - 1) : std::min(col_, Cols() - 1);
  Place(row, col);
}

void FlexGrid::Place(int row, int col) {
  moving_ = true;
  if (row >= 0 && col >= 0) setCurrentIndex(cells_->index(row, col));
  row_ = rowSel_ = row;
  col_ = colSel_ = col;
  moving_ = false;
  ShowSelection();
}

void FlexGrid::ShowSelection() {
  viewport()->update();
  QItemSelectionModel* model = selectionModel();
  if (row_ < 0 || col_ < 0) {
    model->clearSelection();
    return;
  }
  int top = std::min(row_, rowSel_), bottom = std::max(row_, rowSel_);
  int left = std::min(col_, colSel_), right = std::max(col_, colSel_);
  if (selectionMode_ == flexSelectionByRow) left = 0, right = Cols() - 1;
  if (selectionMode_ == flexSelectionByColumn) top = 0, bottom = Rows() - 1;
  model->select(QItemSelection(cells_->index(top, left), cells_->index(bottom, right)),
                QItemSelectionModel::ClearAndSelect);
}

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= Cols()) throw std::out_of_range("column outside the grid");
  return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= Cols()) throw std::out_of_range("column outside the grid");
  setColumnHidden(col, twips <= 0);
  if (twips > 0) setColumnWidth(col, Pixels(twips));
}

int FlexGrid::RowHeight(int row) const {
  if (row < 0 || row >= Rows()) throw std::out_of_range("row outside the grid");
  return rowHeight(row) * kTwipsPerPixel;
}

void FlexGrid::SetRowHeight(int row, int twips) {
  const int height = std::max(twips, rowHeightMin_);
  if (row == -1) {
    defaultRowHeight_ = height;
    verticalHeader()->setDefaultSectionSize(Pixels(height));
    for (int r = 0; r < Rows(); ++r) setRowHeight(r, Pixels(height));
    return;
  }
  if (row < 0 || row >= Rows()) throw std::out_of_range("row outside the grid");
  setRowHeight(row, Pixels(height));
}

void FlexGrid::SetRowHeightMin(int twips) {
  rowHeightMin_ = twips;
  if (defaultRowHeight_ < twips) SetRowHeight(-1, twips);
  for (int r = 0; r < Rows(); ++r)
    if (RowHeight(r) < twips) setRowHeight(r, Pixels(twips));
}

int FlexGrid::CellAlignment() const {
  return row_ < 0 ? flexAlignGeneral : CodeOfAlignment(cells_->Attributes(row_, col_).alignment);
}
void FlexGrid::SetCellAlignment(int code) {
  if (row_ >= 0) cells_->SetAlignment(row_, col_, AlignmentOfCode(code));
}
int64_t FlexGrid::CellBackColor() const { return row_ < 0 ? -1 : cells_->Attributes(row_, col_).backColor; }
void FlexGrid::SetCellBackColor(int64_t oleColor) {
  if (row_ >= 0) cells_->SetBackColor(row_, col_, oleColor);
}
int64_t FlexGrid::CellForeColor() const { return row_ < 0 ? -1 : cells_->Attributes(row_, col_).foreColor; }
void FlexGrid::SetCellForeColor(int64_t oleColor) {
  if (row_ >= 0) cells_->SetForeColor(row_, col_, oleColor);
}
void FlexGrid::SetCellPicture(const QPixmap& picture) {
  if (row_ >= 0) cells_->SetPicture(row_, col_, picture);
}

void FlexGrid::AddItem(const QString& item, int index) {
  const int row = index < 0 ? Rows() : index;
  cells_->InsertRow(row);
  setRowHeight(row, Pixels(defaultRowHeight_));
  const QStringList parts = item.split(QLatin1Char('\t'));
  for (int c = 0; c < std::min<int>(parts.size(), Cols()); ++c) cells_->SetText(row, c, parts[c]);
  // The current cell stays on its row, which moved down when the new row came before it.
  if (row_ < 0) KeepCurrentInside();
  else Place(row <= row_ ? row_ + 1 : row_, col_);
}

void FlexGrid::RemoveItem(int index) {
  const int row = row_, col = col_;
  moving_ = true;  // the view's own move of its current index is no user move
  cells_->RemoveRow(index);
  moving_ = false;
  if (Rows() == 0) return Place(-1, -1);
  Place(index < row ? row - 1 : std::min(row, Rows() - 1), std::max(col, 0));
}

QRect FlexGrid::CurrentRect() const {
  if (row_ < 0 || col_ < 0) return {};
  // Whole sections, grid line included, from the client area's corner inside the border.
  return QRect(columnViewportPosition(col_), rowViewportPosition(row_), columnWidth(col_), rowHeight(row_));
}

int FlexGrid::CellLeft() const { return CurrentRect().left() * kTwipsPerPixel; }
int FlexGrid::CellTop() const { return CurrentRect().top() * kTwipsPerPixel; }
int FlexGrid::CellWidth() const { return CurrentRect().width() * kTwipsPerPixel; }
int FlexGrid::CellHeight() const { return CurrentRect().height() * kTwipsPerPixel; }

void FlexGrid::TrackMouse(const QPoint& pos) {
  const QModelIndex at = indexAt(pos);
  mouseRow_ = at.isValid() ? at.row() : -1;
  mouseCol_ = at.isValid() ? at.column() : -1;
}

int FlexGrid::BorderAt(const QPoint& pos) const {
  if (FixedRows() < 1 || isRowHidden(0)) return -1;
  const int top = rowViewportPosition(0);
  if (pos.y() < top || pos.y() >= top + rowHeight(0)) return -1;
  // The border nearest the pointer, within a few pixels; a hidden column has none of its own.
  constexpr int kGrip = 3;
  for (int c = Cols() - 1; c >= 0; --c) {
    if (isColumnHidden(c) || columnWidth(c) <= 0) continue;
    const int right = columnViewportPosition(c) + columnWidth(c);
    if (std::abs(pos.x() - right) <= kGrip) return c;
  }
  return -1;
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  TrackMouse(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    if (const int col = BorderAt(event->position().toPoint()); col >= 0) {
      resizing_ = col;
      resizeFromX_ = event->position().toPoint().x();
      resizeFromWidth_ = columnWidth(col);
      event->accept();
      return;
    }
  }
  QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  TrackMouse(event->position().toPoint());
  if (resizing_ >= 0) {
    const int col = resizing_;
    resizing_ = -1;
    event->accept();
    emit ColWidthDragged(col);
    return;
  }
  QTableView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  TrackMouse(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
  emit DblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  TrackMouse(pos);
  if (resizing_ >= 0) {
    // A column dragged narrower than a pixel keeps one, so its border can still be caught.
    setColumnWidth(resizing_, std::max(1, resizeFromWidth_ + pos.x() - resizeFromX_));
    event->accept();
    return;
  }
  if (event->buttons() == Qt::NoButton) {
    if (BorderAt(pos) >= 0) viewport()->setCursor(Qt::SplitHCursor);
    else viewport()->unsetCursor();
  }
  QTableView::mouseMoveEvent(event);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  emit GotFocus();
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  emit Scroll();
}

}  // namespace ui
