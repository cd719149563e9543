// New and pasted elements' places: the line snap, drawings too small to add, copies beside
// their sources.

#include "designer/operations/element_placement.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

// Here down is where the drag starts and cur is where the pointer ends; expected is the end point
// the line should get, while its start stays at down.
struct SnapCase {
  const char* what;
  QPoint down, cur, expected;
};
class LineSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(LineSnap, PullsANearlyLevelOrUprightLineStraight) {
  const SnapCase& c = GetParam();
  EXPECT_EQ(SnappedLineEnd(c.down, c.cur), c.expected) << c.what;
}
// The end falls back onto the start when one coordinate is shared and the other differs by one:
// (11, 20) drawn from (10, 20) becomes (10, 20), a line of length 0, which the drawing cases below
// refuse to add. The point (110, 21) shares no coordinate with the start, so its one pixel of
// slope survives.
INSTANTIATE_TEST_SUITE_P(Cases, LineSnap, ::testing::Values(
    SnapCase{"level, x one pixel apart: both ends meet", {10, 20}, {11, 20}, {10, 20}},
    SnapCase{"upright, y one pixel apart", {10, 20}, {10, 19}, {10, 20}},
    SnapCase{"level and long stays", {10, 20}, {110, 20}, {110, 20}},
    SnapCase{"one pixel off the level without a shared coordinate is kept as drawn", {10, 20}, {110, 21}, {110, 21}},
    SnapCase{"shared x, y two pixels apart stays", {10, 20}, {10, 22}, {10, 22}}));

struct DrawCase {
  const char* what;
  const char16_t* kind;
  QPoint down, cur;
  bool adds;
};
class Drawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Drawing, AddsAnElementOnlyWhenItHasASize) {
  const DrawCase& c = GetParam();
  EXPECT_EQ(DrawingAddsElement(QString::fromUtf16(c.kind), c.down, c.cur), c.adds) << c.what;
}
// A box needs both sides, each taken as an absolute distance: (5, 5) to (7, 7) measures 2 by 2 and
// passes, 100 by 1 fails on its height, and 570 back to 230 counts as 340. A line needs only some
// length, so a height of 0 is no obstacle.
INSTANTIATE_TEST_SUITE_P(Cases, Drawing, ::testing::Values(
    DrawCase{"a click adds no box", u"编辑框", {230, 214}, {230, 214}, false},
    DrawCase{"one pixel high adds no box", u"矩形", {0, 0}, {100, 1}, false},
    DrawCase{"2 × 2 pixels is the smallest box", u"标签", {5, 5}, {7, 7}, true},
    DrawCase{"a box drawn backwards counts its size", u"矩形", {570, 240}, {230, 214}, true},
    DrawCase{"a level line has no height and is added", u"直线", {10, 20}, {110, 20}, true},
    DrawCase{"a line of length 0 is not", u"直线", {10, 20}, {10, 20}, false}));

TEST(PastedPlacement, ABoxMovesByEightKeepingItsSizeALineMovesBothEnds) {
  CtlEntry box;
  box.Left = 100;
  box.Top = 50;
  box.Width = 40;
  box.Height = 20;
  const Placement b = PastedPlacement(box);
  EXPECT_EQ((std::vector<int>{b.left, b.top, b.width, b.height}), (std::vector<int>{108, 58, 40, 20}));
  // For a line, Width and Height hold the second end point, not a size. They must therefore shift
  // by 8 as well, 110 to 118 and 20 to 28, or the copy would change its slope and length.
  CtlEntry line = box;
  line.IsLine = true;
  line.Left = 10;
  line.Top = 20;
  line.Width = 110;
  line.Height = 20;
  const Placement l = PastedPlacement(line);
  EXPECT_EQ((std::vector<int>{l.left, l.top, l.width, l.height}), (std::vector<int>{18, 28, 118, 28}));
}

}  // namespace
}  // namespace designer
