// The amount patterns written straight: each row a number as a ledger shows it, and the same
// text through VB's Format, so the straight path and the pattern engine never part.

#include <gtest/gtest.h>

#include <QString>

#include "platform/automation/format.h"
#include "platform/automation/two_decimal_format.h"

namespace {

struct Case {
  const char* what;
  double value;
  const char* grouped;  // "#,##0.00"
  const char* plain;    // "0.00"
};

const Case kCases[] = {
    {"a whole amount gains its cents", 100, "100.00", "100.00"},
    {"thousands are grouped by commas", 1234.5, "1,234.50", "1234.50"},
    {"millions take two commas", -1234567.891, "-1,234,567.89", "-1234567.89"},
    {"less than a cent rounds down", 0.004, "0.00", "0.00"},
    {"half a cent rounds up", 0.005, "0.01", "0.01"},
    {"1.005, held as 1.00499999…, rounds as the fifteen digits a clerk sees", 1.005, "1.01", "1.01"},
    {"0.285 likewise", 0.285, "0.29", "0.29"},
    {"rounding carries into a new thousands group", 999999.995, "1,000,000.00", "1000000.00"},
    {"a negative half cent rounds away from zero", -2.345, "-2.35", "-2.35"},
    {"twelve whole digits keep their cents", 123456789012.345, "123,456,789,012.35", "123456789012.35"},
    {"zero", 0, "0.00", "0.00"},
};

TEST(TwoDecimalFormat, WritesAmountsAsTheLedgerShowsThem) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    char text[32];
    size_t length = automation::FormatTwoDecimals(c.value, true, text);
    // The text is taken by the returned length, so nothing here relies on a closing zero.
    EXPECT_EQ(std::string(text, length), c.grouped);
    // The buffer still holds the grouped text, and the new length cuts off its leftovers:
    // "1,234.50" has 8 characters, "1234.50" has 7.
    length = automation::FormatTwoDecimals(c.value, false, text);
    EXPECT_EQ(std::string(text, length), c.plain);
    EXPECT_EQ(automation::Format(automation::Variant(c.value), automation::Variant(QStringLiteral("#,##0.00"))).toString(),
              QString::fromUtf8(c.grouped));
  }
}

TEST(TwoDecimalFormat, WholeNumbersAndWhatItLeavesToTheEngine) {
  char text[32];
  size_t length = automation::FormatTwoDecimals(int64_t(-1234567), true, text);
  EXPECT_EQ(std::string(text, length), "-1,234,567.00");
  // A returned length of 0 tells the caller to use the pattern engine instead; here the amount is
  // too large.
  EXPECT_EQ(automation::FormatTwoDecimals(1e16, true, text), 0u);
  // A negative amount that would round to zero is left to the engine as well.
  EXPECT_EQ(automation::FormatTwoDecimals(-0.001, true, text), 0u);
  // grouping starts false and is true before the second pattern, so both checks prove that the
  // call set it.
  bool grouping = false;
  EXPECT_TRUE(automation::IsTwoDecimalPattern("#,##0.00", &grouping));
  EXPECT_TRUE(grouping);
  EXPECT_TRUE(automation::IsTwoDecimalPattern("##0.00", &grouping));
  EXPECT_FALSE(grouping);
  EXPECT_FALSE(automation::IsTwoDecimalPattern("#,##0.000", &grouping));
}

}  // namespace
