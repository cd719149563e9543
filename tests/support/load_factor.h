#pragma once
// Bounds on time that a busy machine stretches: a test that says "within 250 ms" of its own code
// means on a quiet machine. LoadStretched gives the bound for the machine as it is now, so a test
// fails for the program's slowness and not for other builds running beside it.

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <ostream>
#include <string>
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

// A bound against a hang or a runaway, given for a quiet machine and far above the right program's
// time, that follows the load while the work lasts: the highest factor seen from the start to the
// last look (a load that rises meanwhile lengthens it, as the minute's average lags behind).
//
//   test_support::HangBound bound(30000);
//   Work();
//   EXPECT_TRUE(bound.Holds()) << bound;   // "took 41 s, more than 30 s at 1.2 times a core's load"
class HangBound {
 public:
  explicit HangBound(qint64 quietMs) : quietMs_(quietMs), factor_(LoadFactor()) { clock_.start(); }

  // Whether the time so far is within the bound (looks at the load again).
  bool Holds() {
    factor_ = std::max(factor_, LoadFactor());
    return clock_.elapsed() < Ms();
  }
  bool Passed() { return !Holds(); }
  // The bound as the load has stretched it so far, and the time since the start.
  qint64 Ms() const { return qint64(double(quietMs_) * factor_); }
  qint64 Elapsed() const { return clock_.elapsed(); }
  double Factor() const { return factor_; }
  std::string Describe() const {
    return "took " + std::to_string(Elapsed()) + " ms against a bound of " + std::to_string(quietMs_) +
           " ms on a quiet machine, " + std::to_string(Ms()) + " ms at the load seen";
  }
  friend std::ostream& operator<<(std::ostream& out, const HangBound& bound) { return out << bound.Describe(); }

 private:
  qint64 quietMs_;
  double factor_;
  QElapsedTimer clock_;
};

}  // namespace test_support
