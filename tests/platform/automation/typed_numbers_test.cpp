// A number typed in a dialog's box is read as the grids read one, within the box's own range:
// taken as typed (its thousands commas dropped) or refused with one message that names the box
// and says why, an empty box included.
#include <gtest/gtest.h>

#include "platform/automation/typed_numbers.h"

namespace {

struct BoxNumberCase {
  const char* what;
  automation::NumberRange range;
  const char* typed;
  // For a taken number this is the text as typed, without outer spaces or thousands commas.
  const char* plain;    // nullptr: refused
  const char* refusal;  // a part of the message, which names the box
};

class BoxNumberTest : public ::testing::TestWithParam<BoxNumberCase> {};

TEST_P(BoxNumberTest, ABoxTakesANumberAsTypedOrRefusesItOnceNamingTheBox) {
  const BoxNumberCase& c = GetParam();
  const automation::BoxNumber number = automation::ReadBoxNumber(QString::fromUtf8(c.typed), c.range, QStringLiteral("起始行"));
  // The refusal is printed here so that an unexpected one explains itself.
  EXPECT_EQ(bool(number), c.plain != nullptr) << c.what << ": " << number.refusal.toStdString();
  if (c.plain) {
    EXPECT_EQ(number.plain, QString::fromUtf8(c.plain)) << c.what;
    return;
  }
  EXPECT_TRUE(number.refusal.contains(QStringLiteral("“起始行”"))) << c.what << ": " << number.refusal.toStdString();
  EXPECT_TRUE(number.refusal.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << number.refusal.toStdString();
}

// The range starts with 1 itself: 1 is taken, while 0 and 501 are refused.
const automation::NumberRange kRows = automation::WholeNumbers(1, 500);
// The members are the lowest and highest value, the decimal places and the significant digits,
// with -1 for no limit; the bounds are written as text.
const automation::NumberRange kMargin{QStringLiteral("0"), QStringLiteral("100"), 1, -1};

// The form is judged before the range: "1e3" is refused as no number, although 1000 would also be
// past the margin's 100. A comma must group thousands, so "1,5" is not read as 15. Typed places
// survive, so "100.0" is not shortened to "100".
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxNumberTest,
    ::testing::Values(
        BoxNumberCase{"a row number", kRows, "15", "15", ""},
        BoxNumberCase{"the first row", kRows, "1", "1", ""},
        BoxNumberCase{"spaces around it", kRows, " 4 ", "4", ""},
        BoxNumberCase{"a comma that groups no thousands", kRows, "1,5", nullptr, "“1,5”不是整数"},
        BoxNumberCase{"an exponent", kRows, "1e3", nullptr, "“1e3”不是整数"},
        BoxNumberCase{"a fraction of a row", kRows, "2.5", nullptr, "须为整数"},
        BoxNumberCase{"past the last row", kRows, "501", nullptr, "须在 1 到 500 之间"},
        BoxNumberCase{"row zero", kRows, "0", nullptr, "须在 1 到 500 之间"},
        BoxNumberCase{"an emptied box", kRows, "", nullptr, "不能空着"},
        BoxNumberCase{"full-width digits", kRows, "１２", nullptr, "不是整数"},
        BoxNumberCase{"a margin as typed", kMargin, "12.5", "12.5", ""},
        BoxNumberCase{"the top of a margin's range", kMargin, "100.0", "100.0", ""},
        BoxNumberCase{"a margin past its range", kMargin, "1e3", nullptr, "“1e3”不是数字"},
        BoxNumberCase{"a margin above its range", kMargin, "101", nullptr, "须在 0 到 100 之间"},
        BoxNumberCase{"a margin below its range", kMargin, "-5", nullptr, "须在 0 到 100 之间"},
        BoxNumberCase{"a margin with two places", kMargin, "1.25", nullptr, "最多保存 1 位小数"}));

TEST(BoxNumberTest, ATakenNumberGivesItsValue) {
  // The range must admit the negative and the four-digit number below, which kRows would refuse.
  const auto whole = [](const char* typed) {
    return automation::ReadBoxNumber(QString::fromUtf8(typed), automation::WholeNumbers(-5000, 5000), QStringLiteral("行")).toWhole();
  };
  EXPECT_EQ(whole("1,234"), 1234);
  EXPECT_EQ(whole("-12"), -12);
  EXPECT_EQ(whole("7."), 7) << "a point with no places is a whole number";
  EXPECT_EQ(whole("8.00"), 8);
  const auto margin = [](const char* typed) {
    return automation::ReadBoxNumber(QString::fromUtf8(typed), kMargin, QStringLiteral("顶边距")).toDouble();
  };
  // The expected values here are exact in binary, so doubles can be compared for equality.
  EXPECT_EQ(margin("12.5"), 12.5);
  EXPECT_EQ(margin(".5"), 0.5);
  EXPECT_EQ(margin("+.5"), 0.5);
  EXPECT_EQ(margin("3."), 3.0);
}

struct RefusalTextCase {
  const char* what;
  // Empty braces leave a bound out: {{}, {}, 2, -1} limits only the decimal places.
  automation::NumberRange range;
  const char* box;
  const char* typed;
  const char* message;
};

class RefusalTextTest : public ::testing::TestWithParam<RefusalTextCase> {};

// A box's name or the typed text may hold a "%1" of its own: it is shown as it stands.
TEST_P(RefusalTextTest, TheMessageShowsTheBoxAndTheTypingAsTheyStand) {
  const RefusalTextCase& c = GetParam();
  // An accepted text falls back on an empty string, which no row expects, so a missing refusal
  // fails the row.
  EXPECT_EQ(automation::NumberRefusal(QString::fromUtf8(c.typed), c.range, QString::fromUtf8(c.box)).value_or(QString()),
            QString::fromUtf8(c.message))
      << c.what;
}

// Filling in the box and then the typing one after the other would go wrong with "金额%1" and "%2",
// as the second step could replace a mark brought in by the first. With only an upper bound the
// message names that bound alone. An amount of money has one message for both too many places and
// a wrong form.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusalTextTest,
    ::testing::Values(
        RefusalTextCase{"too many places", {{}, {}, 2, -1}, "单价%1", "1.234", "“单价%1”最多保存 2 位小数。"},
        RefusalTextCase{"too many digits", {{}, {}, -1, 15}, "数量%2", "12345678901234567", "“数量%2”最多保存 15 位有效数字，12345678901234567 存不下。"},
        RefusalTextCase{"no number", {}, "金额%1", "%2", "“金额%1”须填数字（如 1234.56），“%2”不是数字。"},
        RefusalTextCase{"too large", {{}, QStringLiteral("100"), -1, -1}, "页宽", "101", "“页宽”不能大于 100。"},
        RefusalTextCase{"an amount past the fen", automation::MoneyAmount(), "合计", "227.735",
                        "“合计”是金额，须填写到分的数字（最多两位小数，如 1234.56），“227.735”不行。"},
        RefusalTextCase{"an amount that is no plain number", automation::MoneyAmount(), "明细第2行第4列", "1e3",
                        "“明细第2行第4列”是金额，须填写到分的数字（最多两位小数，如 1234.56），“1e3”不行。"}));

