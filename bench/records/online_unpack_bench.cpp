// A downloaded template archive of 100,000 entries unpacked as the online window does it
// (RARExtract: the walk on a worker thread, the interface thread waiting in its event loop with
// the progress dialog), while a timer ticks every millisecond on the interface thread: the longest
// gap between two ticks is how long the window stood frozen (gap_ms), beside the whole unpack
// time. Anchor in the same run: the same walk (UnpackArchive) alone on the calling thread, no
// window and no event loop.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "records/online_rar_extract.h"

namespace {

constexpr int kEntries = 100000;

struct Archive {
  Archive() {
    path = folder.filePath(QStringLiteral("Tmp.rar"));
    made = QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(VD_MAKE_RAR), QStringLiteral("--entries"), QString::number(kEntries), path}) == 0;
  }
  QTemporaryDir folder;
  QString path;
  bool made = false;
};

Archive& Shared() {
  static Archive archive;
  return archive;
}

QString Destination() { return Shared().folder.filePath(QStringLiteral("Tmp.T16")); }

bool WholeLastEntry() {
  QFile file(Destination());
  return file.open(QIODevice::ReadOnly) && file.readAll() == QByteArray("last entry");
}

void BM_UnpackArchiveWindowAnswering(benchmark::State& state) {
  if (!Shared().made) return bench_support::Fail(state, "make_rar.py did not write the archive");
  double longestMs = 0;
  qint64 ticks = 0;
  for (auto _ : state) {
    QFile::remove(Destination());
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      longestMs = std::max(longestMs, double(now - last) / 1e6);
      last = now;
      ++ticks;
    });
    tick.start(1);
    clock.start();
    const bool unpacked = records::RARExtract(Shared().path, QString(), Destination());
    // The gap from the last tick to the end of the unpack counts too.
    longestMs = std::max(longestMs, double(clock.nsecsElapsed() - last) / 1e6);
    if (!unpacked || !WholeLastEntry()) return bench_support::Fail(state, "the archive was not unpacked");
  }
  state.counters["gap_ms"] = longestMs;
  state.counters["ticks"] = double(ticks);
  state.counters["entries"] = kEntries;
}
BENCHMARK(BM_UnpackArchiveWindowAnswering)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_UnpackArchiveAlone(benchmark::State& state) {
  if (!Shared().made) return bench_support::Fail(state, "make_rar.py did not write the archive");
  for (auto _ : state) {
    QFile::remove(Destination());
    const records::UnpackOutcome outcome = records::UnpackArchive(Shared().path, QString(), Destination());
    if (outcome.written != kEntries || !WholeLastEntry()) return bench_support::Fail(state, "the archive was not unpacked");
  }
  state.counters["entries"] = kEntries;
}
BENCHMARK(BM_UnpackArchiveAlone)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
