#pragma once
// A gate that holds a worker thread in the middle of its work until the test opens it, so that a
// test sees what the rest of the program does meanwhile without asking how fast anything runs.
// A program that waited for the held work would wait for ever: the gate then opens by itself
// after a bound against that hang (far above anything a right program takes, stretched with the
// load) and says so.
//
//   test_support::HeldGate gate;
//   worker: gate.Pass();                    // waits here
//   test:   wait until gate.Reached() > 0; do what must not wait for the worker;
//           EXPECT_FALSE(gate.OpenedByItself()); gate.Open();

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "support/load_factor.h"

namespace test_support {

class HeldGate {
 public:
  // On the worker: waits until the gate is open.
  void Pass() {
    std::unique_lock lock(mutex_);
    ++reached_;
    HangBound bound(kHangMs);
    while (!open_) {
      if (bound.Passed()) open_ = openedByItself_ = true;
      changed_.wait_for(lock, std::chrono::milliseconds(200));
    }
  }
  // How many times a worker has come to the gate.
  int Reached() const {
    std::lock_guard lock(mutex_);
    return reached_;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Whether nobody opened the gate within the bound: something waited for the held work.
  bool OpenedByItself() const {
    std::lock_guard lock(mutex_);
    return openedByItself_;
  }

 private:
  static constexpr qint64 kHangMs = 30000;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int reached_ = 0;
  bool open_ = false, openedByItself_ = false;
};

}  // namespace test_support
