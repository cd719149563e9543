#include "elements/grid/model/grid_store.h"

#include "elements/grid/model/grid_value.h"
#include "platform/automation/error.h"

namespace elements {

namespace {
const GridCell kEmptyCell;
const GridColumn kEmptyColumn;
}  // namespace

void GridStore::CheckCell(int row, int col) {
  if (!GridIndexInRange(row) || !GridIndexInRange(col)) automation::RaiseError(automation::err::SubscriptOutOfRange);
}

void GridStore::CheckColumn(int col) {
  if (!GridIndexInRange(col)) automation::RaiseError(automation::err::SubscriptOutOfRange);
}

const GridCell& GridStore::Cell(int row, int col) const {
  CheckCell(row, col);
  if (size_t(row) >= cells_.size() || size_t(col) >= cells_[row].size()) return kEmptyCell;
  return cells_[row][col];
}

GridCell& GridStore::CellRef(int row, int col) {
  CheckCell(row, col);
  if (size_t(row) >= cells_.size()) cells_.resize(row + 1);
  auto& line = cells_[row];
  if (size_t(col) >= line.size()) line.resize(col + 1);
  return line[col];
}

const GridColumn& GridStore::Column(int col) const {
  CheckColumn(col);
  return size_t(col) < columns_.size() ? columns_[col] : kEmptyColumn;
}

GridColumn& GridStore::ColumnRef(int col) {
  CheckColumn(col);
  if (size_t(col) >= columns_.size()) columns_.resize(col + 1);
  return columns_[col];
}

size_t GridStore::CellsAllocated() const {
  size_t n = 0;
  for (const auto& line : cells_) n += line.size();
  return n;
}

}  // namespace elements

namespace elements {

void UnpackIntoStore(GridStore& store, int rows, int cols, const QString& gridValue) {
  if (gridValue.isEmpty()) {
    for (int r = 1; r <= qMin(rows, kGridIndexLimit); ++r)
      for (int c = 1; c <= qMin(cols, kGridIndexLimit); ++c)
        if (!store.Cell(r, c).CellValue.isEmpty()) store.CellRef(r, c).CellValue.clear();
    return;
  }
  for (GridValueItem& item : UnpackGridValue(gridValue))
    store.CellRef(item.row, item.col).CellValue = StorableCellValue(item.value);
}

QString PackStore(const GridStore& store, int rows, int cols) {
  return PackGridValue(qMin(rows, kGridIndexLimit), qMin(cols, kGridIndexLimit),
                       [&](int r, int c) -> QString { return store.Cell(r, c).CellValue; });
}

}  // namespace elements
