// Amounts kept to the fen as an accountant keeps them: each row a number as a script or a stored
// bill holds it and the amount a clerk writes for it, a half cent always going away from zero.

#include <gtest/gtest.h>

#include "platform/automation/money_rounding.h"

namespace {

using automation::Variant;

struct Case {
  const char* what;
  Variant number;
  int places;
  const char* expected;  // "" when there is no amount
};

const Case kCases[] = {
    {"a half cent held as a Double a little below it rounds up", Variant(1448.225), 2, "1448.23"},
    {"5277.955 likewise", Variant(5277.955), 2, "5277.96"},
    {"1780.695 likewise, the 9 carrying", Variant(1780.695), 2, "1780.7"},
    {"a product 0.1 × 12.35 as the script computes it", Variant(0.1 * 12.35), 2, "1.24"},
    {"7 × 6.6 stays 46.2", Variant(7 * 6.6), 2, "46.2"},
    {"below a half cent rounds down", Variant(227.7349), 2, "227.73"},
    {"a sum of fen amounts that the Double holds off by a little", Variant(0.1 + 0.2), 2, "0.3"},
    {"a negative half cent rounds away from zero", Variant(-6.175), 2, "-6.18"},
    {"a negative amount under a half fen is zero, without a sign", Variant(-0.004), 2, "0"},
    {"thousands keep their cents", Variant(1234567.895), 2, "1234567.9"},
    {"a whole number is itself", Variant(int32_t(120)), 2, "120"},
    {"Currency to the fen", Variant::Currency(12345), 2, "1.23"},
    {"Currency's half fen", Variant::Currency(12350), 2, "1.24"},
    {"a numeric text", Variant(QStringLiteral("1,448.225")), 2, "1448.23"},
    {"to whole yuan", Variant(2.5), 0, "3"},
    {"to three places", Variant(0.0005), 3, "0.001"},
    {"a text that is no number", Variant(QStringLiteral("abc")), 2, ""},
    {"Null", Variant::Null(), 2, ""},
    {"a truth value is no amount", Variant(true), 2, ""},
};

TEST(MoneyRounding, KeepsAmountsToTheFenOnTheirDecimalValue) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::optional<QString> text = automation::RoundedHalfUpText(c.number, c.places);
    EXPECT_EQ(text.value_or(QString()), QString::fromUtf8(c.expected));
  }
}

}  // namespace
