#pragma once
// GridValue, the packed cell values of a grid element: items "Row;Col:Value" joined by "|".
// There is no escape character, so a value never holds "|": one that arrives with it is stored
// with the full-width "｜" instead (StorableCellValue). Unpacking reads the text once; pieces that
// are not well formed, or that name a row or column outside 0..500, are skipped.

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace elements {

// Rows and columns address the stores 0..500; rows and columns in use count from 1.
inline constexpr int kGridIndexLimit = 500;
constexpr bool GridIndexInRange(int index) { return index >= 0 && index <= kGridIndexLimit; }

// The value as a cell keeps it: "|" becomes "｜" so packing cannot split the cell.
QString StorableCellValue(const QString& value);

// Packs rows 1..rows and columns 1..cols, rows first, every cell (empty ones too). Empty when
// rows or cols is below 1 (the caller then keeps its old text).
QString PackGridValue(int rows, int cols, const std::function<QString(int row, int col)>& cellValue);

struct GridValueItem {
  int row = 0;
  int col = 0;
  QString value;
};
// The items of the text in order; a later item for the same cell comes later and wins when the
// caller applies them in order.
std::vector<GridValueItem> UnpackGridValue(const QString& text);

}  // namespace elements
