#pragma once
// The cell and column stores of a grid element, addressed (Row, Col) and (Col) with indices
// 0..500. An index outside that range raises the subscript error 9 and changes nothing. Storage
// grows with use: a cell or column never written reads as empty texts and zeros.
// Cell rectangles and IDs are 32-bit, so large grids and data-table row IDs above 32767 fit.

#include <QString>
#include <cstdint>
#include <vector>

namespace elements {

struct GridCell {
  QString CellValue;  // the value GridValue packs and bills store
  QString CellText;   // what is drawn and printed, derived from CellValue at every layout
  int32_t CellID = 0; // the data-table row picked into the cell
  int32_t CellLeft = 0, CellTop = 0, CellWidth = 0, CellHeight = 0;  // twips of the grid surface
};

struct GridColumn {
  QString CellClass;  // "编辑框", "下拉框" or "金额明细"
  int16_t AlignH = 0;
  int16_t AlignV = 0;
  int16_t TextStyle = 0;
  int16_t FormatType = 0;
  QString FormatStr;
  int16_t max = 0;
  int16_t min = 0;
  double SpaceWidth = 0;  // twips of one digit box
  QString DefaultValue;   // kept for callers only
};

class GridStore {
 public:
  const GridCell& Cell(int row, int col) const;
  GridCell& CellRef(int row, int col);
  const GridColumn& Column(int col) const;
  GridColumn& ColumnRef(int col);

  // Raises error 9 unless both lie in 0..500.
  static void CheckCell(int row, int col);
  static void CheckColumn(int col);

  // Cells that hold storage (for measuring memory).
  size_t CellsAllocated() const;

 private:
  std::vector<std::vector<GridCell>> cells_;  // [row][col], rows and columns grown on write
  std::vector<GridColumn> columns_;
};

}  // namespace elements

namespace elements {
// Assignment of a GridValue text to the store: "" empties CellValue of rows 1..rows × cols
// 1..cols; otherwise every well-formed item sets its cell in order (the later item wins) and
// cells no item names keep their values. CellText is not touched.
void UnpackIntoStore(GridStore& store, int rows, int cols, const QString& gridValue);
// The store's values of rows 1..rows × cols 1..cols as GridValue ("" when none).
QString PackStore(const GridStore& store, int rows, int cols);
}  // namespace elements
