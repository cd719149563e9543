#pragma once
// A benchmark's own peak of resident memory: StartPeak gives the heap an earlier benchmark kept
// back to the system, resets the process's peak (VmHWM) and returns the size it starts from;
// ReportPeak adds peak_MiB and rise_MiB (how far the peak rose above that start) as counters.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QByteArray>
#include <QFile>

namespace bench_support {

inline qint64 StatusBytes(const QByteArray& key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key + ':')) return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

inline qint64 StartPeak() {
  malloc_trim(0);
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
  return StatusBytes("VmRSS");
}

inline void ReportPeak(benchmark::State& state, qint64 before) {
  constexpr double kMiB = 1024.0 * 1024.0;
  const qint64 peak = StatusBytes("VmHWM");
  state.counters["peak_MiB"] = double(peak) / kMiB;
  state.counters["rise_MiB"] = double(peak - before) / kMiB;
}

}  // namespace bench_support
