#include <gtest/gtest.h>

#include <string>

#include "elements/codes/qr_mask_choice.h"
#include "elements/codes/qr_matrix.h"

using namespace codes;
using namespace codes::qr;

namespace {

std::string Bits(int value, int count)
{
    std::string text;
    for (int k = count - 1; k >= 0; --k)
        text += char('0' + ((value >> k) & 1));
    return text;
}

// The 15 format bits read back from each copy, bit 14 first.
std::pair<std::string, std::string> ReadFormat(const ModuleMatrix& s)
{
    const int n = s.size;
    int first = 0, second = 0;
    auto put = [](int& word, int k, int bit) { word |= bit << k; };
    for (int k = 0; k <= 5; ++k) {
        put(first, 14 - k, s.at(k, 8));
        put(first, k, s.at(8, k));
        put(second, k, s.at(n - 1 - k, 8));
    }
    put(first, 8, s.at(7, 8));
    put(first, 7, s.at(8, 8));
    put(first, 6, s.at(8, 7));
    for (int k = 9; k <= 14; ++k)
        put(second, k, s.at(8, n - 15 + k));
    put(second, 8, s.at(8, n - 7));
    put(second, 7, s.at(n - 8, 8));
    put(second, 6, s.at(n - 7, 8));
    return {Bits(first, 15), Bits(second, 15)};
}

} // namespace

TEST(QrMatrix, FormatWords)
{
    struct Case { Level level; int mask; const char* word; };
    const Case cases[] = {
        {M, 0, "101010000010010"},
        {L, 0, "111011111000100"},
        {H, 5, "000001001010101"},
        {L, 5, "110001100011000"},
        {M, 5, "100000011001110"}, // the standard's worked example
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bits(FormatWord(c.level, c.mask), 15), c.word) << c.level << "/" << c.mask;
}

TEST(QrMatrix, VersionWords)
{
    EXPECT_EQ(Bits(VersionWord(7), 18), "000111110010010100");
    EXPECT_EQ(Bits(VersionWord(40), 18), "101000110001101001");
    EXPECT_EQ(BCHCode(7, 7973, 4096, 12), 0b110010010100);
}

TEST(QrMatrix, TemplateLeavesTheDataModulesFree)
{
    EXPECT_TRUE(DrawFunctionPatterns(0).empty());
    EXPECT_TRUE(DrawFunctionPatterns(41).empty());
    for (int v = 1; v <= 40; ++v) {
        const ModuleMatrix t = DrawFunctionPatterns(v);
        ASSERT_EQ(t.size, SymbolSize(v));
        int free = 0;
        for (uint8_t c : t.cells)
            free += c == Free;
        EXPECT_EQ(free, DataModuleCount(v)) << v;
    }
}

TEST(QrMatrix, FunctionPatternsOfVersionOne)
{
    const ModuleMatrix t = DrawFunctionPatterns(1);
    const char* rows[] = {"1111111", "1222221", "1211121", "1211121", "1211121", "1222221", "1111111"};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint8_t expected = uint8_t(rows[y][x] - '0');
            EXPECT_EQ(t.at(x, y), expected);
            EXPECT_EQ(t.at(14 + x, y), expected);
            EXPECT_EQ(t.at(x, 14 + y), expected);
        }
    for (int i = 8; i <= 12; ++i) {
        EXPECT_EQ(t.at(i, 6), i % 2 == 0 ? Dark : Light);
        EXPECT_EQ(t.at(6, i), i % 2 == 0 ? Dark : Light);
    }
    EXPECT_EQ(t.at(8, 13), Dark);
}

TEST(QrMatrix, FormatInformationInBothCopies)
{
    struct Case { Level level; int mask; const char* word; };
    const Case cases[] = {{M, 0, "101010000010010"}, {L, 5, "110001100011000"}};
    for (const Case& c : cases) {
        const ModuleMatrix t = DrawFunctionPatterns(1);
        ModuleMatrix data(t.size);
        ApplyMask(data, c.mask);
        const ModuleMatrix s = ComposeSymbol(t, data, 1, c.level, c.mask);
        const auto [first, second] = ReadFormat(s);
        EXPECT_EQ(first, c.word);
        EXPECT_EQ(second, c.word);
        EXPECT_EQ(s.at(8, 13), 1); // the dark module
    }
}

