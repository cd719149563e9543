#pragma once
// A run of Variants that lives on the stack when it is short: the locals of a call and
// the arguments of a call are made and dropped for every call. `kInline` is kept small
// where a recursive call carries one buffer per level.

#include "platform/automation/variant.h"

#include <memory>
#include <span>

namespace script {

template <size_t kInline>
class VariantBuffer {
 public:
  explicit VariantBuffer(size_t count) : size_(count)
  {
    if (count <= kInline) {
      data_ = reinterpret_cast<automation::Variant*>(inline_);
      std::uninitialized_default_construct_n(data_, count);
    } else {
      heap_ = std::make_unique<automation::Variant[]>(count);
      data_ = heap_.get();
    }
  }
  ~VariantBuffer()
  {
    if (!heap_) std::destroy_n(data_, size_);
  }
  VariantBuffer(const VariantBuffer&) = delete;
  VariantBuffer& operator=(const VariantBuffer&) = delete;

  automation::Variant* data() { return data_; }
  size_t size() const { return size_; }
  automation::Variant& operator[](size_t i) { return data_[i]; }
  std::span<automation::Variant> span() { return {data_, size_}; }
  // Makes element i (still Empty) from what `make` returns, in place: no move of the value.
  template <class Make>
  automation::Variant& emplace(size_t i, Make make)
  {
    return *::new (static_cast<void*>(data_ + i)) automation::Variant(make());
  }

 private:
  size_t size_;
  automation::Variant* data_;
  std::unique_ptr<automation::Variant[]> heap_;
  alignas(automation::Variant) unsigned char inline_[kInline * sizeof(automation::Variant)];
};

}  // namespace script
