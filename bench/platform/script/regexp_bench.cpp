// A global RegExp search over texts of growing length, matching at every character: the time per
// character stays the same as the text grows (it grew with the text while every match checked the
// whole text again).

#include "../../support/bench_checks.h"
#include "platform/script/regexp.h"

#include <benchmark/benchmark.h>

namespace {

void GlobalReplaceEverywhere(benchmark::State& state)
{
  script::RegExp re;
  re.Global = true;
  re.Pattern = QString();
  const QString text(qsizetype(state.range(0)), u'a');
  // The empty pattern matches before every character and at the end; "$&$&" puts nothing there.
  if (!bench_support::CheckEqual(state, re.Replace(text, QStringLiteral("$&$&")), text, QStringLiteral("the text replaced"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(re.Replace(text, QStringLiteral("$&$&")));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GlobalReplaceEverywhere)->RangeMultiplier(2)->Range(100000, 800000)->Unit(benchmark::kMillisecond);

void GlobalExecuteEverywhere(benchmark::State& state)
{
  script::RegExp re;
  re.Global = true;
  re.Pattern = QStringLiteral("a");
  const QString text(qsizetype(state.range(0)), u'a');
  if (!bench_support::CheckEqual(state, (long long)re.Execute(text).size(), state.range(0), QStringLiteral("matches"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(re.Execute(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GlobalExecuteEverywhere)->RangeMultiplier(2)->Range(100000, 800000)->Unit(benchmark::kMillisecond);

}  // namespace