TEST(QrMatrix, VersionInformationInBothBlocks)
{
    const ModuleMatrix t = DrawFunctionPatterns(7);
    const int n = t.size;
    const ModuleMatrix s = ComposeSymbol(t, ModuleMatrix(n), 7, M, 0);
    int lower = 0, upper = 0;
    for (int k = 0; k < 18; ++k) {
        lower |= s.at(k / 3, n - 11 + k % 3) << k;
        upper |= s.at(n - 11 + k % 3, k / 3) << k;
    }
    EXPECT_EQ(Bits(lower, 18), "000111110010010100");
    EXPECT_EQ(Bits(upper, 18), "000111110010010100");
    EXPECT_EQ(s.at(0, n - 11), 0); // bit 0
    EXPECT_EQ(s.at(n - 9, 5), 0);  // bit 17
    EXPECT_EQ(s.at(0, n - 9), 1);  // bit 2
}

TEST(QrMatrix, MaskPatterns)
{
    const char* firstRows[8][2] = {
        {"101010", "010101"}, {"111111", "000000"}, {"100100", "100100"}, {"100100", "001001"},
        {"111000", "111000"}, {"111111", "100000"}, {"111111", "111000"}, {"101010", "000111"},
    };
    for (int mask = 0; mask < 8; ++mask) {
        ModuleMatrix m(6);
        EXPECT_EQ(ApplyMask(m, mask), mask);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(m.at(x, y), firstRows[mask][y][x] - '0') << "mask " << mask << " at " << x << "," << y;
    }
    ModuleMatrix outside(6), zero(6);
    EXPECT_EQ(ApplyMask(outside, 8), 0);
    ApplyMask(zero, 0);
    EXPECT_EQ(outside.cells, zero.cells);
    EXPECT_EQ(ApplyMask(outside, -1), 0);
}

TEST(QrMatrix, PlacementStartsInTheBottomRightCorner)
{
    const ModuleMatrix t = DrawFunctionPatterns(1);
    BitStream bits;
    bits.Append(0b10110001, 8);
    const ModuleMatrix d = PlaceCodewords(t, bits);
    // Upward in columns 20 and 19: (20,20) (19,20) (20,19) (19,19) (20,18) ...
    EXPECT_EQ(d.at(20, 20), 1);
    EXPECT_EQ(d.at(19, 20), 0);
    EXPECT_EQ(d.at(20, 19), 1);
    EXPECT_EQ(d.at(19, 19), 1);
    EXPECT_EQ(d.at(20, 18), 0);
    EXPECT_EQ(d.at(19, 18), 0);
    EXPECT_EQ(d.at(20, 17), 0);
    EXPECT_EQ(d.at(19, 17), 1);
}

TEST(QrMatrix, RemainderModulesStayZero)
{
    // Version 2 has 359 data modules: 44 codewords fill 352, the last 7 are remainder bits.
    const ModuleMatrix t = DrawFunctionPatterns(2);
    BitStream ones;
    for (int i = 0; i < 44; ++i)
        ones.Append(0xFF, 8);
    const ModuleMatrix d = PlaceCodewords(t, ones);
    int set = 0, free = 0;
    for (int y = 0; y < t.size; ++y)
        for (int x = 0; x < t.size; ++x)
            if (t.at(x, y) == Free) {
                ++free;
                set += d.at(x, y);
            }
    EXPECT_EQ(free, 359);
    EXPECT_EQ(set, 352);
}

TEST(QrMatrix, PenaltyRules)
{
    // All light, 5 x 5: ten runs of five (N1, 3 each), sixteen 2 x 2 blocks (N2, 3 each) and no
    // dark modules at all (N4, ten steps of 5 % from half, 10 each).
    ModuleMatrix light(5);
    EXPECT_EQ(MaskPenalty(light), 10 * 3 + 16 * 3 + 100);
    // A chequerboard has no runs, no blocks, and 13 of 25 modules dark (52 %).
    ModuleMatrix chequer(5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            chequer.at(x, y) = (x + y + 1) % 2;
    EXPECT_EQ(MaskPenalty(chequer), 0);
}
