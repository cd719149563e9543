// Throughput of the operators a script loop runs on.
#include "../../support/bench_checks.h"
#include "platform/automation/operators.h"
#include "platform/automation/vb_strings.h"

#include <benchmark/benchmark.h>

using namespace automation;

namespace {

void BM_AddLong(benchmark::State& state) {
  Variant sum = Variant(int32_t(0));
  const Variant one = Variant(int32_t(1));
  for (auto _ : state) {
    sum = Add(sum, one);
    if (sum.rawInt32() > 1000000000) sum = Variant(int32_t(0));
  }
  benchmark::DoNotOptimize(sum);
  bench_support::CheckEqual(state, sum.rawInt32(), (long long)(state.iterations() % 1000000001), QStringLiteral("the Long sum"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddLong);

void BM_AddIntegerToDouble(benchmark::State& state) {
  Variant sum = Variant(0.0);
  const Variant step = Variant(int16_t(3));
  for (auto _ : state) sum = Add(sum, step);
  benchmark::DoNotOptimize(sum);
  bench_support::Check(state, sum.toDouble() == 3.0 * double(state.iterations()), QStringLiteral("the Double sum"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddIntegerToDouble);

void BM_MulCurrency(benchmark::State& state) {
  const Variant price = Variant::Currency(123456);
  const Variant quantity = Variant(2.5);
  // 12.3456 × 2.5 = 30.864, a Currency to four places.
  if (!bench_support::CheckEqual(state, Mul(price, quantity).toString(), QStringLiteral("30.864"), QStringLiteral("12.3456 × 2.5"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(Mul(price, quantity));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MulCurrency);

void BM_AddDecimal(benchmark::State& state) {
  Variant number = Variant(*Decimal::Parse(QStringLiteral("20240000000001")));
  const Variant one = Variant(int16_t(1));
  for (auto _ : state) number = Add(number, one);
  benchmark::DoNotOptimize(number);
  bench_support::CheckEqual(state, number.toString(), QString::number(20240000000001LL + state.iterations()), QStringLiteral("the Decimal sum"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddDecimal);

void BM_CompareLong(benchmark::State& state) {
  const Variant a = Variant(int32_t(5)), b = Variant(int32_t(7));
  if (!bench_support::Check(state, Lt(a, b).toBool() && !Lt(b, a).toBool(), QStringLiteral("5 < 7"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(Lt(a, b));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompareLong);

void BM_AddNumericTextToDouble(benchmark::State& state) {
  const Variant a = Variant(QStringLiteral("12.5")), b = Variant(12.5);
  if (!bench_support::CheckEqual(state, Add(a, b).toString(), QStringLiteral("25"), QStringLiteral("\"12.5\" + 12.5"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(Add(a, b));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddNumericTextToDouble);

void BM_ConcatShortStrings(benchmark::State& state) {
  const Variant a = Variant(QStringLiteral("票据")), b = Variant(int32_t(42));
  if (!bench_support::CheckEqual(state, Concat(a, b).toString(), QStringLiteral("票据42"), QStringLiteral("\"票据\" & 42"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(Concat(a, b));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConcatShortStrings);

void BM_CopyVariantString(benchmark::State& state) {
  const Variant a = Variant(QStringLiteral("a string shared by copies"));
  for (auto _ : state) {
    Variant copy = a;
    benchmark::DoNotOptimize(copy);
  }
  const Variant copy = a;
  bench_support::CheckEqual(state, copy.toString(), QStringLiteral("a string shared by copies"), QStringLiteral("the copy"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyVariantString);

}  // namespace


