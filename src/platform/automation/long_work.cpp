#include "platform/automation/long_work.h"

namespace automation {

namespace detail {
std::atomic<WorkCheck> g_workCheck = nullptr;
}

void SetWorkCheck(WorkCheck check) { detail::g_workCheck.store(check, std::memory_order_relaxed); }

}  // namespace automation
