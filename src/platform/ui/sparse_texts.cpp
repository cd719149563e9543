/*
 * Stores cell texts as one packed byte string per row, in a hash keyed by stored row. Both text
 * setters end in Put, which splices a cell into its row and remembers the place in cursor_;
 * readers walk the row with row_bytes::Read. Stored positions are absolute ones minus an origin,
 * so moving everything changes two numbers. The operations that restructure rows keep count_ in
 * step and invalidate cursor_, since its byte offset may no longer hold. A row left without cells
 * is removed.
 */
#include "platform/ui/sparse_texts.h"

#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace ui {

namespace {

// The inverse of GetNumber: 300 becomes the bytes AC 02, the low seven bits (2C) with the top bit
// set, then 300 >> 7 = 2.
char* PutNumber(char* out, uint64_t n) {
  while (n >= 0x80) {
    *out++ = char(0x80 | (n & 0x7F));
    n >>= 7;
  }
  *out++ = char(n);
  return out;
}

qsizetype CellsIn(const QByteArray& row) {
  qsizetype cells = 0;
  for (const char *at = row.constData(), *end = at + row.size(); at < end; at = row_bytes::Read(at).next) ++cells;
  return cells;
}

}  // namespace

QString SparseTexts::Text(int row, int col) const {
  const auto it = rows_.constFind(StoredRow(row));
  if (it == rows_.cend()) return {};
  const uint32_t wanted = StoredCol(col);
  for (const char *at = it->constData(), *end = at + it->size(); at < end;) {
    const row_bytes::Cell cell = row_bytes::Read(at);
    if (cell.col == wanted) return QString::fromUtf8(cell.text, cell.length);
    // Cells ascend by stored column, so the wanted one cannot follow. The order is unsigned: with
    // the origin at 0, column -1 is stored as 4294967295 and stands last.
    if (cell.col > wanted) break;
    at = cell.next;
  }
  return {};
}

void SparseTexts::SetText(int row, int col, QStringView text) {
  if (text.isEmpty()) return Put(StoredRow(row), StoredCol(col), nullptr, 0);
  QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  QVarLengthArray<char, 256> bytes(utf8.requiredSpace(text.size()));
  const char* end = utf8.appendToBuffer(bytes.data(), text);
  Put(StoredRow(row), StoredCol(col), bytes.constData(), end - bytes.constData());
}

void SparseTexts::SetUtf8(int row, int col, QUtf8StringView text) {
  Put(StoredRow(row), StoredCol(col), text.data(), text.size());
}

void SparseTexts::SettleLastRow(uint32_t next) {
  if (!cursor_.valid || cursor_.row == next) return;
  const auto it = rows_.find(cursor_.row);
  // Up to 16 spare bytes are left alone, which saves a reallocation for little gain.
  if (it != rows_.end() && it->capacity() - it->size() > 16) it->squeeze();
}

void SparseTexts::Put(uint32_t row, uint32_t col, const char* text, qsizetype length) {
  // Emptying a cell of an absent row must stop here, or the insert below would leave a row without
  // cells.
  if (length == 0 && !rows_.contains(row)) return;
  SettleLastRow(row);
  auto it = rows_.find(row);
  if (it == rows_.end()) it = rows_.insert(row, QByteArray());
  QByteArray& bytes = *it;

  // The cell's place: its own cell, or the first one right of it. A row written left to right
  // goes on from where the last write ended.
  qsizetype at = 0;
  // The shortcut holds only right of the last written cell, since the walk cannot go back.
  if (cursor_.valid && cursor_.row == row && col > cursor_.col && cursor_.next <= bytes.size()) at = cursor_.next;
  qsizetype end = bytes.size();
  bool same = false;
  const char* data = bytes.constData();
  while (at < bytes.size()) {
    const row_bytes::Cell cell = row_bytes::Read(data + at);
    if (cell.col >= col) {
      same = cell.col == col;
      // The bytes from at to end are what the write replaces: the whole old cell, or nothing when
      // the new one goes in before a cell further right.
      end = same ? cell.next - data : at;
      break;
    }
    at = cell.next - data;
  }
  if (at == bytes.size()) end = at;

  if (length == 0) {
    if (same) {
      bytes.remove(at, end - at);
      --count_;
    }
    if (bytes.isEmpty()) {
      rows_.erase(it);
      cursor_.valid = false;
    } else {
      // After a removal, at is where the cells right of col begin, so the next write can start
      // there.
      cursor_ = {true, row, col, at};
    }
    return;
  }

  // 20 bytes suffice: a 32-bit column takes at most 5 and the length at most 10.
  char head[20];
  const qsizetype headLength = PutNumber(PutNumber(head, col), uint64_t(length)) - head;
  const qsizetype written = headLength + length, replaced = end - at;
  if (at == bytes.size()) {
    bytes.append(head, headLength).append(text, length);
  } else {
    const qsizetype tail = bytes.size() - end;
    // The row grows before the tail moves and shrinks after it, so the tail lies inside the array
    // both times. Replacing 5 bytes by 8 adds 3 first, then moves the tail right by 3.
    if (written > replaced) bytes.resize(bytes.size() + written - replaced);
    char* out = bytes.data();
    std::memmove(out + at + written, out + end, size_t(tail));
    std::memcpy(out + at, head, size_t(headLength));
    std::memcpy(out + at + headLength, text, size_t(length));
    if (written < replaced) bytes.resize(at + written + tail);
  }
  if (!same) ++count_;
  cursor_ = {true, row, col, at + written};
}

