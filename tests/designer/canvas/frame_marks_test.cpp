// Where the overlay puts its marks: grab handles of boxes (middle handles only past 28 pixels),
// of lines by their slope, and the padlock of a locked element. Rectangles are written as the
// marks are described, right and bottom exclusive.

#include "designer/canvas/frame_marks.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

// Edges run left, top, right, bottom, with the last two one past the mark: {6, 16, 13, 23} covers
// 7 by 7 pixels, columns 6 to 12 and rows 16 to 22.
struct Rect4 {
  int l, t, r, b;
};
QRect Q(const Rect4& x) { return MarkRect(x.l, x.t, x.r, x.b); }

// The last field, 0 here and -1 in Line, tells the two kinds apart. Brace initialisation refuses
// to narrow an int, hence the casts; coordinates must stay within 16 bits.
FrameRecord Box(int l, int t, int w, int h, int locked = 0) {
  return FrameRecord{0, int16_t(locked), int16_t(l), int16_t(t), int16_t(w), int16_t(h), 0};
}
// A line keeps its second end point in the two fields where a box keeps width and height.
FrameRecord Line(int x1, int y1, int x2, int y2, int locked = 0) {
  return FrameRecord{0, int16_t(locked), int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), -1};
}

struct HandleCase {
  const char* what;
  FrameRecord record;
  std::vector<Rect4> handles;
};
class GrabHandlesTable : public ::testing::TestWithParam<HandleCase> {};

// The vectors are compared element by element, so order counts too: top left, bottom right, top
// right, bottom left, then the middle pair; for lines start, middle, end.
TEST_P(GrabHandlesTable, AreWhereTheOverlayPaintsThem) {
  const HandleCase& c = GetParam();
  std::vector<QRect> expected;
  for (const Rect4& r : c.handles) expected.push_back(Q(r));
  EXPECT_EQ(GrabHandles(c.record), expected) << c.what;
}

// Corner handles start 4 pixels before the near edges and 1 before the far ones: a box at 10 that
// is 28 wide ends at 38, giving 6 and 37. Middle handles start 2 before the halfway point, 10 + 17
// - 2 = 25. A locked value of -1 or 1 suppresses the handles.
INSTANTIATE_TEST_SUITE_P(Cases, GrabHandlesTable, ::testing::Values(
    HandleCase{"a box 28 wide and 10 high has its four corners only", Box(10, 20, 28, 10),
               {{6, 16, 13, 23}, {37, 29, 44, 36}, {37, 16, 44, 23}, {6, 29, 13, 36}}},
    HandleCase{"35 wide: middle handles top and bottom span 25..32 (35 \\ 2 = 17)", Box(10, 20, 35, 10),
               {{6, 16, 13, 23}, {44, 29, 51, 36}, {44, 16, 51, 23}, {6, 29, 13, 36}, {25, 16, 32, 23}, {25, 29, 32, 36}}},
    HandleCase{"29 high: middle handles left and right", Box(10, 20, 10, 29),
               {{6, 16, 13, 23}, {19, 48, 26, 55}, {19, 16, 26, 23}, {6, 48, 13, 55}, {6, 32, 13, 39}, {19, 32, 26, 39}}},
    HandleCase{"a vertical line: a handle above the start and one on the end", Line(10, 20, 10, 60),
               {{8, 15, 15, 22}, {8, 58, 15, 65}}},
    HandleCase{"a line whose ends coincide is painted as a vertical one", Line(10, 20, 10, 20),
               {{8, 15, 15, 22}, {8, 18, 15, 25}}},
    HandleCase{"a horizontal line", Line(10, 20, 60, 20), {{5, 18, 12, 25}, {58, 18, 65, 25}}},
    HandleCase{"left to right: start, middle and end", Line(10, 20, 50, 40),
               {{5, 15, 12, 22}, {26, 26, 33, 33}, {48, 38, 55, 45}}},
    HandleCase{"right to left: start and middle handles lie right of their points", Line(50, 20, 10, 40),
               {{50, 15, 57, 22}, {30, 26, 37, 33}, {8, 38, 15, 45}}},
    HandleCase{"a locked box has no handles", Box(10, 20, 100, 100, -1), {}},
    HandleCase{"a locked line has no handles", Line(10, 20, 50, 40, 1), {}}));

struct PadlockCase {
  const char* what;
  FrameRecord record;
  Rect4 shackle, body;
};
class PadlockTable : public ::testing::TestWithParam<PadlockCase> {};

TEST_P(PadlockTable, SitsOnTheFirstCornerOrEnd) {
  const PadlockCase& c = GetParam();
  const Padlock lock = PadlockMarks(c.record);
  EXPECT_EQ(lock.shackle, Q(c.shackle)) << c.what;
  EXPECT_EQ(lock.body, Q(c.body)) << c.what;
}

// Positions hang on the first point. For a box at (10, 20) the shackle starts at (7, 14) and the
// body at (6, 17), overlapping in rows 17 and 18; a vertical line shifts both 2 right, a
// horizontal one 2 down, a line running right to left 3 right.
INSTANTIATE_TEST_SUITE_P(Cases, PadlockTable, ::testing::Values(
    PadlockCase{"box", Box(10, 20, 50, 30, -1), {7, 14, 12, 19}, {6, 17, 13, 23}},
    PadlockCase{"vertical line", Line(10, 20, 10, 60, -1), {9, 14, 14, 19}, {8, 17, 15, 23}},
    PadlockCase{"horizontal line", Line(10, 20, 60, 20, -1), {7, 16, 12, 21}, {6, 19, 13, 25}},
    PadlockCase{"line left to right", Line(10, 20, 50, 40, -1), {7, 14, 12, 19}, {6, 17, 13, 23}},
    PadlockCase{"line right to left", Line(50, 20, 10, 40, -1), {50, 14, 55, 19}, {49, 17, 56, 23}}));

TEST(FocusFrame, SurroundsTheBoxOnePixelOutAndThreeBeyondItsFarSides) {
  EXPECT_EQ(FocusFrame(Box(10, 20, 30, 40)), Q({9, 19, 43, 63}));
}

}  // namespace
}  // namespace designer
