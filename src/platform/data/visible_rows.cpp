#include "platform/data/visible_rows.h"

using std::size_t;

namespace data {

void VisibleRows::Reset(long size) {
  hidden_.assign(size_t(size), 0);
  hiddenCount_ = 0;
  tree_.clear();
}

void VisibleRows::Append(bool visible) {
  hidden_.push_back(visible ? 0 : 1);
  hiddenCount_ += visible ? 0 : 1;
  tree_.clear();  // rebuilt at the next search that needs it
}

void VisibleRows::SetHidden(long place, bool hidden) {
  uint8_t& mark = hidden_[size_t(place)];
  if (mark == uint8_t(hidden)) return;
  mark = hidden ? 1 : 0;
  hiddenCount_ += hidden ? 1 : -1;
  if (!tree_.empty()) Add(place, hidden ? 1 : -1);
}

void VisibleRows::Build() const {
  const size_t n = hidden_.size();
  tree_.assign(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) {
    tree_[i] += hidden_[i - 1];
    const size_t parent = i + (i & (~i + 1));
    if (parent <= n) tree_[parent] += tree_[i];
  }
}

void VisibleRows::Add(long place, int delta) const {
  for (size_t i = size_t(place) + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

long VisibleRows::VisibleUpTo(long place) const {
  if (place < 0) return 0;
  if (place >= Size()) place = Size() - 1;
  if (hiddenCount_ == 0) return place + 1;
  if (tree_.empty()) Build();
  long hidden = 0;
  for (size_t i = size_t(place) + 1; i > 0; i -= i & (~i + 1)) hidden += tree_[i];
  return place + 1 - hidden;
}

long VisibleRows::PlaceOfVisible(long k) const {
  if (k < 1) return -1;
  if (k > VisibleCount()) return Size();
  if (hiddenCount_ == 0) return k - 1;
  if (tree_.empty()) Build();
  // Descend the tree: the largest prefix holding fewer than k visible places.
  size_t at = 0;
  long remaining = k;
  size_t step = 1;
  while (step * 2 <= hidden_.size()) step *= 2;
  for (; step > 0; step /= 2) {
    const size_t next = at + step;
    if (next > hidden_.size()) continue;
    const long visible = long(step) - tree_[next];
    if (visible < remaining) {
      at = next;
      remaining -= visible;
    }
  }
  return long(at);  // `at` places hold k - 1 visible ones; place `at` is the k-th
}

}  // namespace data
