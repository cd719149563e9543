#pragma once
// SparseTexts: the texts of a grid of cells, kept only for the cells that hold one. A sheet may
// declare a million rows and sixteen thousand columns while holding two values; it costs what
// its values cost, never rows × columns.
//
// Each row that holds a text is one byte string: its cells left to right, each its column, its
// UTF-8 length and its bytes. A cell of a filled sheet costs its text and two or three bytes,
// a row some eighty; a cell is found by a walk along its row. Copies share the rows until one
// of them changes; Shift moves every cell without touching them.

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

namespace row_bytes {

// A number in 7-bit groups, low first, the top bit saying another follows.
inline const char* GetNumber(const char* in, uint64_t& n) {
  n = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = uchar(*in++);
    n |= uint64_t(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return in;
  }
}

// One cell of a row's bytes: its stored column and its text, and where the next cell begins.
struct Cell {
  uint32_t col = 0;
  const char* text = nullptr;
  qsizetype length = 0;
  const char* next = nullptr;
};

inline Cell Read(const char* at) {
  Cell cell;
  uint64_t n = 0;
  at = GetNumber(at, n);
  cell.col = uint32_t(n);
  at = GetNumber(at, n);
  cell.text = at;
  cell.length = qsizetype(n);
  cell.next = at + n;
  return cell;
}

}  // namespace row_bytes

class SparseTexts {
 public:
  QString Text(int row, int col) const;
  // An empty text takes the cell's entry away.
  void SetText(int row, int col, QStringView text);
  void SetText(int row, int col, const QString& text) { SetText(row, col, QStringView(text)); }
  // The same from UTF-8 bytes, without a string on the way.
  void SetUtf8(int row, int col, QUtf8StringView text);
  qsizetype Count() const { return count_; }
  void Clear();

  // Drops the texts outside rows × cols.
  void Crop(int rows, int cols);
  // Empties the cells of a block, in the time of the smaller of the block and the texts held.
  void Erase(int row, int col, int rows, int cols);
  void ShiftRows(int row, int delta);
  // Removes `count` rows from `row` on, the rows below moving up. Only the side of the removed
  // rows that holds fewer rows is re-keyed (the rest moves with the origin): taking the title
  // row off a large sheet touches a row, not the sheet.
  void RemoveRows(int row, int count);
  // Every cell `rows` down and `cols` to the right (negative: up and left).
  void Shift(int rows, int cols);

  // The keys (CellKey) of the cells that hold a text, row by row and left to right in a row.
  std::vector<uint64_t> OrderedKeys() const;
  QString Text(uint64_t key) const { return Text(KeyRow(key), KeyCol(key)); }
  // Calls f(row, col, text) for every cell that holds a text, in no order.
  template <class F>
  void ForEach(F f) const {
    ForEachUtf8([&f](int row, int col, const char* text, qsizetype length) {
      f(row, col, QString::fromUtf8(text, length));
    });
  }
  // The same with the text's UTF-8 bytes, without a string made of them.
  template <class F>
  void ForEachUtf8(F f) const {
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
      const int row = int(it.key() + originRow_);
      const char* at = it.value().constData();
      for (const char* end = at + it.value().size(); at < end;) {
        const row_bytes::Cell cell = row_bytes::Read(at);
        f(row, int(cell.col + originCol_), cell.text, cell.length);
        at = cell.next;
      }
    }
  }

 private:
  // Rows and columns are stored relative to the origin that Shift moves (wrapping arithmetic:
  // any int row and column, however far from it, keeps a place of its own).
  uint32_t StoredRow(int row) const { return uint32_t(row) - originRow_; }
  uint32_t StoredCol(int col) const { return uint32_t(col) - originCol_; }
  // Writes the UTF-8 text of a cell (none: the cell emptied) into its row.
  void Put(uint32_t row, uint32_t col, const char* text, qsizetype length);
  // Gives back the room a row grew into once the writing has moved on to another row.
  void SettleLastRow(uint32_t next);
  // Keeps the cells of a row for which keep(absolute column) holds; false when none is left.
  template <class Keep>
  bool Filter(QByteArray& row, Keep keep);
  // Moves the rows from `from` on by `delta` rows; the rows above stay. Only the side holding
  // fewer rows is re-keyed, the other moves with the origin.
  void MoveRowsFrom(int from, int delta);

  QHash<uint32_t, QByteArray> rows_;  // stored row → its cells in stored-column order
  qsizetype count_ = 0;
  uint32_t originRow_ = 0;
  uint32_t originCol_ = 0;
  // Where the last write ended, so that a row written left to right never walks it again.
  struct Cursor {
    bool valid = false;
    uint32_t row = 0, col = 0;
    qsizetype next = 0;  // the byte after that cell
  } cursor_;
};

}  // namespace ui
