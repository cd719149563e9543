#pragma once
// SparseTexts: the texts of a grid of cells, kept only for the cells that hold one. A sheet may
// declare a million rows and sixteen thousand columns while holding two values; it costs what
// its values cost, never rows × columns.

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace ui {

// The key of a cell in the hashes of the grids: row in the high half, column in the low half.
inline uint64_t CellKey(int row, int col) { return (uint64_t(uint32_t(row)) << 32) | uint32_t(col); }
inline int KeyRow(uint64_t key) { return int(key >> 32); }
inline int KeyCol(uint64_t key) { return int(uint32_t(key)); }

// Moves the entries of the rows from `row` on by `delta`: +1 makes room for a row inserted
// before `row`, -1 removes `row` with its entries.
template <class T>
void ShiftRowKeys(QHash<uint64_t, T>& map, int row, int delta) {
  QHash<uint64_t, T> moved;
  moved.reserve(map.size());
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const int r = KeyRow(it.key()), c = KeyCol(it.key());
    if (r < row) moved.insert(it.key(), it.value());
    else if (delta > 0 || r > row) moved.insert(CellKey(r + delta, c), it.value());
  }
  map = std::move(moved);
}

// Drops the entries outside rows × cols.
template <class T>
void CropKeys(QHash<uint64_t, T>& map, int rows, int cols) {
  map.removeIf([rows, cols](const auto& it) { return KeyRow(it.key()) >= rows || KeyCol(it.key()) >= cols; });
}

class SparseTexts {
 public:
  QString Text(int row, int col) const { return texts_.value(CellKey(row, col)); }
  // An empty text takes the cell's entry away.
  void SetText(int row, int col, const QString& text);
  qsizetype Count() const { return texts_.size(); }
  void Reserve(qsizetype count) { texts_.reserve(count); }
  void Clear() { texts_.clear(); }

  // Drops the texts outside rows × cols.
  void Crop(int rows, int cols) { CropKeys(texts_, rows, cols); }
  // Empties the cells of a block.
  void Erase(int row, int col, int rows, int cols);
  void ShiftRows(int row, int delta) { ShiftRowKeys(texts_, row, delta); }

  // The keys (CellKey) of the cells that hold a text, row by row and left to right in a row.
  std::vector<uint64_t> OrderedKeys() const;
  QString Text(uint64_t key) const { return texts_.value(key); }
  // Calls f(row, col, text) for every cell that holds a text, in no order.
  template <class F>
  void ForEach(F f) const {
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) f(KeyRow(it.key()), KeyCol(it.key()), it.value());
  }

 private:
  QHash<uint64_t, QString> texts_;
};

}  // namespace ui
