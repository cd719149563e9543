#include "elements/digit_positions.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

// Box texts in the tables are written with "_" for a blank box.
QString Boxes(const char* utf8) { return QString::fromUtf8(utf8).replace(u'_', u' '); }

TEST(DigitPositions, CaptionsOfTheDefaultMoneyRange) {
  QString captions;
  for (int i = 1; i <= BoxCount(1, 11); ++i) captions += PositionCaption(1 + i - 1);
  EXPECT_EQ(BoxCount(1, 11), 11);
  EXPECT_EQ(captions, "亿千百十万千百十元角分");
  EXPECT_EQ(BoxCount(0, 11), 12);
  EXPECT_EQ(PositionNames().join(","), "十亿,亿,千万,百万,十万,万,千,百,十,元,角,分");
}

TEST(DigitPositions, AmountLayoutWorkedTable) {
  const struct {
    const char* value;
    int max, min;
    const char* stored;
    const char* boxes;
    bool negative;
  } rows[] = {
      {"1234.5", 5, 11, "1234.50", "￥123450", false},
      {"1234.5", 1, 11, "1234.50", "____￥123450", false},
      {"0.05", 1, 11, "0.05", "_______￥005", false},
      {"-1234.5", 1, 11, "-1234.50", "____￥123450", true},
      {"1234.56", 1, 9, "1234.56", "____￥1234", false},
      {"1,234.5", 5, 11, "1234.50", "￥123450", false},
  };
  for (const auto& row : rows) {
    const BoxLayout l = AmountToBoxes(QString::fromUtf8(row.value), row.max, row.min, "￥", "keep");
    EXPECT_EQ(l.value, row.stored) << row.value;
    EXPECT_EQ(l.boxText, Boxes(row.boxes)) << row.value;
    EXPECT_EQ(l.negative, row.negative) << row.value;
    EXPECT_FALSE(l.overflow) << row.value;
  }
}

TEST(DigitPositions, DigitsBeyondTheHighestBoxAreReportedAsOverflow) {
  // 1234567.89 in 万..分 would lose the 1 and the 2 (and the sign).
  const BoxLayout l = AmountToBoxes("1234567.89", 5, 11, "￥", "");
  EXPECT_TRUE(l.overflow);
  EXPECT_TRUE(AmountToBoxes("1234567.89", 5, 9, "￥", "").overflow);
  // Exactly as many digits as boxes fits; only the sign has no room.
  const BoxLayout full = AmountToBoxes("12345.67", 5, 11, "￥", "");
  EXPECT_FALSE(full.overflow);
  EXPECT_EQ(full.boxText, "1234567");
}

TEST(DigitPositions, FullWithSignLeavesNoBlank) {
  EXPECT_EQ(AmountToBoxes("2345.67", 5, 11, "￥", "").boxText, "￥234567");
}

TEST(DigitPositions, MultiCharacterSignTakesOneBoxPerCharacter) {
  EXPECT_EQ(AmountToBoxes("12.5", 1, 11, "US$", "").boxText, Boxes("____US$1250"));
  EXPECT_EQ(AmountToBoxes("12.5", 1, 11, "<无>", "").boxText, Boxes("_______1250"));
}

TEST(DigitPositions, LowestBoxYuanCutsTheDecimals) {
  EXPECT_EQ(AmountToBoxes("0.99", 1, 9, "￥", "").boxText, Boxes("_______￥0"));
}

TEST(DigitPositions, NoCharacterOnTheLowestBoxKeepsTheText) {
  // Boxes 亿..十 (min 8): "￥005" reaches position 8 only with four characters or more.
  EXPECT_EQ(AmountToBoxes("0.05", 1, 8, "<无>", "before").boxText, "before");
}

TEST(DigitPositions, ZeroAndEmptyValue) {
  const struct {
    int max, min;
    bool zeroStyle;
    const char* boxes;
  } rows[] = {
      {1, 11, true, "________000"}, {1, 10, true, "________00"}, {1, 9, true, "________0"},
      {1, 11, false, "___________"}, {1, 8, true, "keep"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ZeroBoxes(row.max, row.min, row.zeroStyle, "keep"), Boxes(row.boxes)) << row.min;
}

TEST(DigitPositions, LimitMark) {
  EXPECT_EQ(LimitMarkBoxes(1, 11, 4, "￥"), Boxes("___￥_______"));
  EXPECT_EQ(LimitMarkBoxes(1, 11, 4, "<无>"), Boxes("___________"));
  // A position outside the boxes still gives one character per box.
  EXPECT_EQ(LimitMarkBoxes(5, 11, 2, "￥"), Boxes("_______"));
}

TEST(DigitPositions, ReadingBack) {
  EXPECT_EQ(BoxesToAmount(Boxes("_____123450"), 11, true), "-1234.50");
  EXPECT_EQ(BoxesToAmount("005", 11, false), "0.05");
  EXPECT_EQ(BoxesToAmount("12", 9, false), "12.00");
  EXPECT_EQ(BoxesToAmount("12", 8, false), "120.00");
  EXPECT_EQ(BoxesToAmount("125", 10, false), "12.50");
  EXPECT_FALSE(BoxesToAmount(Boxes("_______"), 11, false).has_value());
  EXPECT_FALSE(BoxesToAmount("", 11, false).has_value());
  // A sign a host left in the text does not spoil the digits.
  EXPECT_EQ(BoxesToAmount(Boxes("__￥12345"), 11, false), "123.45");
}

}  // namespace
}  // namespace elements
