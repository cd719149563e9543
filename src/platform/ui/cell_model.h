#pragma once
// CellModel: the cells of the grid faces (FlexGrid, SpreadGrid) as one Qt table model.
//
// Texts and the other attributes (alignment, colours, a picture) are kept only for the cells
// that have them, so a grid's size costs nothing by itself: a sheet of a million rows holding
// two values keeps two texts.
// Colours are OLE colours (&HBBGGRR); a colour of -1 means "none set".

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/sparse_texts.h"

namespace ui {

// Qt colour of an OLE colour &HBBGGRR (system colours, top bit set, read as button text black).
QColor ColorFromOle(int64_t oleColor);

// The part of a cell's text a grid shows and lays out: its first kShownChars characters, more
// than the widest cell on a screen holds. A long text (a spreadsheet cell holds 32,767
// characters) is then never measured or elided whole on each paint; the cell keeps it all.
constexpr qsizetype kShownChars = 2048;
inline QString ShownPart(QString text) {
  if (text.size() > kShownChars) text.truncate(kShownChars);
  return text;
}

struct CellAttributes {
  Qt::Alignment alignment;  // empty: general (numbers right, text left)
  int64_t backColor = -1;
  int64_t foreColor = -1;
  QPixmap picture;
};

class CellModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CellModel(QObject* parent = nullptr);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // Changing the size keeps the texts of the cells that stay.
  void SetSize(int rows, int cols);

  // A new size and every text at once (row-major, rows * cols of them), in one model reset;
  // attributes are dropped. For filling large grids without a signal per cell.
  void ResetTexts(int rows, int cols, const std::vector<QString>& texts);
  // The same with only the texts that exist; those outside rows × cols are dropped.
  void ResetTexts(int rows, int cols, SparseTexts texts);

  // Rows from 1 on read from `source` when a text is asked for, so a grid bound to a large
  // record set keeps no copy of it; row 0 keeps the texts given. A text set on such a row
  // covers the source's. Any other reset of the texts ends it.
  using TextSource = std::function<QString(int row, int col)>;
  void ResetSource(int rows, int cols, std::vector<QString> firstRow, TextSource source);

  QString Text(int row, int col) const;
  void SetText(int row, int col, const QString& text);
  // The last row and column holding a text at or after row 1 and column 1; 0 when none.
  int LastDataRow() const;
  int LastDataCol() const;
  // Calls f(row, col, text) for every cell that holds a text, in no order, without visiting the
  // empty cells of a grid that keeps its own texts.
  template <class F>
  void ForEachText(F f) const;

  // A copy of the cell's attributes (defaults when it has none).
  CellAttributes Attributes(int row, int col) const;
  void SetAlignment(int row, int col, Qt::Alignment alignment);
  void SetBackColor(int row, int col, int64_t oleColor);
  void SetForeColor(int row, int col, int64_t oleColor);
  void SetPicture(int row, int col, const QPixmap& picture);
  // Every cell's attributes dropped (texts stay).
  void ClearAttributes();

  // Inserts an empty row before `row` (row == Rows() appends); removes one row.
  void InsertRow(int row);
  void RemoveRow(int row) { RemoveRows(row, 1); }
  // Removes `count` rows from `row` on (as far as the grid reaches) in one go.
  void RemoveRows(int row, int count);

  // Fixed rows and columns are drawn in the fixed colour unless a cell has its own.
  void SetFixed(int rows, int cols);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }

  // QAbstractTableModel
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  CellAttributes& Edit(int row, int col);
  void Changed(int row, int col);
  bool Inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
  // Re-keys the attributes and covering texts of the rows from `row` on by `delta` (insert +n,
  // remove -n).
  void ShiftRowAttributes(int row, int delta);

  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  // Every row's texts but the source's rows, which have no own texts but those they were given.
  void Materialize();

  SparseTexts texts_;  // row 0 alone while a source gives the other rows
  TextSource source_;
  QHash<uint64_t, QString> covered_;  // texts set on the source's rows, an empty one too
  QHash<uint64_t, CellAttributes> attributes_;
};

template <class F>
void CellModel::ForEachText(F f) const {
  texts_.ForEach(f);
  if (!source_) return;
  for (int r = 1; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c)
      if (const QString text = Text(r, c); !text.isEmpty()) f(r, c, text);
}

}  // namespace ui
