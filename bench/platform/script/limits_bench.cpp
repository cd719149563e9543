// What the time and memory limits cost: a formula's variables read and written from C++ (each one
// a call from outside, which starts the limits' clock and reads the memory held), straight-line
// statements (each one checked as a loop turn is), a tight loop and Replace over a million matches.
// The `free_blocks` rows run over a heap with that many holes, as the program's heap has after
// loading thousands of stored bills: reading the memory held walks the allocator's free lists, so
// it costs more there.

#include "../../support/bench_checks.h"
#include "platform/script/script_control.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <cstdlib>
#include <vector>

namespace {

// Leaves the allocator with `count` free blocks of assorted sizes between blocks still held, for
// as long as it lives; the held blocks are given back at its end.
class FragmentedHeap {
 public:
  explicit FragmentedHeap(int count)
  {
    std::vector<void*> blocks;
    for (int i = 0; i < 2 * count; ++i) blocks.push_back(std::malloc(size_t(16 + (i % 61) * 8)));
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (i % 2 == 0) std::free(blocks[i]);
      else held_.push_back(blocks[i]);
    }
  }
  ~FragmentedHeap()
  {
    for (void* block : held_) std::free(block);
  }

 private:
  std::vector<void*> held_;
};

// 100 variables of a formula set, then read back, from C++, over a heap of `free blocks` holes.
void FormulaVariablesFromCpp(benchmark::State& state)
{
  const FragmentedHeap heap(int(state.range(0)));
  script::ScriptControl sc;
  sc.SetTimeout(10000);
  QStringList names;
  for (int i = 1; i <= 100; ++i) names << QStringLiteral("金额%1").arg(i);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) sc.SetVariable(names[i], automation::Variant(i));
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(sc.Variable(names[i]));
  }
  state.SetItemsProcessed(state.iterations() * 200);
  bench_support::CheckEqual(state, sc.Variable(names[99]).value_or(automation::Variant()).toString(), QStringLiteral("99"), QStringLiteral("金额100 read back"));
}
BENCHMARK(FormulaVariablesFromCpp)->Arg(0)->Arg(1000)->Arg(10000)->ArgNames({"free_blocks"})->Unit(benchmark::kMicrosecond);

// Runs the function Work that `code` defines, `items` units of work a run; Work returns `result`
// (checked once).
void RunWork(benchmark::State& state, const QString& code, int64_t items, const QString& result)
{
  script::ScriptControl sc;
  sc.SetTimeout(10000);
  sc.AddCode(code);
  if (!bench_support::CheckEqual(state, sc.Run(QStringLiteral("Work")).toString(), result, QStringLiteral("Work"))) return;
  for (auto _ : state) sc.Run(QStringLiteral("Work"));
  state.SetItemsProcessed(state.iterations() * items);
}

// A procedure of 1,000 assignments without a loop.
void StraightLineStatements(benchmark::State& state)
{
  // 142 rounds of 0 + … + 6, then 0 + … + 5: 2997.
  QString code = QStringLiteral("Function Work()\n Dim x\n");
  for (int i = 0; i < 1000; ++i) code += QStringLiteral(" x = x + %1\n").arg(i % 7);
  RunWork(state, code + QStringLiteral(" Work = x\nEnd Function\n"), 1000, QStringLiteral("2997"));
}
BENCHMARK(StraightLineStatements)->Unit(benchmark::kMicrosecond);

// A loop of one statement: a turn and a statement checked each time round.
void TightLoop(benchmark::State& state)
{
  RunWork(state, QStringLiteral("Function Work()\n Dim i, x\n For i = 1 To 1000000\n  x = x + 1\n Next\n Work = x\nEnd Function\n"), 1000000,
          QStringLiteral("1000000"));
}
BENCHMARK(TightLoop)->Unit(benchmark::kMillisecond);

// Replace over a million matches: a check at every match.
void ReplaceOverAMillionMatches(benchmark::State& state)
{
  RunWork(state, QStringLiteral("s = String(1000000, \"a\")\nFunction Work()\n x = Replace(s, \"a\", \"b\")\n Work = Len(x) & Right(x, 1)\nEnd Function\n"),
          1000000, QStringLiteral("1000000b"));
}
BENCHMARK(ReplaceOverAMillionMatches)->Unit(benchmark::kMillisecond);

}  // namespace
