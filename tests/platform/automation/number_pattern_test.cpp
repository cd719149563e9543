// The places of the value a number pattern shows, as an accountant reads the pattern: the digits
// after the point of its first section; a unit or a literal in quotes adds none, a section for
// negatives in brackets changes nothing, a percentage shows the value's hundredths as whole ones.
#include <gtest/gtest.h>

#include "platform/automation/number_pattern.h"

namespace {

struct PlacesCase {
  const char* pattern;
  int places;  // -1: no count fits, the value shows as it stands
  const char* why;
};

const PlacesCase kCases[] = {
    {"0.00", 2, "two places"},
    {"#,##0.00", 2, "two places, thousands grouped"},
    {"0.00元", 2, "a unit after the figure is no place"},
    {"#,##0.00;(#,##0.00)", 2, "negatives in brackets: the first section decides"},
    {"￥#,##0.00;￥-#,##0.00", 2, "a currency sign before the figure"},
    {"#,##0.0\"元\"", 1, "a quoted unit"},
    {"\"第\"0", 0, "a quoted word before a whole number"},
    {"0.000", 3, "three places"},
    {"#,##0", 0, "whole yuan"},
    {"0%", 2, "whole percents are the value's hundredths"},
    {"0.00%", 4, "percents to two places"},
    {"0.00E+00", -1, "an exponent"},
    {"", -1, "no pattern"},
    {"yyyy年MM月dd日", -1, "a date's pattern"},
    {"Standard", 2, "Format's named pattern of two places"},
    {"Percent", 4, "Format's named percentage"},
    {"General Number", -1, "Format's figure as it stands"},
};

TEST(NumberPattern, ReadsThePlacesOfTheValueAPatternShows) {
  for (const PlacesCase& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + ": " + c.why);
    EXPECT_EQ(automation::ValuePlaces(QString::fromUtf8(c.pattern)), c.places);
  }
}

TEST(NumberPattern, SaysWhetherAPatternGroupsThousands) {
  EXPECT_TRUE(automation::ReadNumberPattern(QStringLiteral("#,##0.00;(#,##0.00)")).thousands);
  EXPECT_TRUE(automation::ReadNumberPattern(QStringLiteral("Standard")).thousands);
  EXPECT_FALSE(automation::ReadNumberPattern(QStringLiteral("0.00元")).thousands);
  EXPECT_FALSE(automation::ReadNumberPattern(QStringLiteral("\"1,2\"0.00")).thousands) << "a comma in quotes is a literal";
}

}  // namespace
