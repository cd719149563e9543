// Which texts a dialog may refuse in its own words as no number at all, and which are numbers
// that only their box's range refuses.

#include <gtest/gtest.h>

#include "platform/automation/box_number_words.h"

namespace {

struct WordsCase {
  const char* shows;
  const char* typed;
  bool noNumber;
};

class NoNumberTyped : public ::testing::TestWithParam<WordsCase> {};

TEST_P(NoNumberTyped, TellsNoNumberFromANumberOutOfRange) {
  const WordsCase& c = GetParam();
  EXPECT_EQ(automation::NoNumberTyped(QString::fromUtf8(c.typed)), c.noNumber) << c.shows;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoNumberTyped,
    ::testing::Values(WordsCase{"an emptied box", "", true}, WordsCase{"blanks only", "   ", true},
                      WordsCase{"letters", "abc", true}, WordsCase{"a decimal comma", "1,5", true},
                      WordsCase{"an exponent", "1e3", true}, WordsCase{"a currency sign", "$2", true},
                      WordsCase{"a whole number", "12", false}, WordsCase{"a thousands grouping", "1,234", false},
                      WordsCase{"a negative number, which only a range refuses", "-5", false},
                      WordsCase{"a fraction, which only a whole-number range refuses", "2.5", false},
                      WordsCase{"seventeen digits, which only a range refuses", "12345678901234567", false}));

}  // namespace
