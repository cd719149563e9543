#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "elements/codes/code128.h"
#include "elements/codes/qr_code.h"

namespace {

std::vector<uint8_t> Text(int bytes)
{
    const std::string pattern = "Invoice 2026-0001, amount 1280.00, payee VANTREL DESK LTD; ";
    std::vector<uint8_t> data;
    while (int(data.size()) < bytes)
        data.push_back(uint8_t(pattern[data.size() % pattern.size()]));
    return data;
}

// A version 10 symbol at level M, mask chosen by penalty (the element's default).
void QrVersion10(benchmark::State& state)
{
    codes::clsQRCode encoder;
    const auto data = Text(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.MakeQRSymbol(data, 10, 2, -1));
}
BENCHMARK(QrVersion10);

void QrVersion10FixedMask(benchmark::State& state)
{
    codes::clsQRCode encoder;
    const auto data = Text(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.MakeQRSymbol(data, 10, 2, 0));
}
BENCHMARK(QrVersion10FixedMask);

void QrVersion40(benchmark::State& state)
{
    codes::clsQRCode encoder;
    const auto data = Text(2300);
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.MakeQRSymbol(data, 40, 2, -1));
}
BENCHMARK(QrVersion40)->Unit(benchmark::kMillisecond);

void QrVersion40FixedMask(benchmark::State& state)
{
    codes::clsQRCode encoder;
    const auto data = Text(2300);
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.MakeQRSymbol(data, 40, 2, 0));
}
BENCHMARK(QrVersion40FixedMask)->Unit(benchmark::kMillisecond);

void Code128Of40Characters(benchmark::State& state)
{
    const std::string text = "INV-2026/12-0001 PAYEE VANTREL 128000001";
    for (auto _ : state)
        benchmark::DoNotOptimize(codes::code128::Encode(text, 60, true));
}
BENCHMARK(Code128Of40Characters);

} // namespace
BENCHMARK_MAIN();
