#pragma once
// CellModel: the cells of the grid faces (FlexGrid, SpreadGrid) as one Qt table model.
//
// Every cell has a text; the other attributes (alignment, colours, a picture) are kept only for
// the cells that have them, so a grid of two million cells costs little more than its texts.
// Colours are OLE colours (&HBBGGRR); a colour of -1 means "none set".

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

// Qt colour of an OLE colour &HBBGGRR (system colours, top bit set, read as button text black).
QColor ColorFromOle(int64_t oleColor);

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
  void ResetTexts(int rows, int cols, std::vector<QString> texts);

  // Rows from 1 on read from `source` when a text is asked for, so a grid bound to a large
  // record set keeps no copy of it; row 0 keeps the texts given. A text set on such a row
  // covers the source's. Any other reset of the texts ends it.
  using TextSource = std::function<QString(int row, int col)>;
  void ResetSource(int rows, int cols, std::vector<QString> firstRow, TextSource source);

  QString Text(int row, int col) const;
  void SetText(int row, int col, const QString& text);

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
  void RemoveRow(int row);

  // Fixed rows and columns are drawn in the fixed colour unless a cell has its own.
  void SetFixed(int rows, int cols);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }

  // QAbstractTableModel
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  static uint64_t Key(int row, int col) { return (uint64_t(uint32_t(row)) << 32) | uint32_t(col); }
  CellAttributes& Edit(int row, int col);
  void Changed(int row, int col);
  bool Inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
  // Re-keys the attributes of the rows from `row` on by `delta` (insert +1, remove -1).
  void ShiftAttributes(int row, int delta);

  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  // Every row's texts but the source's rows, which have no own texts but those they were given.
  void Materialize();

  std::vector<QString> texts_;  // row-major; row 0 alone while a source gives the other rows
  TextSource source_;
  QHash<uint64_t, QString> covered_;  // texts set on the source's rows
  QHash<uint64_t, CellAttributes> attributes_;
};

}  // namespace ui
