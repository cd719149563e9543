#include "platform/ui/merged_ranges.h"

#include <QHash>
#include <algorithm>

#include "platform/ui/sparse_texts.h"

namespace ui {

namespace {

// How many blocks cover a column on the row the sweep is on. Only the columns where a block
// begins or ends after matter, so the count runs over those edges: a Fenwick tree of the
// changes at each edge, a block added or taken away and a column counted in log time.
class ColumnCover {
 public:
  explicit ColumnCover(std::vector<int64_t> edges) : edges_(std::move(edges)), tree_(edges_.size() + 1, 0) {}
  void Add(const CellBlock& b, int delta) {
    Change(Index(b.col), delta);
    Change(Index(int64_t(b.col) + b.cols), -delta);
  }
  int At(int col) const {
    // The changes at the edges up to col.
    const auto upto = size_t(std::upper_bound(edges_.begin(), edges_.end(), int64_t(col)) - edges_.begin());
    int sum = 0;
    for (size_t i = upto; i > 0; i &= i - 1) sum += tree_[i];
    return sum;
  }

 private:
  size_t Index(int64_t edge) const { return size_t(std::lower_bound(edges_.begin(), edges_.end(), edge) - edges_.begin()); }
  void Change(size_t index, int delta) {
    for (size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }
  std::vector<int64_t> edges_;
  std::vector<int> tree_;
};

int64_t LastRow(const CellBlock& b) { return int64_t(b.row) + b.rows - 1; }

}  // namespace

std::vector<uint64_t> HiddenByBlocks(const std::vector<uint64_t>& orderedKeys, std::vector<CellBlock> blocks) {
  std::vector<uint64_t> hidden;
  blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                              [](const CellBlock& b) { return b.rows <= 0 || b.cols <= 0 || (b.rows == 1 && b.cols == 1); }),
               blocks.end());
  if (blocks.empty()) return hidden;
  QHash<uint64_t, int> topLefts;
  std::vector<int64_t> edges;
  for (const CellBlock& b : blocks) {
    ++topLefts[CellKey(b.row, b.col)];
    edges.push_back(b.col);
    edges.push_back(int64_t(b.col) + b.cols);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  ColumnCover cover(std::move(edges));

  std::vector<const CellBlock*> starts, ends;
  for (const CellBlock& b : blocks) starts.push_back(&b);
  ends = starts;
  std::sort(starts.begin(), starts.end(), [](auto a, auto b) { return a->row < b->row; });
  std::sort(ends.begin(), ends.end(), [](auto a, auto b) { return LastRow(*a) < LastRow(*b); });
  size_t started = 0, ended = 0;
  for (const uint64_t key : orderedKeys) {
    const int row = KeyRow(key), col = KeyCol(key);
    for (; started < starts.size() && starts[started]->row <= row; ++started) cover.Add(*starts[started], +1);
    for (; ended < ends.size() && LastRow(*ends[ended]) < row; ++ended) cover.Add(*ends[ended], -1);
    if (cover.At(col) > topLefts.value(key)) hidden.push_back(key);
  }
  return hidden;
}

}  // namespace ui
