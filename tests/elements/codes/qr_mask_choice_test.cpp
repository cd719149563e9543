// The automatic mask: the penalties scored on packed rows and columns agree with a plain count over
// the finished symbol, and the masks chosen for a few symbols stay as they were, so the symbols
// printed for the same data do not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "elements/codes/qr_code.h"
#include "elements/codes/qr_mask_choice.h"
#include "elements/codes/qr_matrix.h"

using namespace codes;
using namespace codes::qr;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// An invoice line repeated to `length` bytes.
std::vector<uint8_t> InvoiceText(int length)
{
    const std::string line = "Invoice 2026-0001, amount 1280.00, payee VANTREL DESK LTD; ";
    std::vector<uint8_t> data;
    while (int(data.size()) < length)
        data.push_back(uint8_t(line[data.size() % line.size()]));
    return data;
}

// The four penalty rules counted module by module on a finished symbol.
int PlainPenalty(const ModuleMatrix& s)
{
    const int n = s.size;
    int penalty = 0;
    auto line = [&](auto at) {
        for (int x = 0, run = 1; x < n; ++x) {
            if (x + 1 < n && at(x + 1) == at(x)) {
                ++run;
                continue;
            }
            if (run >= 5)
                penalty += 3 + (run - 5);
            run = 1;
        }
        auto light = [&](int x) { return x < 0 || x >= n || at(x) == 0; };
        static constexpr uint8_t finder[7] = {1, 0, 1, 1, 1, 0, 1};
        for (int x = 0; x + 7 <= n; ++x) {
            bool match = true;
            for (int k = 0; k < 7; ++k)
                match = match && at(x + k) == finder[k];
            if (!match)
                continue;
            bool before = true, after = true;
            for (int k = 1; k <= 4; ++k) {
                before = before && light(x - k);
                after = after && light(x + 6 + k);
            }
            if (before || after)
                penalty += 40;
        }
    };
    for (int i = 0; i < n; ++i) {
        line([&](int x) { return s.at(x, i); });
        line([&](int y) { return s.at(i, y); });
    }
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const uint8_t c = s.at(x, y);
            if (c == s.at(x + 1, y) && c == s.at(x, y + 1) && c == s.at(x + 1, y + 1))
                penalty += 3;
        }
    int dark = 0;
    for (uint8_t c : s.cells)
        dark += c;
    const int total = n * n;
    return penalty + 10 * (std::abs(dark * 20 - total * 10) / total);
}

// Every mask's penalty scored on the bits equals the plain count on that mask's symbol.
void ExpectPenaltiesOfEveryMask(const ModuleMatrix& functionTemplate, const ModuleMatrix& placed, int version,
                                Level level)
{
    const std::array<int, 8> penalties = MaskPenalties(functionTemplate, placed, version, level);
    for (int mask = 0; mask < 8; ++mask) {
        ModuleMatrix masked = placed;
        ApplyMask(masked, mask);
        EXPECT_EQ(penalties[size_t(mask)], PlainPenalty(ComposeSymbol(functionTemplate, masked, version, level, mask)))
            << "version " << version << " level " << int(level) << " mask " << mask;
    }
}

} // namespace

TEST(QrMaskChoice, ChosenMasksStayAsTheyWere)
{
    const struct {
        const char* what;
        std::vector<uint8_t> data;
        int version, level;
        int chosenVersion, mask;
    } rows[] = {
        // The standard's worked example of "01234567" at 1-M also ends with mask 010.
        {"01234567 at 1-M", Bytes("01234567"), 1, 2, 1, 2},
        {"HELLO WORLD at 1-Q", Bytes("HELLO WORLD"), 1, 3, 1, 0},
        {"an address at M", Bytes("https://example.invalid/bill?no=000123"), 0, 2, 3, 7},
        {"UTF-8 Chinese at H", Bytes("票据金额：壹仟贰佰叁拾肆元零伍分"), 0, 4, 6, 4},
        {"500 digits at L", std::vector<uint8_t>(500, '7'), 0, 1, 9, 2},
        {"200 bytes at 10-M", InvoiceText(200), 10, 2, 10, 3},
        {"1800 bytes at 40-L", InvoiceText(1800), 40, 1, 40, 2},
        {"nothing", {}, 0, 2, 1, 2},
    };
    clsQRCode qr;
    for (const auto& row : rows) {
        const auto chosen = qr.MakeQRSymbol(row.data, row.version, row.level, -1);
        ASSERT_TRUE(chosen) << row.what;
        EXPECT_EQ(chosen->version, row.chosenVersion) << row.what;
        EXPECT_EQ(chosen->mask, row.mask) << row.what;
        // The chosen symbol is the one that mask gives when asked for.
        EXPECT_EQ(chosen->modules.cells, qr.MakeQRSymbol(row.data, row.version, row.level, row.mask)->modules.cells)
            << row.what;
        EXPECT_EQ(qr.MakeQRSymbol(row.data, row.version, row.level, 8)->mask, row.mask) << row.what;
    }
}

TEST(QrMaskChoice, PenaltiesAgreeWithAPlainCountOfTheSymbol)
{
    // Real symbols, then random data in the modules of symbols small and large (with version
    // information from 7 on, and 40 at the width limit of the packed lines).
    clsQRCode qr;
    const struct {
        int version;
        Level level;
        int bytes;
    } symbols[] = {{1, M, 10}, {10, M, 200}, {40, L, 1800}};
    for (const auto [version, level, bytes] : symbols) {
        const auto codewords = qr.DataCodewords(InvoiceText(bytes), version, level, KanjiMode::Off);
        ASSERT_TRUE(codewords);
        BitStream bits;
        for (uint8_t c : qr.InterleavedCodewords(*codewords, version, level))
            bits.Append(c, 8);
        const ModuleMatrix functionTemplate = DrawFunctionPatterns(version);
        ExpectPenaltiesOfEveryMask(functionTemplate, PlaceCodewords(functionTemplate, bits), version, level);
    }
    std::mt19937 random(20261212);
    for (const int version : {1, 2, 6, 7, 21, 40})
        for (const Level level : {L, M, Q, H}) {
            const ModuleMatrix functionTemplate = DrawFunctionPatterns(version);
            ModuleMatrix placed(functionTemplate.size);
            // Long runs as well as noise, so that every rule scores.
            for (uint8_t& cell : placed.cells)
                cell = random() % 7 < 3 ? 1 : 0;
            ExpectPenaltiesOfEveryMask(functionTemplate, placed, version, level);
        }
}

TEST(QrMaskChoice, TheLowestPenaltyWinsAndTheLowerMaskATie)
{
    const ModuleMatrix functionTemplate = DrawFunctionPatterns(2);
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        ModuleMatrix placed(functionTemplate.size);
        for (uint8_t& cell : placed.cells)
            cell = random() & 1;
        const std::array<int, 8> penalties = MaskPenalties(functionTemplate, placed, 2, Q);
        const int chosen = ChooseMask(functionTemplate, placed, 2, Q);
        for (int mask = 0; mask < 8; ++mask)
            EXPECT_TRUE(penalties[size_t(chosen)] < penalties[size_t(mask)] ||
                        (penalties[size_t(chosen)] == penalties[size_t(mask)] && chosen <= mask));
    }
}
