#pragma once
// FlexGrid: the flex grid face of the cell model, with the members of the hierarchical flex grid
// that the scheme dialogs use. Rows and columns count from 0, fixed rows and columns included;
// geometry is in twips (15 per pixel). There is no sorting: whoever fills the grid orders it.
//
//   grid.SetCols(2); grid.SetRows(0);
//   grid.AddItem("金额\t↑升");            // a row, cells split at tabs
//   grid.SetRow(0); grid.SetCol(1);        // the current cell
//   grid.SetCellBackColor(0xDCF5F5);       // attributes act on the current cell
//
// Events are Qt signals named as the grid's events: Click, DblClick, SelChange, RowColChange,
// EnterCell, LeaveCell, GotFocus, Scroll. Setting Row or Col in code raises them as the user's
// moves do; hosts that do not want that wrap their own moves in a QSignalBlocker.

#include <QTableView>
#include <memory>

#include "platform/ui/cell_model.h"

namespace data {
class Recordset;
}

namespace ui {

class FlexGrid : public QTableView {
  Q_OBJECT

 public:
  enum SelectionModeValue { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
  enum AlignmentValue {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8, flexAlignGeneral = 9,
  };

  explicit FlexGrid(QWidget* parent = nullptr);

  CellModel& Cells() { return *cells_; }

  int Rows() const { return cells_->Rows(); }
  void SetRows(int rows);
  int Cols() const { return cells_->Cols(); }
  void SetCols(int cols);
  int FixedRows() const { return cells_->FixedRows(); }
  void SetFixedRows(int rows);
  int FixedCols() const { return cells_->FixedCols(); }
  void SetFixedCols(int cols);

  QString TextMatrix(int row, int col) const { return cells_->Text(row, col); }
  void SetTextMatrix(int row, int col, const QString& text) { cells_->SetText(row, col, text); }
  // The current cell's text.
  QString Text() const;
  void SetText(const QString& text);

  // The current cell; -1 when the grid has no rows or columns.
  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);
  // The other corner of the selection (the current cell is one corner).
  int RowSel() const { return rowSel_; }
  void SetRowSel(int row);
  int ColSel() const { return colSel_; }
  void SetColSel(int col);
  int SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(int mode);

  // Widths and heights in twips. A width of 0 hides the column; row -1 sets every row and
  // the height of rows added later.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  int RowHeightMin() const { return rowHeightMin_; }
  void SetRowHeightMin(int twips);

  // Attributes of the current cell.
  int CellAlignment() const;
  void SetCellAlignment(int code);
  int64_t CellBackColor() const;
  void SetCellBackColor(int64_t oleColor);
  int64_t CellForeColor() const;
  void SetCellForeColor(int64_t oleColor);
  void SetCellPicture(const QPixmap& picture);

  // A row from a tab-joined text, appended or inserted before `index`.
  void AddItem(const QString& item, int index = -1);
  // Removes a row; the current cell stays on the same index where it can.
  void RemoveItem(int index);

  // Binds the grid to a recordset: the first fixed row holds the field names, one row per record
  // follows, the fields start after the fixed columns. The grid shows the rows as read (it does
  // not write back); Rebind reads them again. nullptr unbinds and keeps the texts.
  void SetDataSource(std::shared_ptr<data::Recordset> recordset);
  std::shared_ptr<data::Recordset> DataSource() const { return recordset_; }
  void Rebind();

  // The cell under the mouse at the last mouse event; -1 outside the cells.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  // The column whose right border lies under `pos` (viewport pixels) within the first fixed row,
  // where a press starts dragging its width; -1 elsewhere.
  int BorderAt(const QPoint& pos) const;

  // The current cell's place, in twips from the top-left corner of the grid's client area.
  int CellLeft() const;
  int CellTop() const;
  int CellWidth() const;
  int CellHeight() const;

 signals:
  void Click();
  void DblClick();
  void SelChange();
  void RowColChange();
  void EnterCell();
  void LeaveCell();
  void GotFocus();
  void Scroll();
  // The user dragged the border of column `col` in the first fixed row to a new width.
  void ColWidthDragged(int col);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void TrackMouse(const QPoint& pos);
  void MoveTo(int row, int col);
  void ShowSelection();
  void KeepCurrentInside();
  // Makes a cell current without raising events (-1, -1: none).
  void Place(int row, int col);
  QRect CurrentRect() const;

  CellModel* cells_;
  int row_ = -1, col_ = -1, rowSel_ = -1, colSel_ = -1;
  int selectionMode_ = flexSelectionFree;
  int defaultRowHeight_ = 240;
  int rowHeightMin_ = 0;
  int mouseRow_ = -1, mouseCol_ = -1;
  bool moving_ = false;
  int resizing_ = -1, resizeFromX_ = 0, resizeFromWidth_ = 0;  // a column border being dragged
  std::shared_ptr<data::Recordset> recordset_;
};

}  // namespace ui
