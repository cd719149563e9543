#pragma once
// How long the interface thread stops answering while it does some work: a timer ticks every
// 10 ms from before the work to after it, and the longest wall time between two ticks is the
// pause a user sees as a window that no longer answers.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace test_support {

inline qint64 LongestPauseMs(const std::function<void()>& work) {
  QElapsedTimer clock;
  qint64 lastTick = 0, longestGap = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, clock.elapsed() - lastTick);
    lastTick = clock.elapsed();
  });
  QEventLoop loop;
  QTimer::singleShot(50, [&] {
    work();
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
  });
  clock.start();
  tick.start(10);
  loop.exec();
  tick.stop();
  return longestGap;
}

}  // namespace test_support
