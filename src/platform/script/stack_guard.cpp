#include "platform/script/stack_guard.h"

#include "platform/automation/error.h"

#include <pthread.h>

#include <algorithm>

namespace script {

namespace detail {

uintptr_t ComputeStackLimit() noexcept
{
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 1;  // unknown bounds: the call count still guards
  void* low = nullptr;
  size_t size = 0;
  const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  if (!known || size == 0) return 1;
  // A sixteenth of the stack, at least 256 KB and at most 1 MB: 512 KB of the usual 8 MB.
  const size_t reserve = std::clamp<size_t>(size / 16, 256 * 1024, 1024 * 1024);
  const uintptr_t bottom = reinterpret_cast<uintptr_t>(low);
  return size > reserve * 2 ? bottom + reserve : bottom + size / 2;
}

}  // namespace detail

void RaiseOutOfStack()
{
  automation::RaiseError(automation::err::OutOfStack);
}

}  // namespace script
