#pragma once
// Which places of a recordset's view hold a row that can be seen, with counting and
// finding by position in logarithmic time (constant while no row is hidden).
//
// A view keeps the rows it was built from; rows deleted afterwards stay in it, hidden,
// until Filter or Sort builds it again. Walking, counting and positioning skip them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace data {

class VisibleRows {
public:
  // `size` places, all visible.
  void Reset(long size);
  void Append(bool visible);
  void SetHidden(long place, bool hidden);
  bool Hidden(long place) const { return hiddenCount_ > 0 && hidden_[std::size_t(place)]; }

  long Size() const { return long(hidden_.size()); }
  long VisibleCount() const { return Size() - hiddenCount_; }
  // Visible places in [0, place]; 0 for place < 0.
  long VisibleUpTo(long place) const;
  // The place of the k-th visible row (1-based); -1 when k < 1, Size() when k is past the last.
  long PlaceOfVisible(long k) const;

private:
  void Build() const;
  void Add(long place, int delta) const;

  std::vector<uint8_t> hidden_;
  long hiddenCount_ = 0;
  // A Fenwick tree of the hidden marks, made once a row is hidden.
  mutable std::vector<int32_t> tree_;
};

}  // namespace data
