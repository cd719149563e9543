/*
 * Checks how clicks and rubber bands change the selection held in each entry's SelState: -1 is
 * unselected, 0 the primary element, 1 a further selected one. ClickSelect and BandSelect change
 * the list in place, and States reads the values back as one vector for comparison. In the
 * expected results a selection that is not empty has exactly one primary.
 */
#include "designer/canvas/selection.h"

#include <gtest/gtest.h>

#include "canvas_test_support.h"

namespace designer {
namespace {

using testing::Box;
using testing::Line;

std::vector<int> States(const CtlList& list) {
  std::vector<int> s;
  for (const CtlEntry& e : list) s.push_back(e.SelState);
  return s;
}

// Needs four states, as it indexes the vector without a check. The boxes start 100 pixels apart
// and are named 框0 to 框3.
CtlList FourBoxes(std::vector<int> states) {
  CtlList list;
  for (int i = 0; i < 4; ++i) list.push_back(Box(QString("框%1").arg(i), i * 100, 0, 50, 50, states[size_t(i)]));
  return list;
}

struct ClickCase {
  const char* what;
  std::vector<int> before;
  int clicked, shift;
  std::vector<int> after;
  int count;
};
class ClickSelection : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickSelection, FollowsTheClickMode) {
  const ClickCase& c = GetParam();
  CtlList list = FourBoxes(c.before);
  EXPECT_EQ(ClickSelect(list, c.clicked, c.shift), c.count) << c.what;
  EXPECT_EQ(States(list), c.after) << c.what;
}
// shift is a bit mask: 1 is Shift, 2 Ctrl, 4 Alt. In these cases 1 or 2 alone toggles the clicked
// element, while 3 and 4 act as a plain click. Removing the primary, as in {1, 1, 0, -1} with 2
// clicked, hands the role to the first element left, giving {0, 1, -1, -1}.
INSTANTIATE_TEST_SUITE_P(Cases, ClickSelection, ::testing::Values(
    ClickCase{"plain click on an unselected element selects it alone", {0, 1, -1, -1}, 2, 0, {-1, -1, 0, -1}, 1},
    ClickCase{"plain click on a selected one keeps the group, makes it primary", {0, 1, 1, -1}, 2, 0, {1, 1, 0, -1}, 3},
    ClickCase{"Shift adds an unselected element as primary", {0, -1, -1, -1}, 3, 1, {1, -1, -1, 0}, 2},
    ClickCase{"Ctrl with three selected adds a fourth", {0, 1, 1, -1}, 3, 2, {1, 1, 1, 0}, 4},
    ClickCase{"Shift on the only selected element empties the selection", {-1, 0, -1, -1}, 1, 1, {-1, -1, -1, -1}, 0},
    ClickCase{"Ctrl removes a selected one; the first remaining becomes primary", {1, 1, 0, -1}, 2, 2, {0, 1, -1, -1}, 2},
    ClickCase{"Shift+Ctrl is a plain click", {0, -1, -1, -1}, 3, 3, {-1, -1, -1, 0}, 1},
    ClickCase{"Alt is a plain click", {0, -1, -1, -1}, 3, 4, {-1, -1, -1, 0}, 1}));

struct BandCase {
  const char* what;
  int x1, y1, x2, y2;
  std::vector<int> after;
};
class BandSelection : public ::testing::TestWithParam<BandCase> {};

// A large rectangle element at (0, 0, 400, 300) holding a box at (100, 100, 50, 50); a line
// from (200, 200) to (250, 250) and a box at (500, 0, 50, 50) outside the rectangle.
TEST_P(BandSelection, SelectsWhatTheBandTouches) {
  const BandCase& c = GetParam();
  // The rectangle and the box start out selected, so the cases also show that a band replaces the
  // old selection.
  CtlList list{Box("大框", 0, 0, 400, 300, 0, "矩形"), Box("框", 100, 100, 50, 50, 1), Line("线", 200, 200, 250, 250),
               Box("外", 500, 0, 50, 50)};
  BandSelect(list, c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(States(list), c.after) << c.what;
}
// The first touched entry in list order becomes primary. The rectangle is selected where the band
// crosses its edge at x = 400, and touching the box along x = 150 is not enough. In the last case
// no corner of the band lies in the box, so checking corners alone would miss it.
INSTANTIATE_TEST_SUITE_P(Cases, BandSelection, ::testing::Values(
    BandCase{"inside the rectangle: not the rectangle, the box it covers", 90, 90, 160, 160, {-1, 0, -1, -1}},
    BandCase{"the same band drawn from bottom right to top left", 160, 160, 90, 90, {-1, 0, -1, -1}},
    BandCase{"a band crossing the rectangle's edge selects it", 350, 10, 520, 20, {0, -1, -1, 1}},
    BandCase{"a band touching the box along its edge only", 150, 110, 170, 120, {-1, -1, -1, -1}},
    BandCase{"a zero band inside the box", 120, 120, 120, 120, {-1, 0, -1, -1}},
    BandCase{"a zero band inside the line's bounds", 220, 230, 220, 230, {-1, -1, 0, -1}},
    BandCase{"a zero band on empty canvas deselects all", 600, 200, 600, 200, {-1, -1, -1, -1}},
    BandCase{"a band crossing the box from top to bottom", 110, 90, 120, 160, {-1, 0, -1, -1}}));

TEST(BandSelection, AZeroBandInsideAnyOtherKindSelectsIt) {
  CtlList list{Box("文本", 0, 0, 400, 300)};
  BandSelect(list, 150, 150, 150, 150);
  EXPECT_EQ(list[0].SelState, 0);
}

TEST(Summarize, CountsAndNamesTheLastSelected) {
  CtlList list = FourBoxes({-1, 0, 1, -1});
  // 框1 is the primary, but lastName follows list order and gives 框2.
  const SelectionSummary s = Summarize(list);
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.lastName, "框2");
}

}  // namespace
}  // namespace designer
