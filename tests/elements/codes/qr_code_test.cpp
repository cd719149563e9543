#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/codes/qr_code.h"
#include "elements/codes/qr_matrix.h"

using namespace codes;
using namespace codes::qr;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

} // namespace

TEST(QrCode, DataCodewordsOfEightDigitsAtOneM)
{
    clsQRCode qr;
    const auto codewords = qr.DataCodewords(Bytes("12345678"), 1, M, KanjiMode::Off);
    ASSERT_TRUE(codewords);
    EXPECT_EQ(*codewords, (std::vector<uint8_t>{16, 32, 123, 114, 39, 0, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17}));
}

TEST(QrCode, StandardExampleCodewordSequence)
{
    // "01234567" at 1-M, as worked through in ISO/IEC 18004: 16 data and 10 check codewords.
    clsQRCode qr;
    const auto data = qr.DataCodewords(Bytes("01234567"), 1, M, KanjiMode::Off);
    ASSERT_TRUE(data);
    EXPECT_EQ(qr.InterleavedCodewords(*data, 1, M),
              (std::vector<uint8_t>{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17,
                                    165, 36, 212, 193, 237, 54, 199, 135, 44, 85}));
}

TEST(QrCode, CapacityOfVersionOneM)
{
    clsQRCode qr;
    EXPECT_TRUE(qr.MakeQRSymbol(std::vector<uint8_t>(14, 'a'), 1, 2, 0));
    EXPECT_FALSE(qr.MakeQRSymbol(std::vector<uint8_t>(15, 'a'), 1, 2, 0));
}

TEST(QrCode, AutomaticVersion)
{
    struct Case { int bytes; int version; };
    const Case cases[] = {{1, 1}, {14, 1}, {15, 2}, {174, 9}, {180, 9}, {200, 10}, {2331, 40}};
    clsQRCode qr;
    for (const Case& c : cases) {
        const auto symbol = qr.MakeQRSymbol(std::vector<uint8_t>(c.bytes, 'a'), 0, 2, 0);
        ASSERT_TRUE(symbol) << c.bytes;
        EXPECT_EQ(symbol->version, c.version) << c.bytes;
        EXPECT_EQ(symbol->modules.size, SymbolSize(c.version));
    }
    EXPECT_FALSE(qr.MakeQRSymbol(std::vector<uint8_t>(2332, 'a'), 0, 2, 0)); // beyond 40-M
}

TEST(QrCode, VersionAndLevelArguments)
{
    clsQRCode qr;
    const auto data = Bytes("VANTREL");
    EXPECT_EQ(qr.MakeQRSymbol(data, 41, 2, 0)->version, 1); // above 40 chooses automatically
    EXPECT_FALSE(qr.MakeQRSymbol(data, -1, 2, 0));
    for (int level : {0, 5, 2})
        EXPECT_EQ(qr.MakeQRSymbol(data, 3, level, 0)->level, M) << level;
    EXPECT_EQ(qr.MakeQRSymbol(data, 3, 1, 0)->level, L);
    EXPECT_EQ(qr.MakeQRSymbol(data, 3, 4, 0)->level, H);
    EXPECT_EQ(qr.MakeQRSymbol(data, 3, 2, 6)->mask, 6);
}

TEST(QrCode, CapacityIsCheckedBeforeSegmenting)
{
    // Numeric capacities of the standard's table: digits are the densest data, so one byte more
    // than they allow is refused by its length alone.
    const struct {
        int version;
        Level level;
        int digits;
    } rows[] = {{1, L, 41}, {10, M, 513}, {40, L, 7089}};
    clsQRCode qr;
    for (const auto& row : rows) {
        const int capacityBits = qr::DataCodewords(row.version, row.level) * 8;
        EXPECT_LE(FewestBits(row.digits, row.version), capacityBits) << row.version;
        EXPECT_GT(FewestBits(row.digits + 1, row.version), capacityBits) << row.version;
        const std::vector<uint8_t> digits(size_t(row.digits), '5');
        EXPECT_TRUE(qr.MakeQRSymbol(digits, row.version, row.level + 1, 0)) << row.version;
        EXPECT_FALSE(qr.MakeQRSymbol(std::vector<uint8_t>(digits.size() + 1, '5'), row.version, row.level + 1, 0))
            << row.version;
    }
    EXPECT_EQ(qr.ChooseVersion(std::vector<uint8_t>(7089, '5'), L, KanjiMode::Off), 40);
    // Five megabytes are refused at once, whether the version is chosen or given.
    const std::vector<uint8_t> huge(5u << 20, 'x');
    EXPECT_EQ(qr.ChooseVersion(huge, L, KanjiMode::Off), 0);
    EXPECT_FALSE(qr.MakeQRSymbol(huge, 0, 1, -1));
    EXPECT_FALSE(qr.MakeQRSymbol(huge, 40, 1, -1));
}

TEST(QrCode, FixedVersionRefusesOverlongDataWithoutWritingIt)
{
    clsQRCode qr;
    EXPECT_FALSE(qr.MakeQRSymbol(std::vector<uint8_t>(100000, '1'), 40, 1, 0));
    EXPECT_FALSE(qr.MakeQRSymbol(std::vector<uint8_t>(100000, 'x'), 0, 1, 0));
}

TEST(QrCode, EmptyDataGivesVersionOneOfPadding)
{
    clsQRCode qr;
    const auto codewords = qr.DataCodewords({}, 1, M, KanjiMode::Off);
    ASSERT_TRUE(codewords);
    EXPECT_EQ((*codewords)[0], 0);
    EXPECT_EQ((*codewords)[1], 236);
    EXPECT_EQ((*codewords)[2], 17);
    EXPECT_EQ(qr.MakeQRSymbol({}, 0, 2, 0)->version, 1);
}

TEST(QrCode, FullSymbolCutsTheTerminator)
{
    // 34 digits at 1-M take 4 + 10 + 11 * 10 + 4 = 128 bits, exactly the 16 data codewords, so the
    // terminator is left out; 35 digits take 131 bits and do not fit.
    clsQRCode qr;
    const auto codewords = qr.DataCodewords(std::vector<uint8_t>(34, '9'), 1, M, KanjiMode::Off);
    ASSERT_TRUE(codewords);
    EXPECT_EQ(codewords->size(), 16u);
    EXPECT_FALSE(qr.DataCodewords(std::vector<uint8_t>(35, '9'), 1, M, KanjiMode::Off));
}

TEST(QrCode, ShortAndLongBlocksInterleave)
{
    // 14-L: 461 data codewords in three blocks of 115 and one of 116, 30 check codewords each.
    clsQRCode qr;
    std::vector<uint8_t> data(461);
    for (int i = 0; i < 461; ++i)
        data[i] = uint8_t(i);
    const auto out = qr.InterleavedCodewords(data, 14, L);
    ASSERT_EQ(int(out.size()), TotalCodewords(14));
    EXPECT_EQ(out[0], 0);   // block 0, codeword 0
    EXPECT_EQ(out[1], uint8_t(115)); // block 1
    EXPECT_EQ(out[2], uint8_t(230)); // block 2
    EXPECT_EQ(out[3], uint8_t(345)); // block 3, the long one
    EXPECT_EQ(out[4], 1);
    EXPECT_EQ(out[4 * 115], uint8_t(460)); // the last data column comes from the long block only
}
