// Throughput of Format with the patterns bills print most.
#include "../../support/bench_checks.h"
#include "platform/automation/conversions.h"
#include "platform/automation/format.h"
#include "platform/automation/vb_dates.h"

#include <benchmark/benchmark.h>

using namespace automation;

namespace {

// `shown` is what a clerk reads for the value in the pattern.
void FormatWith(benchmark::State& state, const Variant& value, const QString& pattern, const QString& shown) {
  if (!bench_support::CheckEqual(state, FormatValue(value, pattern), shown, pattern)) return;
  for (auto _ : state) benchmark::DoNotOptimize(FormatValue(value, pattern));
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatAmount(benchmark::State& state) {
  FormatWith(state, Variant(1234567.891), QStringLiteral("#,##0.00"), QStringLiteral("1,234,567.89"));
}
BENCHMARK(BM_FormatAmount);

void BM_FormatFixed(benchmark::State& state) { FormatWith(state, Variant(12.345), QStringLiteral("0.00"), QStringLiteral("12.35")); }
BENCHMARK(BM_FormatFixed);

void BM_FormatCurrencyValue(benchmark::State& state) {
  FormatWith(state, Variant::Currency(123456789), QStringLiteral("##0.00"), QStringLiteral("12345.68"));
}
BENCHMARK(BM_FormatCurrencyValue);

void BM_FormatDate(benchmark::State& state) {
  FormatWith(state, Variant::Date(ToOleDate(2024, 1, 5, 13, 5, 9)), QStringLiteral("yyyy-mm-dd"), QStringLiteral("2024-01-05"));
}
BENCHMARK(BM_FormatDate);

void BM_FormatChineseMonth(benchmark::State& state) {
  FormatWith(state, Variant::Date(ToOleDate(2024, 1, 5)), QStringLiteral("yyyy年MM月dd日"), QStringLiteral("2024年01月05日"));
}
BENCHMARK(BM_FormatChineseMonth);

void BM_CStrDouble(benchmark::State& state) {
  const Variant v = Variant(1.0 / 3);
  if (!bench_support::CheckEqual(state, v.toString(), QStringLiteral("0.333333333333333"), QStringLiteral("CStr(1 / 3)"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(v.toString());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CStrDouble);

void BM_IsNumericText(benchmark::State& state) {
  const Variant v = Variant(QStringLiteral(" 1,234.50 "));
  if (!bench_support::Check(state, IsNumeric(v) && !IsNumeric(Variant(QStringLiteral("1,234.50元"))), QStringLiteral("IsNumeric"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(IsNumeric(v));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsNumericText);

}  // namespace
