#pragma once
// The column header of the spreadsheet grid: one or two header rows whose cells may be joined
// across columns (and, with two rows, down both rows), drawn by a header view of its own.

#include <QHash>
#include <QHeaderView>
#include <optional>
#include <vector>

namespace ui {

class SheetModel;

// Rows of the column header are addressed as SpreadHeader + r (r = 0 the top row, 1 the second);
// row 0 is the top header row as well.
constexpr int kSpreadHeader = -1000;

// Cells joined into one: columns col to col + cols - 1 of rows row to row + rows - 1, where a
// header row is given by its index (0 or 1) and a data row by its number.
struct SpreadSpan {
  int col = 0, row = 0, cols = 1, rows = 1;
  bool Covers(int c, int r) const { return c >= col && c < col + cols && r >= row && r < row + rows; }
  bool operator==(const SpreadSpan&) const = default;
};

// The header rows of one sheet: their number, the second row's texts (the top row's texts are
// the sheet's row 0) and the joined cells.
class SpreadHeaderCells {
 public:
  int Rows() const { return rows_; }
  void SetRows(int rows) { rows_ = rows == 2 ? 2 : 1; }
  QString SecondText(int col) const { return second_.value(col); }
  void SetSecondText(int col, const QString& text);

  // A new span replaces the spans it overlaps on the same kind of row (header or data).
  void AddSpan(const SpreadSpan& span, bool header);
  // Removes the span anchored at the cell; false when none is.
  bool RemoveSpan(int col, int row, bool header);
  std::optional<SpreadSpan> SpanAt(int col, int row, bool header) const;
  // The header cell drawn at (col, header row): a span, the one text of a column with two
  // header rows and an empty second row (both rows high), or the cell alone.
  SpreadSpan DrawnCell(int col, int headerRow) const;
  bool Plain() const { return rows_ == 1 && headerSpans_.empty(); }

 private:
  int rows_ = 1;
  QHash<int, QString> second_;
  std::vector<SpreadSpan> headerSpans_, dataSpans_;
};

// Header view of the sheet grid: the plain one-row header as Qt draws it, otherwise the header
// rows and their spans painted cell by cell. Section sizes, hiding and resizing stay Qt's.
class SpreadHeaderView : public QHeaderView {
  Q_OBJECT

 public:
  explicit SpreadHeaderView(QWidget* parent);
  void setModel(QAbstractItemModel* model) override;
  QSize sizeHint() const override;
  // Where the header cell at (col from 1, header row) is drawn, in viewport pixels; empty when
  // every column of it is hidden.
  QRect CellRect(int col, int headerRow) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const SheetModel* Sheet() const;
  // Where a header cell as DrawnCell gives it is drawn; see CellRect.
  QRect SpanRect(const SpreadSpan& cell) const;
};

}  // namespace ui
