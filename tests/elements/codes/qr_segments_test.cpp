#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/codes/qr_segments.h"

using namespace codes::qr;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Segments as (mode, character count) pairs.
std::vector<std::pair<Mode, int>> Shape(const std::vector<uint8_t>& data, int version,
                                        KanjiMode kanji = KanjiMode::Off)
{
    std::vector<std::pair<Mode, int>> shape;
    for (const Segment& s : OptimalSegments(data, version, kanji).segments)
        shape.emplace_back(s.mode, s.Characters());
    return shape;
}

std::string BitText(const codes::BitStream& bits)
{
    std::string text;
    for (uint8_t b : bits.bits())
        text += char('0' + b);
    return text;
}

using Shapes = std::vector<std::pair<Mode, int>>;

} // namespace

TEST(QrSegments, CharacterClasses)
{
    EXPECT_EQ(CharClass('0'), 1);
    EXPECT_EQ(CharClass('9'), 1);
    for (char c : std::string("AZ $%*+-./:"))
        EXPECT_EQ(CharClass(uint8_t(c)), 2) << c;
    for (char c : std::string("az#,_@"))
        EXPECT_EQ(CharClass(uint8_t(c)), 0) << c;
    EXPECT_EQ(CharClass(0), 0);
    EXPECT_EQ(AlnumValue('0'), 0);
    EXPECT_EQ(AlnumValue('A'), 10);
    EXPECT_EQ(AlnumValue(' '), 36);
    EXPECT_EQ(AlnumValue(':'), 44);
    EXPECT_EQ(AlnumValue('a'), 0);
}

TEST(QrSegments, KanjiPairRanges)
{
    EXPECT_TRUE(IsKanjiPair(0x81, 0x40));
    EXPECT_TRUE(IsKanjiPair(0x9F, 0xFC));
    EXPECT_TRUE(IsKanjiPair(0xE0, 0x40));
    EXPECT_TRUE(IsKanjiPair(0xEB, 0xBF));
    EXPECT_FALSE(IsKanjiPair(0xEB, 0xC0));
    EXPECT_FALSE(IsKanjiPair(0x81, 0x3F));
    EXPECT_FALSE(IsKanjiPair(0xA0, 0x80));
    EXPECT_FALSE(IsKanjiPair(0xEC, 0x80));
}

TEST(QrSegments, EightDigitsAtVersionOne)
{
    const auto data = Bytes("12345678");
    const auto s = OptimalSegments(data, 1, KanjiMode::Off);
    codes::BitStream bits;
    EXPECT_EQ(WriteSegments(bits, data, s.segments, 1), 45);
    EXPECT_EQ(s.bits + 4, 45);
    EXPECT_EQ(BitText(bits), "0001" "0000001000" "0001111011" "0111001000" "1001110" "0000");
}

TEST(QrSegments, ChoosesTheCheapestModes)
{
    struct Case { std::string text; Shapes shape; int bits; };
    const Case cases[] = {
        {"HELLO WORLD", {{Mode::Alphanumeric, 11}}, 78},
        {"Hello World", {{Mode::Byte, 11}}, 104},
        {"a1234", {{Mode::Byte, 1}, {Mode::Numeric, 4}}, 52},
        {"ab12", {{Mode::Byte, 4}}, 48},
        {"123ABC", {{Mode::Alphanumeric, 6}}, -1},
        {"1234567ABC", {{Mode::Numeric, 7}, {Mode::Alphanumeric, 3}}, -1},
        {"abcABCDEFGH", {{Mode::Byte, 3}, {Mode::Alphanumeric, 8}}, -1},
        {"abcABCDEFGHabc", {{Mode::Byte, 14}}, -1},
    };
    for (const Case& c : cases) {
        const auto data = Bytes(c.text);
        EXPECT_EQ(Shape(data, 1), c.shape) << c.text;
        const auto s = OptimalSegments(data, 1, KanjiMode::Off);
        codes::BitStream bits;
        const int written = WriteSegments(bits, data, s.segments, 1);
        EXPECT_EQ(written, s.bits + 4) << c.text; // the count and the stream agree
        if (c.bits > 0) {
            EXPECT_EQ(written, c.bits) << c.text;
        }
    }
}

TEST(QrSegments, ShiftJisKanji)
{
    const std::vector<uint8_t> kana = {0x82, 0xA0, 0x82, 0xA2};
    EXPECT_EQ(Shape(kana, 1, KanjiMode::ShiftJis), (Shapes{{Mode::Kanji, 2}}));
    EXPECT_EQ(Shape({0x41, 0x82, 0xA0}, 1, KanjiMode::ShiftJis), (Shapes{{Mode::Byte, 3}}));

    // 0x935F (点) encodes as 0xD9F: (0x93 - 0x81) * 0xC0 + (0x5F - 0x40).
    const std::vector<uint8_t> ten = {0x93, 0x5F};
    const auto s = OptimalSegments(ten, 1, KanjiMode::ShiftJis);
    codes::BitStream bits;
    WriteSegments(bits, ten, s.segments, 1);
    EXPECT_EQ(BitText(bits), "1000" "00000001" "0110110011111" "0000");
}

TEST(QrSegments, NoKanjiModeForOtherEncodings)
{
    // UTF-8 的 (E7 9A 84) eight times: every byte pair lies in the Shift JIS ranges, but only
    // Shift JIS text may take Kanji mode.
    std::vector<uint8_t> utf8;
    for (int i = 0; i < 8; ++i)
        utf8.insert(utf8.end(), {0xE7, 0x9A, 0x84});
    EXPECT_EQ(Shape(utf8, 1), (Shapes{{Mode::Byte, 24}}));
    EXPECT_EQ(Shape(utf8, 1, KanjiMode::ShiftJis), (Shapes{{Mode::Kanji, 12}}));
}

TEST(QrSegments, LongRunsSplitAtTheCountLimit)
{
    struct Case { std::vector<uint8_t> data; int version; KanjiMode kanji; Shapes shape; };
    std::vector<uint8_t> kanji;
    for (int i = 0; i < 260; ++i)
        kanji.insert(kanji.end(), {0x88, 0x9F});
    const Case cases[] = {
        {std::vector<uint8_t>(300, 'a'), 1, KanjiMode::Off, {{Mode::Byte, 255}, {Mode::Byte, 45}}},
        {std::vector<uint8_t>(300, 'a'), 10, KanjiMode::Off, {{Mode::Byte, 300}}},
        {std::vector<uint8_t>(520, 'A'), 1, KanjiMode::Off, {{Mode::Alphanumeric, 511}, {Mode::Alphanumeric, 9}}},
        {std::vector<uint8_t>(1030, '7'), 1, KanjiMode::Off, {{Mode::Numeric, 1023}, {Mode::Numeric, 7}}},
        {kanji, 1, KanjiMode::ShiftJis, {{Mode::Kanji, 255}, {Mode::Kanji, 5}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shape(c.data, c.version, c.kanji), c.shape);
        const auto s = OptimalSegments(c.data, c.version, c.kanji);
        codes::BitStream bits;
        EXPECT_EQ(WriteSegments(bits, c.data, s.segments, c.version), s.bits + 4);
    }
}

TEST(QrSegments, EmptyDataIsTheTerminatorAlone)
{
    const std::vector<uint8_t> none;
    const auto s = OptimalSegments(none, 1, KanjiMode::Off);
    EXPECT_TRUE(s.segments.empty());
    codes::BitStream bits;
    EXPECT_EQ(WriteSegments(bits, none, s.segments, 1), 4);
}
