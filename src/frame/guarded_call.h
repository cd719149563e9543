#pragma once
// Event handlers run from Qt's event loop, which no exception may cross: Guarded runs a
// handler and shows a database or file failure as a warning instead.

#include <functional>

namespace frame {

void Guarded(const std::function<void()>& handler);

// A slot for connect() that runs `handler` guarded.
template <class F>
auto GuardedSlot(F handler) {
  return [handler](auto&&...) { Guarded(handler); };
}

}  // namespace frame
