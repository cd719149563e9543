#pragma once
// A list that grows at its end in blocks of many elements, whose elements never move: what a
// recordset keeps its rows and values in. Blocks double in size up to a cap, so a list of a few
// elements takes little and one of a hundred thousand takes a few dozen allocations, where a
// std::deque takes one per 512 bytes.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace data {

template <class T>
class BlockList {
  struct Block {
    std::unique_ptr<T[]> items;
    size_t capacity = 0;
    size_t used = 0;
  };

public:
  template <class Item, class Blocks>
  class Iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;
    Iterator(Blocks* blocks, size_t block, size_t item) : blocks_(blocks), block_(block), item_(item) {}
    Item& operator*() const { return (*blocks_)[block_].items[item_]; }
    Item* operator->() const { return &**this; }
    Iterator& operator++() {
      if (++item_ == (*blocks_)[block_].used) {
        ++block_;
        item_ = 0;
      }
      return *this;
    }
    bool operator==(const Iterator& other) const { return block_ == other.block_ && item_ == other.item_; }

  private:
    Blocks* blocks_;
    size_t block_, item_;
  };
  using iterator = Iterator<T, std::vector<Block>>;
  using const_iterator = Iterator<const T, const std::vector<Block>>;

  // A new element at the end, made from `args`.
  template <class... Args>
  T& emplace_back(Args&&... args) {
    constexpr size_t kFirst = 16, kMost = 4096;
    if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
      const size_t capacity = blocks_.empty() ? kFirst : std::min(blocks_.back().capacity * 2, kMost);
      blocks_.push_back({std::make_unique<T[]>(capacity), capacity, 0});
    }
    Block& block = blocks_.back();
    T& item = block.items[block.used++];
    if constexpr (sizeof...(Args) > 0) item = T(std::forward<Args>(args)...);
    ++size_;
    return item;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  iterator begin() { return {&blocks_, 0, 0}; }
  iterator end() { return {&blocks_, blocks_.size(), 0}; }
  const_iterator begin() const { return {&blocks_, 0, 0}; }
  const_iterator end() const { return {&blocks_, blocks_.size(), 0}; }

private:
  std::vector<Block> blocks_;
  size_t size_ = 0;
};

}  // namespace data
