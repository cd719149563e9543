/*
 * Times QR and Code 128 encoding, with libqrencode as the yardstick for the QR part when
 * VD_HAVE_QRENCODE is defined. Each function runs its call once before the timed loop and checks
 * the result, so a wrong symbol ends the run before anything is timed. The loop then repeats the
 * same call on the same input. Both QR encoders take their bytes from one generator, so their
 * figures compare like with like.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../../support/bench_checks.h"
#include "elements/codes/code128.h"
#include "elements/codes/qr_code.h"

#ifdef VD_HAVE_QRENCODE
#include <qrencode.h>
#endif

namespace {

// The pattern is 59 characters long and repeats from its start: 200 bytes are three whole copies
// and the first 23 characters of a fourth. The same length always gives the same bytes.
std::vector<uint8_t> Text(int bytes)
{
    const std::string pattern = "Invoice 2026-0001, amount 1280.00, payee VANTREL DESK LTD; ";
    std::vector<uint8_t> data;
    while (int(data.size()) < bytes)
        data.push_back(uint8_t(pattern[data.size() % pattern.size()]));
    return data;
}

// Our encoder: `mask` -1 chooses the mask by penalty, as the element does by default.
void Ours(benchmark::State& state, int bytes, int version, int level, int mask)
{
    codes::clsQRCode encoder;
    const auto data = Text(bytes);
    // A symbol of the version asked for: 17 + 4 × version modules a side.
    const auto symbol = encoder.MakeQRSymbol(data, version, level, mask);
    // The empty result is tested first, since version and size can be read only from a symbol that
    // was made. Version 10 must be 57 modules a side, version 40 must be 177.
    if (!bench_support::Check(state, symbol && symbol->version == version && symbol->modules.size == 17 + 4 * version,
                              QStringLiteral("no version %1 symbol for %2 bytes").arg(version).arg(bytes)))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.MakeQRSymbol(data, version, level, mask));
}
BENCHMARK_CAPTURE(Ours, V10M_200bytes, 200, 10, 2, -1)->Unit(benchmark::kMicrosecond);
// With mask 0 given, no mask is chosen by penalty; the gap to the run above is the price of that
// choice.
BENCHMARK_CAPTURE(Ours, V10M_200bytes_mask0, 200, 10, 2, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, V40L_1800bytes, 1800, 40, 1, -1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, V40L_1800bytes_mask0, 1800, 40, 1, 0)->Unit(benchmark::kMicrosecond);

#ifdef VD_HAVE_QRENCODE
// libqrencode on the same data, version and level (mask chosen by its penalty).
void Libqrencode(benchmark::State& state, int bytes, int version, QRecLevel level)
{
    const auto data = Text(bytes);
    QRcode* first = QRcode_encodeData(int(data.size()), data.data(), version, level);
    // A null result fails here before its width is read, and QRcode_free accepts null.
    const bool made = first && first->width == 17 + 4 * version;
    QRcode_free(first);
    if (!bench_support::Check(state, made, QStringLiteral("libqrencode made no version %1 symbol").arg(version)))
        return;
    for (auto _ : state) {
        QRcode* code = QRcode_encodeData(int(data.size()), data.data(), version, level);
        benchmark::DoNotOptimize(code);
        // Each code belongs to the caller, so it is freed in every pass and the release is part of
        // the time.
        QRcode_free(code);
    }
}
BENCHMARK_CAPTURE(Libqrencode, V10M_200bytes, 200, 10, QR_ECLEVEL_M)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Libqrencode, V40L_1800bytes, 1800, 40, QR_ECLEVEL_L)->Unit(benchmark::kMicrosecond);
#endif

// A payload far beyond any symbol is refused without being segmented.
void OurRefusalOfFiveMegabytes(benchmark::State& state)
{
    codes::clsQRCode encoder;
    const std::vector<uint8_t> data(5u << 20, 'x');
    if (!bench_support::Check(state, !encoder.MakeQRSymbol(data, 0, 1, -1), QStringLiteral("five megabytes made a symbol")))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.MakeQRSymbol(data, 0, 1, -1));
}
BENCHMARK(OurRefusalOfFiveMegabytes)->Unit(benchmark::kMicrosecond);

void Code128Of40Characters(benchmark::State& state)
{
    const std::string text = "INV-2026/12-0001 PAYEE VANTREL 128000001";
    // Start B, the characters, the check character and the stop pattern with its final bar.
    const auto symbol = codes::code128::Encode(text, 60, true);
    const std::string& bars = symbol.symbol.modules;
    // Only the two ends are compared, 11 modules at the start and 13 at the stop; the characters
    // between them are not.
    if (!bench_support::Check(state, symbol.ok() && bars.starts_with("11010010000") && bars.ends_with("1100011101011"),
                              QStringLiteral("no Code 128 symbol: %1").arg(QString::fromStdString(symbol.message))))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(codes::code128::Encode(text, 60, true));
}
BENCHMARK(Code128Of40Characters);

} // namespace