struct AmountCase {
  const char* what;
  const char* typed;
  bool taken;
};

class TypedAmountTest : public ::testing::TestWithParam<AmountCase> {};

// An amount of money is typed to the fen: at most two places, as its words and its boxes read it.
TEST_P(TypedAmountTest, AnAmountIsTakenToTheFenOrRefused) {
  const AmountCase& c = GetParam();
  // No refusal means the amount is taken, hence the negation.
  EXPECT_EQ(!automation::NumberRefusal(QString::fromUtf8(c.typed), automation::MoneyAmount(), QStringLiteral("合计")), c.taken)
      << c.what;
}

// An empty text passes here, although ReadBoxNumber refuses an empty box: NumberRefusal does not
// object to an empty amount. "227.735" has a third place, so it is refused, neither rounded nor
// cut to two.
INSTANTIATE_TEST_SUITE_P(
    Amounts, TypedAmountTest,
    ::testing::Values(AmountCase{"two places", "12.30", true}, AmountCase{"one place", "0.5", true},
                      AmountCase{"a whole amount", "12", true}, AmountCase{"thousands grouped", "1,234.56", true},
                      AmountCase{"a negative fen", "-0.01", true}, AmountCase{"an emptied box", "", true},
                      AmountCase{"a half fen", "227.735", false}, AmountCase{"a comma that groups no thousands", "1,5", false},
                      AmountCase{"an exponent", "1e3", false}, AmountCase{"a word", "abc", false}));

}  // namespace
