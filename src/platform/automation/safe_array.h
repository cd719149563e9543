#pragma once
// VB arrays: one or more dimensions, each with its own lower bound, elements are Variants.
// A Byte() array (a picture, a file's bytes) is kept as its bytes, one byte a byte: it becomes
// Variants only when a script walks or changes its elements.

#include "platform/automation/variant.h"

#include <QByteArray>
#include <memory>
#include <span>
#include <vector>

namespace automation {

struct ArrayBound {
  int32_t lower = 0;
  int32_t count = 0;  // elements in this dimension (upper = lower + count - 1)
  int32_t upper() const { return lower + count - 1; }
};

class SafeArray {
 public:
  SafeArray() = default;
  explicit SafeArray(std::vector<ArrayBound> bounds);
  // A one-dimensional array 0..n-1 holding the values (as Array(...) and Split make).
  static std::shared_ptr<SafeArray> FromValues(std::vector<Variant> values, int32_t lower = 0);
  // A one-dimensional Byte() array 0..n-1 holding the bytes as they are (however many there are).
  static std::shared_ptr<SafeArray> FromBytes(QByteArray bytes);
  // The bytes of an array made by FromBytes and not changed since; nullptr otherwise.
  const QByteArray* packedBytes() const { return packed_ ? &bytes_ : nullptr; }

  int dimensions() const { return int(bounds_.size()); }
  const std::vector<ArrayBound>& bounds() const { return bounds_; }
  int32_t lbound(int dimension = 1) const;  // 1-based dimension; raises 9
  int32_t ubound(int dimension = 1) const;
  size_t size() const { return packed_ ? size_t(bytes_.size()) : items_.size(); }

  // Element by subscripts (one per dimension); raises 9 when out of range. Reading a Byte() array
  // kept as bytes leaves it so; the reference for writing makes Variants of its elements first.
  Variant& at(std::span<const int32_t> subscripts);
  Variant at(std::span<const int32_t> subscripts) const;
  Variant& at(int32_t index) { return at(std::span<const int32_t>(&index, 1)); }
  Variant at(int32_t index) const { return at(std::span<const int32_t>(&index, 1)); }

  // All elements in storage order (first dimension fastest, as For Each visits them). A Byte()
  // array kept as bytes becomes Variants first, which raises 7 past the most elements an array
  // may have (so a script walking a picture of many megabytes is stopped, not the program).
  std::vector<Variant>& items();
  const std::vector<Variant>& items() const;

  // ReDim: new bounds; Preserve keeps the elements (only the last dimension may change, raises 9 otherwise).
  void redim(std::vector<ArrayBound> bounds, bool preserve);
  void erase();  // Erase of a fixed array: every element back to Empty

  bool fixed = false;   // declared with bounds (Dim a(3)): ReDim raises 10
  int locks = 0;        // locked while For Each walks it: ReDim/Erase raise 10

 private:
  size_t offset(std::span<const int32_t> subscripts) const;
  // Makes the bytes of a Byte() array Variants (a cache of the same values, hence const).
  void unpack() const;
  std::vector<ArrayBound> bounds_;
  mutable std::vector<Variant> items_;
  mutable QByteArray bytes_;  // the elements while packed_
  mutable bool packed_ = false;
};

}  // namespace automation
