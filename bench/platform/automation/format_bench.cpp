// Throughput of Format with the patterns bills print most.
#include "platform/automation/conversions.h"
#include "platform/automation/format.h"
#include "platform/automation/vb_dates.h"

#include <benchmark/benchmark.h>

using namespace automation;

namespace {

void FormatWith(benchmark::State& state, const Variant& value, const QString& pattern) {
  for (auto _ : state) benchmark::DoNotOptimize(FormatValue(value, pattern));
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatAmount(benchmark::State& state) {
  FormatWith(state, Variant(1234567.891), QStringLiteral("#,##0.00"));
}
BENCHMARK(BM_FormatAmount);

void BM_FormatFixed(benchmark::State& state) { FormatWith(state, Variant(12.345), QStringLiteral("0.00")); }
BENCHMARK(BM_FormatFixed);

void BM_FormatCurrencyValue(benchmark::State& state) {
  FormatWith(state, Variant::Currency(123456789), QStringLiteral("##0.00"));
}
BENCHMARK(BM_FormatCurrencyValue);

void BM_FormatDate(benchmark::State& state) {
  FormatWith(state, Variant::Date(ToOleDate(2024, 1, 5, 13, 5, 9)), QStringLiteral("yyyy-mm-dd"));
}
BENCHMARK(BM_FormatDate);

void BM_FormatChineseMonth(benchmark::State& state) {
  FormatWith(state, Variant::Date(ToOleDate(2024, 1, 5)), QStringLiteral("yyyy年MM月dd日"));
}
BENCHMARK(BM_FormatChineseMonth);

void BM_CStrDouble(benchmark::State& state) {
  const Variant v = Variant(1.0 / 3);
  for (auto _ : state) benchmark::DoNotOptimize(v.toString());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CStrDouble);

void BM_IsNumericText(benchmark::State& state) {
  const Variant v = Variant(QStringLiteral(" 1,234.50 "));
  for (auto _ : state) benchmark::DoNotOptimize(IsNumeric(v));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsNumericText);

}  // namespace
