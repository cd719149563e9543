// Amounts: read from what a user types in any locale, summed exactly, shown as "#,##0.00".

#include <gtest/gtest.h>

#include <QLocale>

#include "cashier/amounts.h"

namespace {

using cashier::Money;

// One text and the result it must give. An empty amount means the text has to be refused, which
// differs from an amount of 0: "0" and "-0.00" expect 0, while "" and "-" expect no value.
struct ReadCase {
  const char* text;
  std::optional<Money> amount;  // × 10000
  const char* why;
};

// Amounts are whole ten-thousandths: 1,234.50 is 1234.5 × 10000 = 12345000. The largest is
// 9223372036854775807, the top of a signed 64-bit integer, so one ten-thousandth more must be
// refused rather than wrap round.
const ReadCase kReads[] = {
    {"1,234.50", 12345000, "thousands separator and two decimals"},
    {"1234.5", 12345000, "plain"},
    {" 100 ", 1000000, "blanks around"},
    {"-0.5", -5000, "negative fraction"},
    {".25", 2500, "fraction without whole part"},
    {"12,345,678.9", 123456789000, "several groups"},
    {"0", 0, "zero is a value"},
    {"0.12345", 1234, "a fifth decimal rounds half to even"},
    {"", std::nullopt, "empty"},
    {"abc", std::nullopt, "letters"},
    {"1,234,", std::nullopt, "a separator at the end"},
    {",123", std::nullopt, "a separator at the start"},
    {"1.2.3", std::nullopt, "two points"},
    {"1.234,50", std::nullopt, "a continental comma after the point"},
    {"12-3", std::nullopt, "a sign inside"},
    {"999999999999999999", std::nullopt, "beyond Currency"},
    {"-1,234.5678", -12345678, "four decimals, negative and grouped"},
    {"1.", 10000, "a point with no decimals"},
    {"-.5", -5000, "a negative fraction without whole part"},
    {"-0.00", 0, "minus zero is zero"},
    {"1,2,3", std::nullopt, "separators that group no thousands"},
    {"1,5", std::nullopt, "a comma that is neither a thousands separator nor a point"},
    {"12,34", std::nullopt, "a group of two after the comma"},
    {"1,2345", std::nullopt, "a group of four after the comma"},
    {"1234,567", std::nullopt, "four digits before the first comma"},
    {"1,234,5", std::nullopt, "a short last group"},
    {"123,456", 1234560000, "one full group after three digits"},
    {"-1,000", -10000000, "a grouped negative"},
    {"1,234.5,6", std::nullopt, "a comma in the fraction"},
    {"1,,2", std::nullopt, "two separators"},
    {"-", std::nullopt, "a sign alone"},
    {".", std::nullopt, "a point alone"},
    {"+5", 50000, "a plus sign"},
    {"99,999,999,999,999.99", 999999999999999900, "fourteen digits before the point"},
    {"922,337,203,685,477.5807", 9223372036854775807, "the largest Currency"},
    {"922,337,203,685,477.5808", std::nullopt, "just beyond Currency"},
    {"1ï¼" "234", std::nullopt, "a full-width comma"},
    {"ï¼" "2", std::nullopt, "a full-width digit"},
};

class AmountReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AmountReading, ReadsTheSameInEveryLocale) {
  const ReadCase& c = GetParam();
  for (const QLocale& locale : {QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::German, QLocale::Germany)}) {
    // German writes a comma for the decimal sign and a point between groups, so a reader that
    // asked the default locale would take 1,234.50 differently here than under Chinese.
    QLocale::setDefault(locale);
    EXPECT_EQ(cashier::ReadAmount(QString::fromUtf8(c.text)), c.amount) << c.why;
  }
  // The default locale is shared by the whole process, so C is put in place for the tests that run
  // next. The check above is an EXPECT_, which goes on after a failure, so this line is still
  // reached.
  QLocale::setDefault(QLocale::c());
}

INSTANTIATE_TEST_SUITE_P(Texts, AmountReading, ::testing::ValuesIn(kReads));

TEST(Amounts, TenthsAddUpExactly) {
  // Sums stay integers: 1000 + 2000 = 3000 shows as 0.30, and a thousand times 100 is 100000,
  // shown as 10.00.
  Money sum = 0;
  sum += *cashier::ReadAmount(QStringLiteral("0.10"));
  sum += *cashier::ReadAmount(QStringLiteral("0.20"));
  EXPECT_EQ(cashier::AmountText(sum), QStringLiteral("0.30"));
  Money many = 0;
  for (int i = 0; i < 1000; ++i) many += *cashier::ReadAmount(QStringLiteral("0.01"));
  EXPECT_EQ(cashier::AmountText(many), QStringLiteral("10.00"));
}

TEST(Amounts, ShownWithGroupsAndTwoDecimals) {
  // Four stored decimals are rounded to two, halves away from zero: 9999950 is 999.9950 and
  // becomes 1,000.00, its negative -1,000.00.
  const std::pair<Money, const char*> cases[] = {
      {12345000, "1,234.50"}, {0, "0.00"}, {-5000, "-0.50"}, {1234567890000, "123,456,789.00"},
      {100000, "10.00"}, {1005, "0.10"} /* 0.1005: the half goes up */, {-49, "0.00"} /* no "-0.00" */,
      {9999950, "1,000.00"} /* the rounding reaches a new group */, {-9999950, "-1,000.00"}, {1000000000, "100,000.00"},
      {9223372036854775807, "922,337,203,685,477.58"}, {-9223372036854775807, "-922,337,203,685,477.58"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(cashier::AmountText(amount), QString::fromLatin1(text)) << amount;
}

TEST(Amounts, BalanceDirections) {
  // The sign alone decides, not the text shown: 1 is 0.0001, which has a direction although it
  // rounds to 0.00.
  EXPECT_EQ(cashier::BalanceDirection(1), QStringLiteral("借"));
  EXPECT_EQ(cashier::BalanceDirection(-1), QStringLiteral("贷"));
  EXPECT_EQ(cashier::BalanceDirection(0), QStringLiteral("平"));
}

}  // namespace
