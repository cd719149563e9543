// The engine's loops beside CPython running the same loops on the same machine. Each loop has
// a row for the engine and a row for CPython: the CPython row's time is the processor time of
// the loop as Python itself measures it (process_time around the call), to be set against the
// engine row's CPU column, which stays fair on a busy machine; its "process_ms" counter is the
// whole python3 process, start-up included, by the wall clock. Without python3 on the PATH only
// the CPython rows skip.

#include "../../support/bench_checks.h"
#include "platform/script/script_control.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

struct Loop {
  const char* name;
  const char* vbscript;  // defines Work(n) and, at module level, runs the loop when `module` is set
  const char* python;    // defines work(n)
  int count;
  const char* result;    // what Work(count) returns, worked out by hand
};

// The issue-sized loops: arithmetic and short strings, the same at module level, the bench's
// own Right(s & Chr(..), 8) loop, and appending to one growing string.
const Loop kLoops[] = {
    {"ArithmeticAndStrings",
     "Function Work(n)\n Dim i, s, t\n s = 0\n For i = 1 To n\n  s = s + (i Mod 7)\n  t = \"ab\" & (i Mod 10)\n Next\n"
     " Work = s\nEnd Function",
     "def work(n):\n s = 0\n for i in range(1, n + 1):\n  s = s + (i % 7)\n  t = 'ab' + str(i % 10)\n return s\n",
     1000000, "2999998"},
    {"RightOfAppendedChr",
     "Function Work(n)\n Dim i, total, s\n For i = 1 To n\n  total = total + (i * 3 + 1) Mod 7\n"
     "  s = Right(s & Chr(65 + i Mod 26), 8)\n Next\n Work = total & s\nEnd Function",
     "def work(n):\n total = 0\n s = ''\n for i in range(1, n + 1):\n  total = total + (i * 3 + 1) % 7\n"
     "  s = (s + chr(65 + i % 26))[-8:]\n return str(total) + s\n",
     1000000, "3000001HIJKLMNO"},
    {"AppendToString",
     "Function Work(n)\n Dim i, u\n For i = 1 To n\n  u = u & \"ab\"\n Next\n Work = Len(u)\nEnd Function",
     "def work(n):\n u = ''\n for i in range(n):\n  u = u + 'ab'\n return len(u)\n",
     200000, "400000"},
};

void Engine(benchmark::State& state, const Loop& loop)
{
  script::ScriptControl sc;
  sc.SetTimeout(-1);
  sc.AddCode(QString::fromUtf8(loop.vbscript));
  automation::Variant count(int32_t(loop.count));
  if (!bench_support::CheckEqual(state, sc.Run(QStringLiteral("Work"), std::span(&count, 1)).toString(), QString::fromUtf8(loop.result),
                                 QStringLiteral("Work(%1)").arg(loop.count)))
    return;
  for (auto _ : state) benchmark::DoNotOptimize(sc.Run(QStringLiteral("Work"), std::span(&count, 1)));
  state.SetItemsProcessed(state.iterations() * loop.count);
}

// The module-level form of the first loop: the variables are module variables.
void EngineModuleLevel(benchmark::State& state)
{
  script::ScriptControl sc;
  sc.SetTimeout(-1);
  const QString code = QStringLiteral(
      "s = 0\nFor i = 1 To 1000000\n  s = s + (i Mod 7)\n  t = \"ab\" & (i Mod 10)\nNext");
  for (auto _ : state) sc.AddCode(code);
  state.SetItemsProcessed(state.iterations() * 1000000);
  bench_support::CheckEqual(state, sc.Eval(QStringLiteral("s")).toString(), QStringLiteral("2999998"), QStringLiteral("the module's sum"));
}

// Runs `setup` and then `timed` in python3: the processor seconds of `timed`, or a negative number.
double RunPython(const QString& program, const QString& setup, const QString& timed, qint64& processMs)
{
  QProcess python;
  QElapsedTimer wall;
  wall.start();
  python.start(program, {QStringLiteral("-c"), setup + QStringLiteral(
                             "import time\nt0 = time.process_time()\n%1\nprint(time.process_time() - t0)\n")
                                                        .arg(timed)});
  if (!python.waitForFinished(120000) || python.exitCode() != 0) return -1;
  processMs = wall.elapsed();
  bool ok = false;
  const double seconds = QString::fromUtf8(python.readAllStandardOutput()).trimmed().toDouble(&ok);
  return ok ? seconds : -1;
}

void CPython(benchmark::State& state, const QString& setup, const QString& timed, int count)
{
  const QString program = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (program.isEmpty()) {
    bench_support::Fail(state, "python3 is not on the PATH");
    return;
  }
  qint64 processMs = 0;
  for (auto _ : state) {
    const double seconds = RunPython(program, setup, timed, processMs);
    if (seconds < 0) {
      bench_support::Fail(state, "python3 failed to run the loop");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["process_ms"] = double(processMs);
  state.SetItemsProcessed(state.iterations() * count);
}

void CPythonFunction(benchmark::State& state, const Loop& loop)
{
  CPython(state, QString::fromUtf8(loop.python), QStringLiteral("work(%1)").arg(loop.count), loop.count);
}

void CPythonModuleLevel(benchmark::State& state)
{
  CPython(state, QString(),
          QStringLiteral("s = 0\nfor i in range(1, 1000001):\n  s = s + (i % 7)\n  t = 'ab' + str(i % 10)"), 1000000);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const Loop& loop : kLoops) {
    benchmark::RegisterBenchmark((std::string("Loop/") + loop.name + "/Engine").c_str(), Engine, loop)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Loop/") + loop.name + "/CPython").c_str(), CPythonFunction, loop)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    if (&loop == &kLoops[0]) {
      benchmark::RegisterBenchmark("Loop/ArithmeticAndStringsModuleLevel/Engine", EngineModuleLevel)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("Loop/ArithmeticAndStringsModuleLevel/CPython", CPythonModuleLevel)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