void SparseTexts::Clear() {
  rows_.clear();
  count_ = 0;
  cursor_.valid = false;
}

// Copies nothing until the first cell is dropped, then takes over the cells before it and appends
// the kept ones after it. A row that loses no cell is not written to and stays shared. Dropped
// cells are taken off count_ here, so callers must not subtract them again.
template <class Keep>
bool SparseTexts::Filter(QByteArray& row, Keep keep) {
  const char* data = row.constData();
  QByteArray kept;
  bool dropped = false;
  for (const char *at = data, *end = data + row.size(); at < end;) {
    const row_bytes::Cell cell = row_bytes::Read(at);
    if (keep(int(cell.col + originCol_))) {
      if (dropped) kept.append(at, cell.next - at);
    } else {
      if (!dropped) kept.append(data, at - data);
      dropped = true;
      --count_;
    }
    at = cell.next;
  }
  if (dropped) row = std::move(kept);
  return !row.isEmpty();
}

void SparseTexts::Crop(int rows, int cols) {
  const auto outside = [&](uint32_t row, const QByteArray& bytes) {
    if (int(row + originRow_) >= rows) return true;
    for (const char *at = bytes.constData(), *end = at + bytes.size(); at < end;) {
      const row_bytes::Cell cell = row_bytes::Read(at);
      if (int(cell.col + originCol_) >= cols) return true;
      at = cell.next;
    }
    return false;
  };
  // Nothing is touched (nor a shared row copied) when every text is inside.
  bool any = false;
  for (auto it = rows_.cbegin(); it != rows_.cend() && !any; ++it) any = outside(it.key(), it.value());
  if (!any) return;
  cursor_.valid = false;
  rows_.removeIf([&](const auto& it) {
    if (!outside(it.key(), it.value())) return false;
    // The row goes as a whole, so its cells are counted off here instead of in Filter.
    if (int(it.key() + originRow_) >= rows) {
      count_ -= CellsIn(it.value());
      return true;
    }
    return !Filter(it.value(), [cols](int c) { return c < cols; });
  });
}

void SparseTexts::Erase(int row, int col, int rows, int cols) {
  if (rows <= 0 || cols <= 0 || rows_.isEmpty()) return;
  cursor_.valid = false;
  // The difference is taken in 64 bits because col + cols could overflow an int.
  const auto keep = [col, cols](int c) { return c < col || qint64(c) - col >= cols; };
  // Looks up each row of the block, or visits each stored row, whichever is fewer: 3 rows of a
  // large sheet take 3 lookups, and a million-row block over two stored rows takes two visits.
  if (rows <= rows_.size()) {
    for (qint64 r = row; r < qint64(row) + rows; ++r) {
      const auto it = rows_.find(StoredRow(int(r)));
      if (it != rows_.end() && !Filter(*it, keep)) rows_.erase(it);
    }
    return;
  }
  rows_.removeIf([&](const auto& it) {
    const int r = int(it.key() + originRow_);
    if (r < row || qint64(r) - row >= rows) return false;
    return !Filter(it.value(), keep);
  });
}

