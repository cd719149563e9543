#pragma once
// Dropping the last reference to an object or array frees what it holds, which may hold the
// last reference to more: a chain of 100,000 objects, Array(Array(…)) nested 150,000 deep.
// Variants hand such drops to a work list of the thread, so the links are freed one after
// another by the outermost drop instead of inside each other's destructors.

#include <cstddef>
#include <memory>

namespace automation {

// Drops `ref`. While another drop is freeing its chain, a last reference waits in the list.
void ReleaseShared(std::shared_ptr<const void>&& ref) noexcept;

// Code run while a chain is freed (a Class_Terminate) drops what it lets go of at once, as
// the language expects, and frees those chains itself; the outer chain goes on afterwards.
class ImmediateReleases {
 public:
  ImmediateReleases() noexcept;
  ~ImmediateReleases();
  ImmediateReleases(const ImmediateReleases&) = delete;
  ImmediateReleases& operator=(const ImmediateReleases&) = delete;

 private:
  size_t floor_;
  size_t next_;
  bool draining_;
};

}  // namespace automation
