#pragma once
// The native stack a script may still use. Scripts run on the thread that calls them (the GUI
// thread, for the widgets they reach), so the guard measures that thread's stack as the system
// gave it: the address of the current frame against the stack's low end plus a reserve. The
// reserve leaves room for raising the error, for Class_Terminate and for a message box opened by
// a script that goes on after the error under On Error Resume Next.

#include <cstdint>

namespace script {

namespace detail {
// Lowest frame address the running thread's scripts may reach; computed once per thread.
uintptr_t ComputeStackLimit() noexcept;
inline thread_local uintptr_t tStackLimit = 0;
}  // namespace detail

inline uintptr_t StackLimit() noexcept
{
  uintptr_t limit = detail::tStackLimit;
  if (limit == 0) limit = detail::tStackLimit = detail::ComputeStackLimit();
  return limit;
}

// True while the caller's frame lies above the reserve.
[[gnu::always_inline]] inline bool StackRoomLeft() noexcept
{
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) >= StackLimit();
}

// Raises 28 ("out of stack space") when the reserve is reached.
[[noreturn]] void RaiseOutOfStack();
[[gnu::always_inline]] inline void CheckStack()
{
  if (!StackRoomLeft()) [[unlikely]] RaiseOutOfStack();
}

}  // namespace script
