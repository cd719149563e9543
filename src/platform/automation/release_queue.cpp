#include "platform/automation/release_queue.h"

#include <vector>

namespace automation {

namespace {

// Freed first in, first out: the elements of an array go in their order.
struct ReleaseQueue {
  std::vector<std::shared_ptr<const void>> pending;
  size_t floor = 0;       // entries below belong to an outer drop
  size_t next = 0;        // the next entry to free
  bool draining = false;  // a drop is freeing its chain
  ~ReleaseQueue();
};

thread_local ReleaseQueue tQueue;
// Set once the thread's queue is gone (its end, or the program's): later drops free at once.
thread_local bool tQueueGone = false;

ReleaseQueue::~ReleaseQueue()
{
  tQueueGone = true;
}

}  // namespace

void ReleaseShared(std::shared_ptr<const void>&& ref) noexcept
{
  if (ref.use_count() != 1) {  // not the last reference: nothing is freed here
    ref.reset();
    return;
  }
  if (tQueueGone) {
    ref.reset();
    return;
  }
  ReleaseQueue& q = tQueue;
  if (q.draining) {
    try {
      q.pending.push_back(std::move(ref));
      return;
    } catch (...) {
      // No room to queue it: free it here (nested, as any destructor would).
    }
    ref.reset();
    return;
  }
  q.draining = true;
  ref.reset();
  while (q.next < q.pending.size()) {
    std::shared_ptr<const void> link = std::move(q.pending[q.next++]);
    link.reset();
  }
  q.pending.resize(q.floor);
  q.next = q.floor;
  q.draining = false;
}

ImmediateReleases::ImmediateReleases() noexcept
    : floor_(tQueue.floor), next_(tQueue.next), draining_(tQueue.draining)
{
  tQueue.floor = tQueue.next = tQueue.pending.size();
  tQueue.draining = false;
}

ImmediateReleases::~ImmediateReleases()
{
  tQueue.floor = floor_;
  tQueue.next = next_;
  tQueue.draining = draining_;
}

}  // namespace automation
