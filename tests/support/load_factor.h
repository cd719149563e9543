#pragma once
// Bounds on time that a busy machine stretches: a test that says "within 250 ms" of its own code
// means on a quiet machine. LoadStretched gives the bound for the machine as it is now, so a test
// fails for the program's slowness and not for other builds running beside it.

#include <QFile>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <thread>

namespace test_support {

// How many times longer than on a quiet machine a step may take now: the processes running or
// waiting to run per core, over the last minute or at this moment if more; at least 1, at most 10.
inline double LoadFactor() {
  QFile loadavg(QStringLiteral("/proc/loadavg"));
  if (!loadavg.open(QIODevice::ReadOnly)) return 1.0;
  const QStringList fields = QString::fromLatin1(loadavg.readAll()).split(QLatin1Char(' '));
  if (fields.size() < 4) return 1.0;
  const double waiting = std::max(fields[0].toDouble(), fields[3].section(QLatin1Char('/'), 0, 0).toDouble());
  const double cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp(waiting / cores, 1.0, 10.0);
}

// `ms` on a quiet machine, as long as it may take now.
inline qint64 LoadStretched(qint64 ms) { return qint64(double(ms) * LoadFactor()); }

}  // namespace test_support
