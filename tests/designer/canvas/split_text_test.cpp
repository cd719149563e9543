/*
 * Checks the arithmetic on the texts that hold date part widths and grid column settings. A date
 * split is a comma list of widths; a column text is a series of column;item:value entries joined
 * by |, in which item 1 is the width. The functions take such a text and give back a changed one,
 * or the widths as numbers.
 */
#include "designer/canvas/split_text.h"

#include <gtest/gtest.h>

#include "canvas_test_support.h"

namespace designer {
namespace {

struct ResizeCase {
  QString before;
  bool rightSide;
  int d;
  QString after;
};
class DateResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(DateResize, TheOuterPartFollowsTheSizedEdge) {
  const ResizeCase& c = GetParam();
  EXPECT_EQ(ResizedDateSplit(c.before, c.rightSide, c.d), c.after);
}
// The change goes to the last part for the right edge and to the first for the left. When the
// outer part cannot absorb it, the width left is shared in proportion: 40,80,60 less 90 leaves 90
// of 180, so each part halves to 20,40,30. No part drops below 1.
INSTANTIATE_TEST_SUITE_P(Cases, DateResize,
                         ::testing::Values(ResizeCase{"60,60,60", true, 12, "60,60,72"},
                                           ResizeCase{"60,60,60", false, 12, "72,60,60"},
                                           ResizeCase{"80", true, 12, "92"}, ResizeCase{"80", false, -12, "68"},
                                           ResizeCase{"60,60,60", true, -12, "60,60,48"},
                                           ResizeCase{"60,60,60", true, -59, "60,60,1"},
                                           // Beyond the outer part the parts share the width left.
                                           ResizeCase{"60,60,60", true, -120, "20,20,20"},
                                           ResizeCase{"60,60,60", false, -150, "10,10,10"},
                                           ResizeCase{"40,80,60", true, -90, "20,40,30"},
                                           ResizeCase{"80", false, -100, "1"},
                                           ResizeCase{"60,60,60", true, -400, "1,1,1"}));

TEST(AdjustLastColWidth, ChangesOnlyTheLastColumnsWidthItem) {
  EXPECT_EQ(AdjustLastColWidth(testing::ThreeColumns(60, 80, 60), 3, 10), testing::ThreeColumns(60, 80, 70));
  // Column 3 has no item 1 here, so the text comes back unchanged.
  const QString noWidth = "1;1:60|2;1:80|3;2:编辑框";
  EXPECT_EQ(AdjustLastColWidth(noWidth, 3, 10), noWidth);
}

// 10 - 10 = 0 gives an empty optional instead of a text, while 10 - 9 = 1 is still accepted.
TEST(AdjustLastColWidth, RefusesALastColumnBelowOnePixel) {
  EXPECT_FALSE(AdjustLastColWidth(testing::ThreeColumns(60, 80, 10), 3, -10).has_value());
  EXPECT_EQ(AdjustLastColWidth(testing::ThreeColumns(60, 80, 10), 3, -9), testing::ThreeColumns(60, 80, 1));
}

// Entries need not come in column order, and a count of 2 leaves out the third column.
TEST(ColumnWidths, ReadsTheWidthsColumnByColumn) {
  EXPECT_EQ(ColumnWidths("2;1:80|1;1:60|1;2:编辑框|3;1:100", 3), (std::vector<int>{60, 80, 100}));
  EXPECT_EQ(ColumnWidths(testing::ThreeColumns(60, 80, 100), 2), (std::vector<int>{60, 80}));
}

}  // namespace
}  // namespace designer
