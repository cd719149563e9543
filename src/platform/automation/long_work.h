#pragma once
// A pause point inside VB's functions that can run long or build large results (Replace over
// millions of matches, Split into millions of parts, Join, Filter): whoever runs them under
// limits (the script engine, with its time and memory limits) is called at every step and stops
// the function by throwing. Without a check set, a step costs one load.

#include <atomic>

namespace automation {

using WorkCheck = void (*)();

namespace detail {
extern std::atomic<WorkCheck> g_workCheck;
}

// Sets the check every step calls (null: none).
void SetWorkCheck(WorkCheck check);

// One step of a long function.
inline void CheckWork()
{
  if (const WorkCheck check = detail::g_workCheck.load(std::memory_order_relaxed)) check();
}

}  // namespace automation
