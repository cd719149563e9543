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
    AmountFit fit;
  } rows[] = {
      {"1234.5", 5, 11, "1234.50", "￥123450", false, AmountFit::Fits},
      {"1234.5", 1, 11, "1234.50", "____￥123450", false, AmountFit::Fits},
      {"0.05", 1, 11, "0.05", "_______￥005", false, AmountFit::Fits},
      {"-1234.5", 1, 11, "-1234.50", "___-￥123450", true, AmountFit::Fits},  // the minus in the box before the sign
      // The boxes would show 1234 of 1234.56: the amount is said not to fit.
      {"1234.56", 1, 9, "1234.56", "____￥1234", false, AmountFit::BelowLowest},
      {"1,234.5", 5, 11, "1234.50", "￥123450", false, AmountFit::Fits},
  };
  for (const auto& row : rows) {
    const BoxLayout l = AmountToBoxes(QString::fromUtf8(row.value), row.max, row.min, "￥", "keep");
    EXPECT_EQ(l.value, row.stored) << row.value;
    EXPECT_EQ(l.boxText, Boxes(row.boxes)) << row.value;
    EXPECT_EQ(l.negative, row.negative) << row.value;
    EXPECT_EQ(l.fit, row.fit) << row.value;
  }
}

TEST(DigitPositions, DigitsBeyondTheHighestBoxAreReportedAsOverflow) {
  // 1234567.89 in 万..分 would lose the 1 and the 2 (and the sign).
  const BoxLayout l = AmountToBoxes("1234567.89", 5, 11, "￥", "");
  EXPECT_EQ(l.fit, AmountFit::TooLarge);
  EXPECT_EQ(AmountToBoxes("1234567.89", 5, 9, "￥", "").fit, AmountFit::TooLarge);
  // Exactly as many digits as boxes fits; only the sign has no room.
  const BoxLayout full = AmountToBoxes("12345.67", 5, 11, "￥", "");
  EXPECT_EQ(full.fit, AmountFit::Fits);
  EXPECT_EQ(full.boxText, "1234567");
}

TEST(DigitPositions, ZerosBeforeTheHighestDigitAreNoDigitsOfTheAmount) {
  // "0.50" splits into "050": its 0 of the 元 place is a filler, so a 角分 range holds the amount.
  const struct {
    const char* what;
    const char* value;
    int max, min;
    bool overflow;
    const char* boxes;
  } rows[] = {
      {"half a yuan fills 角分", "0.50", 10, 11, false, "50"},
      {"five fen fills 角分", "0.05", 10, 11, false, "05"},
      {"a zero amount fits 角分", "0", 10, 11, false, "00"},
      {"one and a half yuan has no 元 box in 角分", "1.50", 10, 11, true, "50"},
      {"five fen fits the 分 box alone", "0.05", 11, 11, false, "5"},
      {"half a yuan has no 角 box in 分 alone", "0.50", 11, 11, true, "0"},
      {"a negative half yuan leaves its minus no box in 角分", "-0.50", 10, 11, true, "50"},
      {"ten yuan has no 十 box in 元..分", "10.50", 9, 11, true, "050"},
  };
  for (const auto& row : rows) {
    const BoxLayout l = AmountToBoxes(QString::fromUtf8(row.value), row.max, row.min, "<无>", "keep");
    EXPECT_EQ(l.fit == AmountFit::TooLarge, row.overflow) << row.what;
    EXPECT_EQ(l.boxText, Boxes(row.boxes)) << row.what;
  }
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
  EXPECT_EQ(AmountToBoxes("0.99", 1, 9, "￥", "").fit, AmountFit::BelowLowest) << "the element refuses it";
}

// An amount fits boxes max..min when no digit of it stands above the highest box and none other than
// 0 below the lowest: a clerk reading the boxes reads the amount stored.
TEST(DigitPositions, AnAmountFitsTheBoxesWhenTheyShowEveryDigitOfIt) {
  const struct {
    const char* value;
    int max, min;
    AmountFit fit;
  } rows[] = {
      {"12.34", 5, 11, AmountFit::Fits},        {"12.34", 5, 10, AmountFit::BelowLowest},
      {"12.30", 5, 10, AmountFit::Fits},        {"12.34", 5, 9, AmountFit::BelowLowest},
      {"12.3", 5, 9, AmountFit::BelowLowest},   {"12", 5, 9, AmountFit::Fits},
      {"120", 5, 8, AmountFit::Fits},           {"125", 5, 8, AmountFit::BelowLowest},
      {"-12.34", 5, 10, AmountFit::BelowLowest}, {"0.05", 5, 10, AmountFit::BelowLowest},
      {"0", 5, 9, AmountFit::Fits},             {"1234567.89", 5, 10, AmountFit::TooLarge},
  };
  for (const auto& row : rows) {
    const std::optional<Amount> amount = SplitAmount(QString::fromUtf8(row.value));
    ASSERT_TRUE(amount) << row.value;
    EXPECT_EQ(FitOnBoxes(*amount, row.max, row.min), row.fit) << row.value << " in " << row.max << ".." << row.min;
  }
  EXPECT_EQ(LeftEmptyText(AmountFit::BelowLowest, QStringLiteral("小写"), QStringLiteral("12.34"), QStringLiteral("金额框"), 10),
            QStringLiteral("“小写”的金额 12.34 有金额框最低位（角）以下的位数，未被接受：金额框已留空，打印和保存时都是空的。"));
  EXPECT_EQ(LeftEmptyText(AmountFit::TooLarge, QStringLiteral("小写"), QStringLiteral("123456.00"), QStringLiteral("间隔框"), 11),
            QStringLiteral("“小写”的金额 123456.00 的位数超出了间隔框的最高位，未被接受：间隔框已留空，打印和保存时都是空的。"));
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
  // A gap between digits is a 0 in that place, not a shift of the higher digits.
  EXPECT_EQ(BoxesToAmount(Boxes("1_3"), 9, false), "103.00");
  EXPECT_EQ(BoxesToAmount(Boxes("_1_305"), 11, false), "103.05");
}

