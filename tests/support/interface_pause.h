#pragma once
// How long the interface thread stops answering while it does some work: a timer ticks every
// 10 ms from before the work to after it, and the longest wall time between two ticks is the
// pause a user sees as a window that no longer answers. Only the time the thread stood ready while
// other programs had every processor (a loaded machine, every test program running at once) is
// left out, as it says nothing of the window.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace test_support {

// Milliseconds the calling thread has spent ready to run but waiting for a processor (the second
// figure of its schedstat).
inline qint64 WaitedForProcessorMs() {
  QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> figures = stat.readAll().simplified().split(' ');
  return figures.size() >= 2 ? figures[1].toLongLong() / 1000000 : 0;
}

inline qint64 LongestPauseMs(const std::function<void()>& work) {
  QElapsedTimer clock;
  qint64 lastTick = 0, lastWaited = 0, longestGap = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed(), waited = WaitedForProcessorMs();
    longestGap = std::max(longestGap, now - lastTick - (waited - lastWaited));
    lastTick = now;
    lastWaited = waited;
  });
  QEventLoop loop;
  QTimer::singleShot(50, [&] {
    work();
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
  });
  clock.start();
  lastWaited = WaitedForProcessorMs();
  tick.start(10);
  loop.exec();
  tick.stop();
  return longestGap;
}

}  // namespace test_support
