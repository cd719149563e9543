#include "platform/ui/sparse_texts.h"

#include <QStringEncoder>
#include <cstring>
#include <algorithm>

namespace ui {

namespace {

// Writes a length in 7-bit groups, low first, the top bit saying another follows.
char* PutLength(char* out, qsizetype length) {
  auto n = quint64(length);
  while (n >= 0x80) {
    *out++ = char(0x80 | (n & 0x7F));
    n >>= 7;
  }
  *out++ = char(n);
  return out;
}

qsizetype GetLength(const char* in, int& used) {
  quint64 n = 0;
  used = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = uchar(in[used++]);
    n |= quint64(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return qsizetype(n);
  }
}

constexpr int kMaxLengthBytes = 10;

}  // namespace

QString SparseTexts::Decode(qsizetype at) const {
  int used = 0;
  const char* bytes = pool_.constData() + at;
  const qsizetype length = GetLength(bytes, used);
  return QString::fromUtf8(bytes + used, length);
}

qsizetype SparseTexts::Footprint(qsizetype at) const {
  int used = 0;
  const qsizetype length = GetLength(pool_.constData() + at, used);
  return used + length;
}

QString SparseTexts::TextAt(uint64_t stored) const {
  const auto it = at_.constFind(stored);
  return it == at_.cend() ? QString() : Decode(*it);
}

void SparseTexts::Forget(qsizetype at) { garbage_ += Footprint(at); }

void SparseTexts::Put(uint64_t stored, qsizetype at) {
  if (const auto it = at_.constFind(stored); it != at_.cend()) Forget(*it);
  at_.insert(stored, at);
}

void SparseTexts::SetText(int row, int col, QStringView text) {
  const uint64_t stored = Stored(row, col);
  if (text.isEmpty()) {
    if (const auto it = at_.constFind(stored); it != at_.cend()) {
      Forget(*it);
      at_.remove(stored);
      CompactIfWasteful();
    }
    return;
  }
  QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  const qsizetype at = pool_.size();
  const qsizetype most = utf8.requiredSpace(text.size());
  pool_.resize(at + kMaxLengthBytes + most);
  // The bytes go in after room for the longest length, then move up behind the real one.
  char* start = pool_.data() + at;
  char* end = utf8.appendToBuffer(start + kMaxLengthBytes, text);
  const qsizetype length = end - (start + kMaxLengthBytes);
  char* body = PutLength(start, length);
  std::memmove(body, start + kMaxLengthBytes, size_t(length));
  pool_.resize(body - pool_.constData() + length);
  Put(stored, at);
  CompactIfWasteful();
}

void SparseTexts::SetUtf8(int row, int col, QUtf8StringView text) {
  const uint64_t stored = Stored(row, col);
  if (text.isEmpty()) {
    SetText(row, col, QStringView());
    return;
  }
  const qsizetype at = pool_.size();
  char length[kMaxLengthBytes];
  pool_.append(length, PutLength(length, text.size()) - length);
  pool_.append(text.data(), text.size());
  Put(stored, at);
  CompactIfWasteful();
}

void SparseTexts::Clear() {
  at_.clear();
  pool_.clear();
  garbage_ = 0;
}

void SparseTexts::CompactIfWasteful() {
  if (garbage_ < 4096 || garbage_ * 2 < pool_.size()) return;
  QByteArray pool;
  pool.reserve(pool_.size() - garbage_);
  for (auto it = at_.begin(); it != at_.end(); ++it) {
    const qsizetype footprint = Footprint(*it);
    const qsizetype at = pool.size();
    pool.append(pool_.constData() + *it, footprint);
    *it = at;
  }
  pool_ = std::move(pool);
  garbage_ = 0;
}

void SparseTexts::Crop(int rows, int cols) {
  const auto outside = [&](uint64_t stored) {
    const uint64_t key = Absolute(stored);
    return KeyRow(key) >= rows || KeyCol(key) >= cols;
  };
  // Nothing is touched (nor a shared hash copied) when every text is inside.
  if (std::none_of(at_.keyBegin(), at_.keyEnd(), outside)) return;
  at_.removeIf([&](const auto& it) {
    if (!outside(it.key())) return false;
    Forget(it.value());
    return true;
  });
  CompactIfWasteful();
}

void SparseTexts::Erase(int row, int col, int rows, int cols) {
  if (rows <= 0 || cols <= 0) return;
  if (qint64(rows) * cols <= at_.size()) {
    for (qint64 r = row; r < qint64(row) + rows; ++r)
      for (qint64 c = col; c < qint64(col) + cols; ++c) SetText(int(r), int(c), QStringView());
    return;
  }
  at_.removeIf([&](const auto& it) {
    const uint64_t key = Absolute(it.key());
    const qint64 r = KeyRow(key), c = KeyCol(key);
    if (r < row || r - row >= rows || c < col || c - col >= cols) return false;
    Forget(it.value());
    return true;
  });
  CompactIfWasteful();
}

void SparseTexts::ShiftRows(int row, int delta) {
  if (delta < 0) return RemoveRows(row, -delta);
  // The rows before `row` keep their keys.
  ShiftRowKeys(at_, int(uint32_t(row) - originRow_), delta);
  CompactIfWasteful();
}

void SparseTexts::RemoveRows(int row, int count) {
  if (count <= 0) return;
  const qint64 end = qint64(row) + count;
  qsizetype above = 0, below = 0;
  for (auto it = at_.cbegin(); it != at_.cend(); ++it) {
    const int r = KeyRow(Absolute(it.key()));
    if (r < row) ++above;
    else if (r >= end) ++below;
  }
  // The hash is touched (a shared one copied) only where something changes.
  if (above + below < at_.size())
    at_.removeIf([&](const auto& it) {
      const int r = KeyRow(Absolute(it.key()));
      if (r < row || r >= end) return false;
      Forget(it.value());
      return true;
    });
  // The side that moves is taken out and put back under its new keys; the two sides never meet.
  const bool moveAbove = above < below;
  std::vector<std::pair<uint64_t, qsizetype>> moving;
  moving.reserve(size_t(moveAbove ? above : below));
  if (moveAbove ? above : below)
    at_.removeIf([&](const auto& it) {
      const uint64_t key = Absolute(it.key());
      if (moveAbove ? KeyRow(key) >= row : KeyRow(key) < end) return false;
      moving.emplace_back(key, it.value());
      return true;
    });
  if (moveAbove) Shift(-count, 0);  // every cell up; the rows above go back where they were
  for (const auto& [key, at] : moving)
    at_.insert(Stored(moveAbove ? KeyRow(key) : int(KeyRow(key) - count), KeyCol(key)), at);
  CompactIfWasteful();
}

void SparseTexts::Shift(int rows, int cols) {
  originRow_ += uint32_t(rows);
  originCol_ += uint32_t(cols);
}

std::vector<uint64_t> SparseTexts::OrderedKeys() const {
  std::vector<uint64_t> keys;
  keys.reserve(size_t(at_.size()));
  for (auto it = at_.cbegin(); it != at_.cend(); ++it) keys.push_back(Absolute(it.key()));
  // Keys of negative rows or columns sort by their signed values.
  std::sort(keys.begin(), keys.end(), [](uint64_t a, uint64_t b) {
    return std::pair(KeyRow(a), KeyCol(a)) < std::pair(KeyRow(b), KeyCol(b));
  });
  return keys;
}

}  // namespace ui