// The digit-string edits, as a money entry of 5 boxes (百 .. 分, max 7, min 11) goes through them
// in the worked example: type 5 on the units box, ".", 3, 7, Delete, Backspace on the tenths.
TEST(DigitEdits, WorkedExampleOfAHundredthsRange) {
  QString t = Boxes("_____");
  DigitTyped typed = TypeDigit(t, 3, 11, u'5');
  EXPECT_EQ(typed.digits, Boxes("__500"));
  EXPECT_EQ(BoxesToAmount(typed.digits, 11, false), "5.00");
  int caret = CaretOnPoint(typed.caret, 5, 11);
  EXPECT_EQ(caret, 4);
  typed = TypeDigit(typed.digits, caret, 11, u'3');
  EXPECT_EQ(typed.digits, Boxes("__530"));
  EXPECT_EQ(typed.caret, 5) << "from the tenths the caret goes on to the hundredths";
  typed = TypeDigit(typed.digits, typed.caret, 11, u'7');
  EXPECT_EQ(typed.digits, Boxes("__537"));
  t = DeleteDigit(typed.digits, 5, 11);
  EXPECT_EQ(t, Boxes("__530"));
  t = DeleteDigit(t, 4, 11);
  EXPECT_EQ(t, Boxes("__500")) << "the 0 of the hundredths moves into the tenths";
}

TEST(DigitEdits, TypingTable) {
  const struct {
    const char* what;
    const char* before;
    int caret, min;
    char digit;
    bool accepted;
    const char* after;
    int caretAfter;
  } rows[] = {
      {"units range: the last box pushes the digits left", "_12", 3, 9, '3', true, "123", 3},
      {"tens range: typed on the last box", "__1", 3, 8, '2', true, "_12", 3},
      {"inserting in the middle moves the left part left", "_1234", 3, 11, '9', true, "12934", 3},
      {"a digit that would push one out of box 1 is refused", "12345", 3, 11, '9', false, "12345", 3},
      {"so is one landing left of the digits on a full entry", "123__", 4, 9, '9', false, "123__", 4},
      {"box 1 itself is overwritten, nothing pushed", "1____", 1, 11, '7', true, "70000", 1},
      {"the last decimal place is overwritten", "12345", 5, 11, '0', true, "12340", 5},
      {"the tenths of a 分 range are overwritten", "12345", 4, 11, '0', true, "12305", 5},
  };
  for (const auto& row : rows) {
    const DigitTyped typed = TypeDigit(Boxes(row.before), row.caret, row.min, QChar(row.digit));
    EXPECT_EQ(typed.accepted, row.accepted) << row.what;
    EXPECT_EQ(typed.digits, Boxes(row.after)) << row.what;
    EXPECT_EQ(typed.caret, row.caretAfter) << row.what;
  }
}

TEST(DigitEdits, DeleteOnAnEmptyEntry) {
  // Empty entries are padded to blanks first; only the decimal rules leave a 0.
  EXPECT_EQ(DeleteDigit(Boxes("_____"), 5, 11), Boxes("____0"));
  EXPECT_EQ(DeleteDigit(Boxes("_____"), 4, 11), Boxes("____0"));
  EXPECT_EQ(DeleteDigit(Boxes("_____"), 3, 11), Boxes("_____"));
  EXPECT_EQ(DeleteDigit(Boxes("___"), 3, 9), Boxes("___"));
}

TEST(DigitEdits, CaretMoves) {
  EXPECT_EQ(CaretLeft(Boxes("__123"), 3), 2) << "on a digit";
  EXPECT_EQ(CaretLeft(Boxes("__123"), 2), 2) << "stops on the blank left of the digits";
  EXPECT_EQ(CaretLeft(Boxes("12345"), 1), 1) << "stops at box 1";
  EXPECT_EQ(CaretLeft("", 4), 3) << "an empty cell has no character there";
  EXPECT_EQ(CaretRight(5, 5), 5);
  EXPECT_EQ(CaretRight(2, 5), 3);
  EXPECT_EQ(CaretOnPoint(1, 5, 10), 5);
  EXPECT_EQ(CaretOnPoint(2, 5, 9), 2);
}

TEST(DigitEdits, SeparatorsOfTheTenBoxRange) {
  // 千万 .. 分: full lines after box 8 (元), 5 (千) and 2 (百万); dotted elsewhere; none after 10.
  QString kinds;
  for (int k = 1; k <= 10; ++k) kinds += "UGD."[int(SeparatorAfterBox(k, 2, 11))];
  EXPECT_EQ(kinds, "DGDDGDDUD.");
}

}  // namespace
}  // namespace elements
