#include "platform/automation/safe_array.h"

#include "platform/automation/error.h"

namespace automation {

namespace {
size_t ElementCount(const std::vector<ArrayBound>& bounds) {
  size_t n = 1;
  for (const ArrayBound& b : bounds) {
    if (b.count < 0) RaiseError(err::SubscriptOutOfRange);
    n *= size_t(b.count);
    // 8 M elements at most (a few hundred MB): one ReDim cannot take more than a script's memory check sees in time.
    if (n > (size_t(1) << 23)) RaiseError(err::OutOfMemory);
  }
  return bounds.empty() ? 0 : n;
}
}  // namespace

SafeArray::SafeArray(std::vector<ArrayBound> bounds) : bounds_(std::move(bounds)), items_(ElementCount(bounds_)) {}

std::shared_ptr<SafeArray> SafeArray::FromValues(std::vector<Variant> values, int32_t lower) {
  auto a = std::make_shared<SafeArray>(std::vector<ArrayBound>{{lower, int32_t(values.size())}});
  a->items_ = std::move(values);
  return a;
}

std::shared_ptr<SafeArray> SafeArray::FromBytes(QByteArray bytes) {
  auto a = std::make_shared<SafeArray>();
  a->bounds_ = {{0, int32_t(bytes.size())}};
  a->bytes_ = std::move(bytes);
  a->packed_ = true;
  return a;
}

void SafeArray::unpack() const {
  if (!packed_) return;
  std::vector<Variant> values(ElementCount(bounds_));
  for (size_t i = 0; i < values.size(); ++i) values[i] = Variant::Byte(uint8_t(bytes_.constData()[i]));
  items_ = std::move(values);
  bytes_ = QByteArray();
  packed_ = false;
}

std::vector<Variant>& SafeArray::items() {
  unpack();
  return items_;
}

const std::vector<Variant>& SafeArray::items() const {
  unpack();
  return items_;
}

int32_t SafeArray::lbound(int dimension) const {
  if (dimension < 1 || dimension > dimensions()) RaiseError(err::SubscriptOutOfRange);
  return bounds_[size_t(dimension - 1)].lower;
}

int32_t SafeArray::ubound(int dimension) const {
  if (dimension < 1 || dimension > dimensions()) RaiseError(err::SubscriptOutOfRange);
  return bounds_[size_t(dimension - 1)].upper();
}

size_t SafeArray::offset(std::span<const int32_t> subscripts) const {
  if (subscripts.size() != bounds_.size()) RaiseError(err::SubscriptOutOfRange);
  size_t at = 0, stride = 1;
  for (size_t i = 0; i < bounds_.size(); ++i) {
    int64_t k = int64_t(subscripts[i]) - bounds_[i].lower;
    if (k < 0 || k >= bounds_[i].count) RaiseError(err::SubscriptOutOfRange);
    at += size_t(k) * stride;
    stride *= size_t(bounds_[i].count);
  }
  return at;
}

Variant& SafeArray::at(std::span<const int32_t> subscripts) {
  const size_t i = offset(subscripts);
  unpack();
  return items_[i];
}

Variant SafeArray::at(std::span<const int32_t> subscripts) const {
  const size_t i = offset(subscripts);
  if (packed_) return Variant::Byte(uint8_t(bytes_.constData()[i]));
  return items_[i];
}

void SafeArray::redim(std::vector<ArrayBound> bounds, bool preserve) {
  if (fixed || locks > 0) RaiseError(err::ArrayLocked);
  size_t n = ElementCount(bounds);
  unpack();
  if (preserve && !bounds_.empty()) {
    // The last dimension varies slowest, so keeping the others keeps every element in place.
    if (bounds.size() != bounds_.size()) RaiseError(err::SubscriptOutOfRange);
    for (size_t i = 0; i + 1 < bounds.size(); ++i)
      if (bounds[i].lower != bounds_[i].lower || bounds[i].count != bounds_[i].count) RaiseError(err::SubscriptOutOfRange);
    if (bounds.back().lower != bounds_.back().lower) RaiseError(err::SubscriptOutOfRange);
    items_.resize(n);
  } else {
    items_.assign(n, Variant());
  }
  bounds_ = std::move(bounds);
}

void SafeArray::erase() {
  if (locks > 0) RaiseError(err::ArrayLocked);
  unpack();
  for (Variant& v : items_) v = Variant();
}

}  // namespace automation
