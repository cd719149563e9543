/*
 * Keeps the second header row's texts and the joined cells of a sheet, and paints a column header
 * of one or two rows from them. DrawnCell decides which block of cells a header position belongs
 * to, SpanRect turns the block into pixels, and paintEvent goes over the visible positions and
 * paints each block once. Columns count from 1 here and Qt's sections from 0, hence the shifts by
 * one. With another kind of model, or a plain header, painting is left to Qt.
 */
#include "platform/ui/spread_header.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <set>

#include "platform/ui/spread_sheet.h"

namespace ui {

namespace {

// Spans that only touch do not overlap: columns 1 to 2 and a span starting at column 3 fail the
// test 3 < 1 + 2.
bool Overlap(const SpreadSpan& a, const SpreadSpan& b) {
  return a.col < b.col + b.cols && b.col < a.col + a.cols && a.row < b.row + b.rows && b.row < a.row + a.rows;
}

}  // namespace

void SpreadHeaderCells::SetSecondText(int col, const QString& text) {
  if (text.isEmpty()) second_.remove(col);
  else second_.insert(col, text);
}

void SpreadHeaderCells::AddSpan(const SpreadSpan& span, bool header) {
  auto& spans = header ? headerSpans_ : dataSpans_;
  // Dropping the overlapped spans first keeps a cell in at most one span of its kind, so SpanAt
  // may stop at its first hit. A span of one cell is not stored, so adding one just undoes the
  // join it falls in.
  std::erase_if(spans, [&](const SpreadSpan& old) { return Overlap(old, span); });
  if (span.cols > 1 || span.rows > 1) spans.push_back(span);
}

bool SpreadHeaderCells::RemoveSpan(int col, int row, bool header) {
  auto& spans = header ? headerSpans_ : dataSpans_;
  // Only the anchor, the top left cell, matches; another cell of the span removes nothing.
  return std::erase_if(spans, [&](const SpreadSpan& s) { return s.col == col && s.row == row; }) > 0;
}

std::optional<SpreadSpan> SpreadHeaderCells::SpanAt(int col, int row, bool header) const {
  for (const SpreadSpan& span : header ? headerSpans_ : dataSpans_)
    if (span.Covers(col, row)) return span;
  return std::nullopt;
}

SpreadSpan SpreadHeaderCells::DrawnCell(int col, int headerRow) const {
  if (auto span = SpanAt(col, headerRow, true)) {
    // A span may be stored with two rows while the header has one; the copy is cut to the rows
    // there are and the stored span stays as it was.
    span->rows = std::min(span->rows, rows_ - span->row);
    return *span;
  }
  // Both header rows of such a column give the same block, so column 3 answers {3, 0, 1, 2} for
  // row 0 and row 1. A span in either row rules this out, as the tall cell would cover it.
  if (rows_ == 2 && second_.value(col).isEmpty() && !SpanAt(col, 0, true) && !SpanAt(col, 1, true))
    return {col, 0, 1, 2};
  return {col, headerRow, 1, 1};
}

SpreadHeaderView::SpreadHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // A header view built by hand is not clickable by default, unlike the one QTableView makes for
  // itself.
  setSectionsClickable(true);
  setHighlightSections(true);
}

// A changed text or span may reach beyond the sections Qt repaints for it.
void SpreadHeaderView::setModel(QAbstractItemModel* model) {
  // The repaint connection has the viewport as its receiver, so it can be cut here without
  // touching the connections QHeaderView makes to itself.
  if (this->model()) QObject::disconnect(this->model(), nullptr, viewport(), nullptr);
  QHeaderView::setModel(model);
  if (model) connect(model, &QAbstractItemModel::headerDataChanged, viewport(), [this] { viewport()->update(); });
}

const SheetModel* SpreadHeaderView::Sheet() const { return qobject_cast<const SheetModel*>(model()); }

QSize SpreadHeaderView::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  // Qt's hint is the height of one row.
  if (const SheetModel* sheet = Sheet()) size.setHeight(size.height() * sheet->Header().Rows());
  return size;
}

QRect SpreadHeaderView::CellRect(int col, int headerRow) const {
  const SheetModel* sheet = Sheet();
  return sheet ? SpanRect(sheet->Header().DrawnCell(col, headerRow)) : QRect();
}

QRect SpreadHeaderView::SpanRect(const SpreadSpan& cell) const {
  const SheetModel* sheet = Sheet();
  if (!sheet) return {};
  int left = -1, right = -1;
  for (int c = cell.col; c < cell.col + cell.cols && c <= count(); ++c) {
    // Hidden columns add nothing, and the block runs from its first visible column to its last.
    // With columns 2 to 4 at x 100, widths 50 and 70 and column 3 hidden, it covers 100 to 220.
    if (isSectionHidden(c - 1) || sectionSize(c - 1) == 0) continue;
    const int x = sectionViewportPosition(c - 1);
    if (left < 0) left = x;
    right = x + sectionSize(c - 1);
  }
  if (left < 0) return {};
  const int rowHeight = height() / sheet->Header().Rows();
  return QRect(left, cell.row * rowHeight, right - left, cell.rows * rowHeight);
}

void SpreadHeaderView::paintEvent(QPaintEvent* event) {
  const SheetModel* sheet = Sheet();
  if (!sheet || sheet->Header().Plain()) return QHeaderView::paintEvent(event);
  QPainter painter(viewport());
  // No section at the left edge gives -1, which becomes column 1; at the right edge it means the
  // area reaches past the last column.
  const int first = std::max(logicalIndexAt(event->rect().left()), 0) + 1;
  int last = logicalIndexAt(event->rect().right());
  last = last < 0 ? count() : last + 1;
  std::set<std::pair<int, int>> drawn;  // anchors (column, header row) already painted
  for (int row = 0; row < sheet->Header().Rows(); ++row) {
    for (int col = first; col <= last; ++col) {
      const SpreadSpan cell = sheet->Header().DrawnCell(col, row);
      // A block is met once for every column and row it covers, but is painted whole the first
      // time, even if it starts left of the repainted area.
      if (!drawn.insert({cell.col, cell.row}).second) continue;
      const QRect rect = SpanRect(cell);
      if (rect.isEmpty()) continue;
      QStyleOptionHeader option;
      initStyleOption(&option);
      option.rect = rect;
      option.section = cell.col - 1;
      // The top row's text comes through the model, so a column without a title still shows its
      // letters.
      option.text = cell.row == 0 ? model()->headerData(cell.col - 1, Qt::Horizontal).toString()
                                  : sheet->Header().SecondText(cell.col);
      option.textAlignment = defaultAlignment();
      option.position = QStyleOptionHeader::Middle;
      style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
  }
  const int end = length() - offset();  // the empty band right of the last column
  if (end < viewport()->width()) {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(end, 0, viewport()->width() - end, viewport()->height());
    option.section = count();
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
  }
}

}  // namespace ui
