/*
 * Feeds single pointer steps to DoDrag and checks what it writes back: geometry goes into the
 * CtlList in place, split and column strings go through ElementTable. A list position and the key
 * in props are the same index, so date and grid tests fill props for that index before the call.
 * The table's getters use at() and throw for a missing key, so tests with an empty table also
 * require that plain boxes and lines are handled without those lookups.
 */
#include "designer/canvas/drag_step.h"

#include <gtest/gtest.h>

#include "canvas_test_support.h"

namespace designer {
namespace {

using testing::Box;
using testing::ElementTable;
using testing::Line;

// For a line, w and h are not a size: Line() stores the second end's x and y there, so expected
// values for lines are two points.
struct Geometry {
  int l, t, w, h;
  bool operator==(const Geometry&) const = default;
};
Geometry Of(const CtlEntry& e) { return {e.Left, e.Top, e.Width, e.Height}; }
// GoogleTest finds this by argument-dependent lookup, so it must stay in Geometry's namespace for
// failures to print the four numbers.
void PrintTo(const Geometry& g, std::ostream* os) { *os << g.l << "," << g.t << "," << g.w << "," << g.h; }

// Passes -1 as the element index, since these steps concern the whole selection; split drags build
// DragStep directly with the index of the element hit.
DragStep Step(const QString& state, int dx, int dy, int downX = 100, int downY = 100) {
  return DragStep{state, -1, downX, downY, downX + dx, downY + dy};
}

TEST(DoDrag, MovesABoxAndBothEndsOfALineButNotALockedBox) {
  CtlList list{Box("框", 10, 10, 50, 20, 0), Line("线", 100, 100, 200, 150, 1), Box("锁", 300, 10, 50, 20, 1)};
  // The box is also selected (SelState 1), so the lock alone keeps it at 300, 10.
  list[2].Locked = true;
  ElementTable elements;
  const DragStepResult r = DoDrag(list, elements, Step(drag::kMouseDrag, 7, 3));
  EXPECT_EQ(Of(list[0]), (Geometry{17, 13, 50, 20}));
  EXPECT_EQ(Of(list[1]), (Geometry{107, 103, 207, 153}));
  EXPECT_EQ(Of(list[2]), (Geometry{300, 10, 50, 20}));
  EXPECT_TRUE(r.modified);
  EXPECT_TRUE(r.outlines);
  EXPECT_EQ(r.movedLines, std::vector<int>{1});
}

TEST(DoDrag, TheEndsOfLinesMoveSelectedBoxesToo) {
  CtlList list{Line("线", 100, 100, 200, 200), Box("框", 10, 10, 50, 20, 0)};
  ElementTable elements;
  DoDrag(list, elements, Step(drag::kBegin, 5, 5));
  EXPECT_EQ(Of(list[0]), (Geometry{100, 100, 200, 200})) << "an unselected line does not follow";
  EXPECT_EQ(Of(list[1]), (Geometry{15, 15, 50, 20}));
  list[0].SelState = 1;
  // Starts from the geometry the first step left, so the box stays at 15, 15 while its size goes
  // from 50, 20 to 54, 26.
  DoDrag(list, elements, Step(drag::kEnd, 4, 6));
  EXPECT_EQ(Of(list[0]), (Geometry{100, 100, 204, 206}));
  EXPECT_EQ(Of(list[1]), (Geometry{15, 15, 54, 26})) << "the second end grows a box";
}

struct SizeCase {
  const char* state;
  int dx, dy;
  Geometry box;   // from 100, 100, 50, 40
  Geometry line;  // a selected line 10, 20, 30, 40 beside it
};
// The same arithmetic runs on a line's stored fields: dragging the left handle by -10 takes x1
// from 10 to 0 and x2 from 30 to 40, just as a box's width grows by 10.
class HandleSizing : public ::testing::TestWithParam<SizeCase> {};

TEST_P(HandleSizing, AppliesTheHandlesArithmeticToEverySelectedElement) {
  const SizeCase& c = GetParam();
  CtlList list{Box("框", 100, 100, 50, 40, 0), Line("线", 10, 20, 30, 40, 1)};
  ElementTable elements;
  DoDrag(list, elements, Step(c.state, c.dx, c.dy));
  EXPECT_EQ(Of(list[0]), c.box) << c.state;
  EXPECT_EQ(Of(list[1]), c.line) << c.state;
}
// Movement along an axis the handle does not control is ignored: the right handle with dy 9 keeps
// height 40. The "Locked" state changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, HandleSizing, ::testing::Values(
    SizeCase{"MouseSizeLeft", -10, 0, {90, 100, 60, 40}, {0, 20, 40, 40}},
    SizeCase{"MouseSizeTop", 0, 4, {100, 104, 50, 36}, {10, 24, 30, 36}},
    SizeCase{"MouseSizeTopLeft", 3, 4, {103, 104, 47, 36}, {13, 24, 27, 36}},
    SizeCase{"MouseSizeTopRight", 3, 4, {100, 104, 53, 36}, {10, 24, 33, 36}},
    SizeCase{"MouseSizeRight", 20, 9, {100, 100, 70, 40}, {10, 20, 50, 40}},
    SizeCase{"MouseSizeBottomLeft", 3, 4, {103, 100, 47, 44}, {13, 20, 27, 44}},
    SizeCase{"MouseSizeBottom", 3, 4, {100, 100, 50, 44}, {10, 20, 30, 44}},
    SizeCase{"MouseSizeBottomRight", 3, 4, {100, 100, 53, 44}, {10, 20, 33, 44}},
    SizeCase{"Locked", 3, 4, {100, 100, 50, 40}, {10, 20, 30, 40}}));

