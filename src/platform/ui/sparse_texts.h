#pragma once
// SparseTexts: the texts of a grid of cells, kept only for the cells that hold one. A sheet may
// declare a million rows and sixteen thousand columns while holding two values; it costs what
// its values cost, never rows × columns.
//
// The texts lie one after another in one UTF-8 pool and a hash finds a cell's text in it, so a
// cell costs its text and about twenty bytes, not a string object of its own. Copies share the
// pool and the hash until one of them changes; Shift moves every cell without touching either.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUtf8StringView>
#include <cstdint>
#include <vector>

namespace ui {

// The key of a cell in the hashes of the grids: row in the high half, column in the low half.
inline uint64_t CellKey(int row, int col) { return (uint64_t(uint32_t(row)) << 32) | uint32_t(col); }
inline int KeyRow(uint64_t key) { return int(key >> 32); }
inline int KeyCol(uint64_t key) { return int(uint32_t(key)); }

// Moves the entries of the rows from `row` on by `delta`: +n makes room for n rows inserted
// before `row`, -n removes the n rows from `row` on with their entries.
template <class T>
void ShiftRowKeys(QHash<uint64_t, T>& map, int row, int delta) {
  if (map.isEmpty()) return;
  const qint64 removedEnd = delta < 0 ? qint64(row) - delta : row;
  QHash<uint64_t, T> moved;
  moved.reserve(map.size());
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const int r = KeyRow(it.key()), c = KeyCol(it.key());
    if (r < row) moved.insert(it.key(), it.value());
    else if (r >= removedEnd) moved.insert(CellKey(r + delta, c), it.value());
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
  QString Text(int row, int col) const { return TextAt(Stored(row, col)); }
  // An empty text takes the cell's entry away.
  void SetText(int row, int col, QStringView text);
  void SetText(int row, int col, const QString& text) { SetText(row, col, QStringView(text)); }
  // The same from UTF-8 bytes, without a string on the way.
  void SetUtf8(int row, int col, QUtf8StringView text);
  qsizetype Count() const { return at_.size(); }
  void Reserve(qsizetype count) { at_.reserve(count); }
  void Clear();

  // Drops the texts outside rows × cols.
  void Crop(int rows, int cols);
  // Empties the cells of a block, in the time of the smaller of the block and the texts held.
  void Erase(int row, int col, int rows, int cols);
  void ShiftRows(int row, int delta);
  // Removes `count` rows from `row` on, the rows below moving up. Only the side of the removed
  // rows that holds fewer texts is re-keyed, in place (the rest moves with the origin): taking
  // the title row off a large sheet touches a row, not the sheet.
  void RemoveRows(int row, int count);
  // Every cell `rows` down and `cols` to the right (negative: up and left).
  void Shift(int rows, int cols);

  // The keys (CellKey) of the cells that hold a text, row by row and left to right in a row.
  std::vector<uint64_t> OrderedKeys() const;
  QString Text(uint64_t key) const { return Text(KeyRow(key), KeyCol(key)); }
  // Calls f(row, col, text) for every cell that holds a text, in no order.
  template <class F>
  void ForEach(F f) const {
    for (auto it = at_.cbegin(); it != at_.cend(); ++it) {
      const uint64_t key = Absolute(it.key());
      f(KeyRow(key), KeyCol(key), Decode(it.value()));
    }
  }

 private:
  // Keys are stored relative to the origin that Shift moves (wrapping arithmetic: any int row
  // and column, however far from it, keeps a key of its own).
  uint64_t Stored(int row, int col) const {
    return CellKey(int(uint32_t(row) - originRow_), int(uint32_t(col) - originCol_));
  }
  uint64_t Absolute(uint64_t stored) const {
    return CellKey(int(uint32_t(KeyRow(stored)) + originRow_), int(uint32_t(KeyCol(stored)) + originCol_));
  }
  QString TextAt(uint64_t stored) const;
  QString Decode(qsizetype at) const;
  // Bytes of the pool that a text at `at` takes, its length included.
  qsizetype Footprint(qsizetype at) const;
  void Forget(qsizetype at);
  void Put(uint64_t stored, qsizetype at);
  // Rewrites the pool with the live texts only, once dropped ones take most of it.
  void CompactIfWasteful();

  QHash<uint64_t, qsizetype> at_;  // stored key → offset of the text in pool_
  QByteArray pool_;                 // each text: its UTF-8 length (7 bits a byte, low first), then the bytes
  qsizetype garbage_ = 0;           // bytes of the pool no cell points at
  uint32_t originRow_ = 0;
  uint32_t originCol_ = 0;
};

}  // namespace ui
