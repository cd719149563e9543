// What the time and memory limits cost: a formula's variables read and written from C++ (each one
// a call from outside, which starts the limits' clock and reads the memory held), straight-line
// statements (each one checked as a loop turn is), a tight loop and Replace over a million matches.
// The `free_blocks` rows run over a heap with that many holes, as the program's heap has after
// loading thousands of stored bills: reading the memory held walks the allocator's free lists, so
// it costs more there.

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
}
BENCHMARK(FormulaVariablesFromCpp)->Arg(0)->Arg(1000)->Arg(10000)->ArgNames({"free_blocks"})->Unit(benchmark::kMicrosecond);

// Runs the procedure Work that `code` defines, `items` units of work a run.
void RunWork(benchmark::State& state, const QString& code, int64_t items)
{
  script::ScriptControl sc;
  sc.SetTimeout(10000);
  sc.AddCode(code);
  for (auto _ : state) sc.Run(QStringLiteral("Work"));
  state.SetItemsProcessed(state.iterations() * items);
}

// A procedure of 1,000 assignments without a loop.
void StraightLineStatements(benchmark::State& state)
{
  QString code = QStringLiteral("Sub Work()\n Dim x\n");
  for (int i = 0; i < 1000; ++i) code += QStringLiteral(" x = x + %1\n").arg(i % 7);
  RunWork(state, code + QStringLiteral("End Sub\n"), 1000);
}
BENCHMARK(StraightLineStatements)->Unit(benchmark::kMicrosecond);

// A loop of one statement: a turn and a statement checked each time round.
void TightLoop(benchmark::State& state)
{
  RunWork(state, QStringLiteral("Sub Work()\n Dim i, x\n For i = 1 To 1000000\n  x = x + 1\n Next\nEnd Sub\n"), 1000000);
}
BENCHMARK(TightLoop)->Unit(benchmark::kMillisecond);

// Replace over a million matches: a check at every match.
void ReplaceOverAMillionMatches(benchmark::State& state)
{
  RunWork(state, QStringLiteral("s = String(1000000, \"a\")\nSub Work()\n x = Replace(s, \"a\", \"b\")\nEnd Sub\n"), 1000000);
}
BENCHMARK(ReplaceOverAMillionMatches)->Unit(benchmark::kMillisecond);

}  // namespace