TEST(DoDrag, SizingAGridAtTheLeftHandleGrowsItsLastColumn) {
  CtlList list{Box("明细", 100, 10, 240, 60, 0, "表格")};
  ElementTable elements;
  // The columns add up to the grid's width of 240; after the drag 60 + 80 + 110 matches the new
  // width of 250.
  elements.props[0] = {"", "", testing::ThreeColumns(60, 80, 100), 0, 3};
  DoDrag(list, elements, Step(drag::kSizeLeft, -10, 0));
  EXPECT_EQ(Of(list[0]), (Geometry{90, 10, 250, 60}));
  EXPECT_EQ(elements.props[0].colStyle, testing::ThreeColumns(60, 80, 110));
}

// A step that would leave a size below 2 px is not applied to that element, so no control gets
// a zero or negative size; the other selected elements still move.
TEST(DoDrag, RefusesAStepThatLeavesAnElementBelowTwoPixels) {
  CtlList list{Box("窄", 100, 100, 10, 10, 0), Box("宽", 0, 0, 100, 100, 1)};
  ElementTable elements;
  // The narrow box would become 10 - 9 = 1 wide, so its vertical change is dropped too, although a
  // height of 8 would be allowed. One element that did change is enough to set modified.
  const DragStepResult r = DoDrag(list, elements, Step(drag::kSizeTopLeft, 9, 2));
  EXPECT_EQ(Of(list[0]), (Geometry{100, 100, 10, 10}));
  EXPECT_EQ(Of(list[1]), (Geometry{9, 2, 91, 98}));
  EXPECT_TRUE(r.modified);
  CtlList alone{Box("窄", 100, 100, 10, 10, 0)};
  const DragStepResult none = DoDrag(alone, elements, Step(drag::kSizeRight, -9, 0));
  EXPECT_EQ(Of(alone[0]), (Geometry{100, 100, 10, 10}));
  EXPECT_FALSE(none.modified);
  EXPECT_FALSE(none.outlines);
  DoDrag(alone, elements, Step(drag::kSizeRight, -8, 0));
  EXPECT_EQ(alone[0].Width, 2) << "two pixels is still a size";
}

// Split lists the part widths, with a label after each part. With 60,60,60 from x = 100, the first
// label spans 160 to 180 and the second 240 to 260. Moving from 170 to 175 widens the first part
// to 65 and narrows the second to 55, keeping the sum at 180. A step straight to 200 lands outside
// the first label, and that row expects the second and third parts to change instead.
struct DateSplitCase {
  const char* what;
  QString dateType, before;
  int downX, moveX;
  QString after;
};
class DateSplitDrag : public ::testing::TestWithParam<DateSplitCase> {};

