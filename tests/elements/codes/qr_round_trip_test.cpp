#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/codes/qr_code.h"
#include "zbar_reader.h"

using namespace codes;

namespace {

struct Case {
    const char* name;
    std::string text;
    int version; // 0 = automatic
    int level;   // 1-4
    int mask;
};

std::string Repeat(const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

void ExpectRoundTrip(const Case& c, qr::KanjiMode kanji = qr::KanjiMode::Off)
{
    clsQRCode qr;
    const std::vector<uint8_t> data(c.text.begin(), c.text.end());
    const auto symbol = qr.MakeQRSymbol(data, c.version, c.level, c.mask, kanji);
    ASSERT_TRUE(symbol) << c.name;
    if (c.version > 0) {
        EXPECT_EQ(symbol->version, c.version) << c.name;
    }
    const auto read = zbar_reader::Read(zbar_reader::MatrixPicture(symbol->modules), QString("qr_") + c.name);
    ASSERT_TRUE(read) << c.name << ": zbarimg found no symbol";
    EXPECT_EQ(*read, c.text) << c.name;
}

class QrRoundTrip : public ::testing::Test {};

} // namespace

TEST_F(QrRoundTrip, ModesVersionsAndLevels)
{
    const std::string chinese = "增值税专用发票 No.0012345 金额：壹仟贰佰元整";
    const Case cases[] = {
        {"numeric_1L", "12345678", 1, 1, 0},
        {"numeric_5H", Repeat("3141592653", 10), 5, 4, 3},
        {"alnum_1Q", "HELLO WORLD", 1, 3, 2},
        {"alnum_7M", Repeat("VANTREL-DESK $12.50/", 6), 7, 2, 5},
        {"byte_2M", "Hello, bills!", 2, 2, 1},
        {"byte_10Q", Repeat("Invoice line; ", 10), 10, 3, 4},
        {"mixed_14L", "abc" + Repeat("0123456789", 20) + "XYZ-ABC-" + Repeat("x", 50), 14, 1, 6},
        {"utf8_5M", chinese, 5, 2, 7},
        {"utf8_auto_H", Repeat(chinese, 4), 0, 4, 0},
        {"byte_21L", Repeat("The quick brown fox. ", 30), 21, 1, 2},
        {"byte_27M", Repeat("Overprinted stationery, ", 40), 27, 2, 5},
        {"numeric_40L", Repeat("9876543210", 700), 40, 1, 1},
        {"byte_40H", Repeat("q", 1273), 40, 4, 3},
        {"empty_auto", "", 0, 2, 0},
        {"trailing_line_feed_2M", "first line\nsecond line\n", 2, 2, 1},
    };
    for (const Case& c : cases)
        ExpectRoundTrip(c);
}

TEST_F(QrRoundTrip, EveryMaskAndLevel)
{
    for (int level = 1; level <= 4; ++level)
        for (int mask = 0; mask < 8; ++mask) {
            const std::string name = "mask" + std::to_string(mask) + "_level" + std::to_string(level);
            ExpectRoundTrip({name.c_str(), "VantrelDesk " + name, 0, level, mask});
        }
}

TEST_F(QrRoundTrip, AutomaticMask)
{
    ExpectRoundTrip({"auto_mask", "https://example.invalid/bill?no=000123", 0, 2, -1});
}

TEST_F(QrRoundTrip, ShiftJisKanji)
{
    // 点茗 in Shift JIS, as one Kanji segment; the scanner hands back the Shift JIS bytes.
    ExpectRoundTrip({"kanji_1M", "\x93\x5F\xE4\xAA", 1, 2, 0}, qr::KanjiMode::ShiftJis);
}
