/*
 * Checks what a press at a given point would do: HitTest takes the element list, the per-element
 * properties, the current tool, the index held so far and the point, and returns a drag state, an
 * index and a cursor. The tables cover lines, hollow rectangles, the handles of a selected box and
 * the split positions of a selected date or grid. Separate tests cover stacking order, drawing
 * tools and a locked date.
 */
#include "designer/canvas/hit_test.h"

#include <gtest/gtest.h>

#include "canvas_test_support.h"

namespace designer {
namespace {

using testing::Box;
using testing::ElementTable;
using testing::Line;

struct HitCase {
  const char* what;
  CtlList list;
  int x, y;
  QString state;
  int curIndex;
  int canvasCursor;
};

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, DecidesWhatAPressWouldDo) {
  const HitCase& c = GetParam();
  ElementTable elements;
  // The index passed in is 7, which no list here has, so a miss must reset it to -1 and a hit must
  // replace it.
  const HitResult r = HitTest(c.list, elements, drag::kArrow, 7, c.x, c.y);
  EXPECT_EQ(r.dragState, c.state) << c.what;
  EXPECT_EQ(r.curIndex, c.curIndex) << c.what;
  EXPECT_EQ(r.canvasCursor, c.canvasCursor) << c.what;
}

const CtlList kSlope{Line("斜线", 100, 100, 200, 200)};
const CtlList kVertical{Line("竖线", 100, 100, 100, 200)};
const CtlList kRect{Box("框", 100, 100, 100, 100, -1, "矩形")};
// SelState 0 marks the box as selected, which gives it handles; its edges lie at 100 and 150 both
// ways.
const CtlList kSelectedBox{Box("框", 100, 100, 50, 50, 0)};

// End points of a line catch within 3 pixels on each axis, its body only on the exact line.
// Handles lie outside the box: with the right edge at 150, x 151 to 154 is the handle, 150 still
// the body and 155 nothing. Cursor 6 goes with the top right and bottom left corners, 8 with the
// other two, 7 with top and bottom, 9 with left and right.
INSTANTIATE_TEST_SUITE_P(Cases, HitTestTable, ::testing::Values(
    HitCase{"3 px from a line's first end is its end", kSlope, 103, 97, "MouseBegin", 0, 2},
    HitCase{"4 px off the first end is nothing", kSlope, 104, 97, "Arrow", -1, 1},
    HitCase{"3 px from the second end", kSlope, 197, 203, "MouseEnd", 0, 2},
    HitCase{"on the sloping line", kSlope, 150, 150, "MouseDrag", 0, 5},
    HitCase{"one pixel beside the sloping line", kSlope, 150, 151, "Arrow", -1, 1},
    HitCase{"exactly on a vertical line between its ends", kVertical, 100, 150, "MouseDrag", 0, 5},
    HitCase{"one pixel beside a vertical line", kVertical, 101, 150, "Arrow", -1, 1},
    HitCase{"horizontal line along its length", CtlList{Line("横线", 10, 40, 90, 40)}, 50, 40, "MouseDrag", 0, 5},
    HitCase{"2 px inside a rectangle's edge", kRect, 102, 150, "MouseDrag", 0, 5},
    HitCase{"5 px inside a rectangle's bottom edge", kRect, 150, 195, "MouseDrag", 0, 5},
    HitCase{"10 px inside a rectangle passes through", kRect, 150, 150, "Arrow", -1, 1},
    HitCase{"rectangle inside passes to the element behind",
            CtlList{Box("后", 140, 140, 20, 20), Box("框", 100, 100, 100, 100, -1, "矩形")}, 150, 150, "MouseDrag", 0, 5},
    HitCase{"right handle at R+1", kSelectedBox, 151, 120, "MouseSizeRight", 0, 9},
    HitCase{"right handle at R+4", kSelectedBox, 154, 120, "MouseSizeRight", 0, 9},
    HitCase{"on the right edge is the body", kSelectedBox, 150, 120, "MouseDrag", 0, 5},
    HitCase{"R+5 is outside every handle", kSelectedBox, 155, 120, "Arrow", -1, 1},
    HitCase{"top right handle", kSelectedBox, 152, 98, "MouseSizeTopRight", 0, 6},
    HitCase{"bottom left handle", kSelectedBox, 97, 152, "MouseSizeBottomLeft", 0, 6},
    HitCase{"top handle", kSelectedBox, 120, 96, "MouseSizeTop", 0, 7},
    HitCase{"bottom handle", kSelectedBox, 120, 154, "MouseSizeBottom", 0, 7},
    HitCase{"top left handle", kSelectedBox, 96, 96, "MouseSizeTopLeft", 0, 8},
    HitCase{"bottom right handle", kSelectedBox, 153, 153, "MouseSizeBottomRight", 0, 8},
    HitCase{"left handle", kSelectedBox, 98, 130, "MouseSizeLeft", 0, 9},
    HitCase{"an unselected box has no handles", CtlList{Box("框", 100, 100, 50, 50)}, 152, 120, "Arrow", -1, 1},
    HitCase{"a locked box is hit like any other", CtlList{[] { auto e = Box("框", 0, 0, 50, 50); e.Locked = true; return e; }()},
            10, 10, "MouseDrag", 0, 5},
    HitCase{"nothing under the pointer", kSelectedBox, 400, 400, "Arrow", -1, 1}));

// Two overlapping boxes, the later one sent to the back: the front one wins where both lie.
TEST(HitTest, AnElementAtTheBackGivesWayWhereAnotherLiesUnderThePointer) {
  CtlList list{Box("前", 0, 0, 100, 100), Box("后", 50, 50, 100, 100)};
  list[1].ZOrder = 1;
  ElementTable elements;
  // (75, 75) lies in both boxes and (125, 125) only in the second, so the lowered element is still
  // found where it stands alone.
  EXPECT_EQ(HitTest(list, elements, drag::kArrow, -1, 75, 75).curIndex, 0);
  const HitResult onlyBack = HitTest(list, elements, drag::kArrow, -1, 125, 125);
  EXPECT_EQ(onlyBack.dragState, drag::kMouseDrag);
  EXPECT_EQ(onlyBack.curIndex, 1);
}

// The point lies inside box 0 and index 0 is passed in, yet with a drawing tool no element is
// reported: the index comes back as -1.
TEST(HitTest, ADrawingToolOnlySetsTheCrossHair) {
  ElementTable elements;
  const HitResult r = HitTest(kSelectedBox, elements, drag::kCross, 0, 120, 120);
  EXPECT_EQ(r.dragState, drag::kCross);
  EXPECT_EQ(r.canvasCursor, kCursorCross);
  EXPECT_EQ(r.curIndex, -1);
  EXPECT_FALSE(r.overlayCursorSet);
}

// A selected date at L = 100, width 242, parts 60,60,60 and labels 20 wide.
struct DateHitCase {
  int x;
  bool split;
};
class DateSplitHits : public ::testing::TestWithParam<DateHitCase> {};

TEST_P(DateSplitHits, FindTheLabelsAfterEveryPartButTheLast) {
  CtlList list{Box("日期", 100, 10, 242, 20, 0, "日期")};
  ElementTable elements;
  // The first label spans 100 + 60 = 160 to 180 by these numbers, and its hits run from 163 to
  // 181. The second spans 240 to 260; 330 falls in the label after the last part, which is plain
  // body.
  elements.props[0] = {"60,60,60", "＿年＿月＿日", "", 20, 0};
  const HitResult r = HitTest(list, elements, drag::kArrow, -1, GetParam().x, 15);
  EXPECT_EQ(r.dragState, GetParam().split ? drag::kSplit : drag::kMouseDrag) << GetParam().x;
  // splitIndex names the element, not the label: x = 250 lies in the second label and still gives
  // 0.
  EXPECT_EQ(r.splitIndex, GetParam().split ? 0 : -1);
  EXPECT_EQ(r.curIndex, GetParam().split ? -1 : 0) << "a split hit keeps the element under the pointer";
}
INSTANTIATE_TEST_SUITE_P(Cases, DateSplitHits,
                         ::testing::Values(DateHitCase{162, false}, DateHitCase{163, true}, DateHitCase{181, true},
                                           DateHitCase{182, false}, DateHitCase{250, true}, DateHitCase{330, false}));

class GridBorderHits : public ::testing::TestWithParam<DateHitCase> {};

TEST_P(GridBorderHits, FindTheBordersAtTheirExactPixel) {
  CtlList list{Box("明细", 50, 10, 240, 60, 0, "表格")};
  ElementTable elements;
  elements.props[0] = {"", "", testing::ThreeColumns(60, 80, 100), 0, 3};
  const HitResult r = HitTest(list, elements, drag::kArrow, -1, GetParam().x, 30);
  EXPECT_EQ(r.dragState, GetParam().split ? drag::kSplit : drag::kMouseDrag) << GetParam().x;
}
// Borders are running sums from the left edge 50: 110, 190 and 290. One pixel beside them is the
// body, and unlike a date's last part the last column's border counts too.
INSTANTIATE_TEST_SUITE_P(Cases, GridBorderHits,
                         ::testing::Values(DateHitCase{110, true}, DateHitCase{111, false}, DateHitCase{190, true},
                                           DateHitCase{290, true}, DateHitCase{289, false}));

TEST(HitTest, ALockedSelectedDateReportsLockedAndKeepsTheElementUnderThePointer) {
  CtlList list{Box("日期", 100, 10, 242, 20, 0, "日期")};
  list[0].Locked = true;
  ElementTable elements;
  elements.props[0] = {"60,60,60", "＿年＿月＿日", "", 20, 0};
  // x = 170 lies on the first label, where an unlocked date would split. The 4 passed in is
  // neither the element's index 0 nor -1, so it shows that the old index is kept.
  const HitResult r = HitTest(list, elements, drag::kArrow, 4, 170, 15);
  EXPECT_EQ(r.dragState, drag::kLocked);
  EXPECT_EQ(r.curIndex, 4);
  EXPECT_EQ(r.canvasCursor, kCursorArrow);
}

}  // namespace
}  // namespace designer