// The selected date at L = 100, width 242, labels 20 wide.
TEST_P(DateSplitDrag, MovesTheSplitLineUnderThePointer) {
  const DateSplitCase& c = GetParam();
  CtlList list{Box("日期", 100, 10, 242, 20, 0, "日期")};
  ElementTable elements;
  elements.props[0] = {c.before, c.dateType, "", 20, 0};
  DoDrag(list, elements, DragStep{drag::kSplit, 0, c.downX, 15, c.moveX, 15});
  EXPECT_EQ(elements.props[0].split, c.after) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Cases, DateSplitDrag, ::testing::Values(
    DateSplitCase{"first label by +5", "＿年＿月＿日", "60,60,60", 170, 175, "65,55,60"},
    DateSplitCase{"second label by -5", "＿年＿月＿日", "60,60,60", 250, 245, "60,55,65"},
    DateSplitCase{"+60 on the second would empty the third part", "＿年＿月＿日", "60,60,60", 250, 310, "60,60,60"},
    DateSplitCase{"pointer leaves the first label in one step", "＿年＿月＿日", "60,60,60", 170, 200, "60,90,30"},
    DateSplitCase{"two parts follow the pointer anywhere", "＿年＿月", "60,60", 300, 310, "70,50"},
    DateSplitCase{"one part has no split line", "＿年", "80", 150, 160, "80"}));

// Moving the border at 110 by 15 turns 60 into 75 and the last column from 100 into 85. A last
// column of 1 is accepted and 0 refused, so the two-pixel minimum for elements does not apply to
// columns. At the outer border, 290, the last column itself grows.
struct GridSplitCase {
  int downX, dx;
  QString after;
};
class GridSplitDrag : public ::testing::TestWithParam<GridSplitCase> {};

// The selected grid at L = 50 with columns 60, 80, 100: borders at 110, 190, 290.
TEST_P(GridSplitDrag, TheLastColumnTakesUpTheDifference) {
  const GridSplitCase& c = GetParam();
  CtlList list{Box("明细", 50, 10, 240, 60, 0, "表格")};
  ElementTable elements;
  elements.props[0] = {"", "", testing::ThreeColumns(60, 80, 100), 0, 3};
  DoDrag(list, elements, DragStep{drag::kSplit, 0, c.downX, 30, c.downX + c.dx, 30});
  EXPECT_EQ(elements.props[0].colStyle, c.after) << c.downX << " by " << c.dx;
}
INSTANTIATE_TEST_SUITE_P(Cases, GridSplitDrag, ::testing::Values(
    GridSplitCase{110, 15, testing::ThreeColumns(75, 80, 85)},
    GridSplitCase{110, 100, testing::ThreeColumns(60, 80, 100)},
    GridSplitCase{110, 99, testing::ThreeColumns(159, 80, 1)},
    GridSplitCase{290, 10, testing::ThreeColumns(60, 80, 110)},
    GridSplitCase{200, 10, testing::ThreeColumns(60, 80, 90)}));

// Two selected dates: only the one whose split line the press hit changes.
TEST(DoDrag, ASplitDragChangesOnlyTheElementWhoseLineWasHit) {
  // Both dates share the same left edge and split, so x = 170 falls in the first label of either;
  // the index 1 in the step, with y = 55 in the second box, singles out the one to change.
  CtlList list{Box("日期1", 100, 10, 242, 20, 0, "日期"), Box("日期2", 100, 50, 242, 20, 1, "日期")};
  ElementTable elements;
  elements.props[0] = {"60,60,60", "＿年＿月＿日", "", 20, 0};
  elements.props[1] = {"60,60,60", "＿年＿月＿日", "", 20, 0};
  DoDrag(list, elements, DragStep{drag::kSplit, 1, 170, 55, 175, 55});
  EXPECT_EQ(elements.props[0].split, "60,60,60");
  EXPECT_EQ(elements.props[1].split, "65,55,60");
}

}  // namespace
}  // namespace designer
