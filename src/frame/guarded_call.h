#pragma once
// Event handlers run from Qt's event loop, which no exception may cross: Guarded runs a
// handler and shows any failure it raises (database, file, automation, memory or any other
// std::exception) as a warning instead.

#include <functional>

namespace frame {

void Guarded(const std::function<void()>& handler);

// A slot for connect() that runs `handler` guarded.
template <class F>
auto GuardedSlot(F handler) {
  return [handler](auto&&...) { Guarded(handler); };
}

}  // namespace frame