// Counts the stored rows on both sides of from and re-keys the smaller side. Say row 1 was just
// removed from rows 0 to 999 with the origin at 0: row 0 is taken out, the origin drops to -1 so
// that old row 2 reads as 1, and row 0 goes back under key 1, which the removal freed.
void SparseTexts::MoveRowsFrom(int from, int delta) {
  qsizetype above = 0;
  for (auto key = rows_.keyBegin(); key != rows_.keyEnd(); ++key)
    if (int(*key + originRow_) < from) ++above;
  const qsizetype below = rows_.size() - above;
  if (below == 0 || delta == 0) return;
  cursor_.valid = false;
  // The side that moves is taken out and put back under its new keys; the two sides never meet.
  const bool moveAbove = above < below;
  std::vector<std::pair<int, QByteArray>> moving;
  moving.reserve(size_t(moveAbove ? above : below));
  if (moveAbove ? above : below)
    rows_.removeIf([&](const auto& it) {
      const int r = int(it.key() + originRow_);
      if ((r < from) != moveAbove) return false;
      // The absolute row is kept, not the key, because the key depends on an origin that may shift
      // before the row goes back.
      moving.emplace_back(r, std::move(it.value()));
      return true;
    });
  if (moveAbove) Shift(delta, 0);  // every row moves; the rows above go back where they were
  for (auto& [r, bytes] : moving) rows_.insert(StoredRow(moveAbove ? r : int(qint64(r) + delta)), std::move(bytes));
}

void SparseTexts::ShiftRows(int row, int delta) {
  if (delta < 0) return RemoveRows(row, -delta);
  MoveRowsFrom(row, delta);
}

// The removal must come before the move, since rows that move may take over the freed keys.
void SparseTexts::RemoveRows(int row, int count) {
  if (count <= 0 || rows_.isEmpty()) return;
  const qint64 end = qint64(row) + count;
  cursor_.valid = false;
  const auto removed = [&](int r) { return r >= row && r < end; };
  if (count <= rows_.size()) {
    for (qint64 r = row; r < end; ++r) {
      const auto found = rows_.constFind(StoredRow(int(r)));
      if (found == rows_.cend()) continue;
      count_ -= CellsIn(*found);
      rows_.remove(StoredRow(int(r)));
    }
  } else if (std::any_of(rows_.keyBegin(), rows_.keyEnd(), [&](uint32_t key) { return removed(int(key + originRow_)); })) {
    // Reached only when a stored row is in the range, so a hash shared with a copy is not detached
    // for nothing.
    rows_.removeIf([&](const auto& it) {
      if (!removed(int(it.key() + originRow_))) return false;
      count_ -= CellsIn(it.value());
      return true;
    });
  }
  // Past INT_MAX there is no row below left to move.
  if (end <= INT_MAX) MoveRowsFrom(int(end), -count);
}

// An absolute position is the stored one plus the origin: after Shift(2, 0) from origin 0, the row
// under key 5 reads as row 7. The unsigned sums wrap, so negative shifts work the same way.
void SparseTexts::Shift(int rows, int cols) {
  originRow_ += uint32_t(rows);
  originCol_ += uint32_t(cols);
  cursor_.valid = false;
}

std::vector<uint64_t> SparseTexts::OrderedKeys() const {
  std::vector<uint64_t> keys;
  keys.reserve(size_t(count_));
  for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
    const int row = int(it.key() + originRow_);
    for (const char *at = it->constData(), *end = at + it->size(); at < end;) {
      const row_bytes::Cell cell = row_bytes::Read(at);
      keys.push_back(CellKey(row, int(cell.col + originCol_)));
      at = cell.next;
    }
  }
  // Keys of negative rows or columns sort by their signed values.
  std::sort(keys.begin(), keys.end(), [](uint64_t a, uint64_t b) {
    // Sorting is needed in any case, as the hash yields its rows in no fixed order.
    return std::pair(KeyRow(a), KeyCol(a)) < std::pair(KeyRow(b), KeyCol(b));
  });
  return keys;
}

}  // namespace ui
