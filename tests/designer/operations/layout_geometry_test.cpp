// The layout commands over the element list: the worked values of alignment, sizing, spacing,
// centring and the lock toggle.

#include "designer/operations/layout_geometry.h"

#include <gtest/gtest.h>

namespace designer {

// Both operators stand outside the unnamed namespace because googletest's templates find them by
// argument-dependent lookup, which does not look into an unnamed namespace nested in the type's
// own.
bool operator==(const Shape& x, const Shape& y) { return x.line == y.line && x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d; }
// Without this, googletest would print a failed comparison as raw bytes.
std::ostream& operator<<(std::ostream& os, const Shape& s) {
  return os << (s.line ? "line(" : "box(") << s.a << "," << s.b << "," << s.c << "," << s.d << ")";
}

namespace {

// The sel values follow the selection states the commands read: 0 marks the reference element, 1 a
// further selected one, and -1 an unselected one. The name is built from left alone, so two
// entries with the same left also share a name.
CtlEntry Box(int16_t sel, int16_t left, int16_t top, int16_t width, int16_t height, bool locked = false) {
  CtlEntry e;
  e.Name = QStringLiteral("e%1_Name").arg(left);
  e.Kind = QStringLiteral("编辑框");
  e.SelState = sel;
  e.Locked = locked;
  e.Left = left;
  e.Top = top;
  e.Width = width;
  e.Height = height;
  return e;
}
// The second end point travels through Box's width and height parameters, since a line entry
// stores x2 and y2 in those same fields; IsLine is what changes their meaning.
CtlEntry Line(int16_t sel, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  CtlEntry e = Box(sel, x1, y1, x2, y2);
  e.Kind = QStringLiteral("直线");
  e.IsLine = true;
  return e;
}
Shape Geometry(const CtlEntry& e) { return Shape::Of(e); }

const QSize kPage(800, 600);

// Negative input shows the direction of the halving: -31 gives -15, where rounding down would give
// -16, and -1 gives 0. Fractions go to the nearest even whole number first, so 2.5 and 3.5 become
// 2 and 4 before they are halved.
TEST(Half, RoundsToEvenThenHalvesTowardZero) {
  EXPECT_EQ(Half(29), 14);
  EXPECT_EQ(Half(-31), -15);
  EXPECT_EQ(Half(2.5), 1);   // 2.5 rounds to 2
  EXPECT_EQ(Half(3.5), 2);   // 3.5 rounds to 4
  EXPECT_EQ(Half(-1), 0);
}

// The expected shape covers position and size together, so a case also proves that the parts a
// command should leave alone did not change.
struct AlignCase {
  const char* what;
  const char16_t* caption;
  Shape target, reference, expected;
  bool mismatch;
};
class Align : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Align, MovesOrSizesTheTargetByTheReference) {
  const AlignCase& c = GetParam();
  // Starting from false lets the cases without a mismatch show that AlignTo does not raise the
  // flag.
  bool mismatch = false;
  EXPECT_EQ(AlignTo(QString::fromUtf16(c.caption), c.target, c.reference, &mismatch), c.expected) << c.what;
  EXPECT_EQ(mismatch, c.mismatch) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Cases, Align, ::testing::Values(
    AlignCase{"a box of width 21 centred on a box at 100 of width 50 lands at 114", u"居中对齐",
              {false, 0, 0, 21, 10}, {false, 100, 0, 50, 10}, {false, 114, 0, 21, 10}, false},
    AlignCase{"width 51 on a reference of width 20: half(-31) = -15, left 85", u"居中对齐",
              {false, 0, 0, 51, 10}, {false, 100, 0, 20, 10}, {false, 85, 0, 51, 10}, false},
    AlignCase{"a line aligned left to a box keeps its length", u"左对齐",
              {true, 10, 5, 60, 5}, {false, 100, 0, 40, 10}, {true, 100, 5, 150, 5}, false},
    AlignCase{"a line aligned right to a box of width 40 ends at its right edge", u"右对齐",
              {true, 10, 5, 60, 5}, {false, 100, 0, 40, 10}, {true, 90, 5, 140, 5}, false},
    AlignCase{"a box aligned to a line takes its end points as edges", u"右对齐",
              {false, 0, 0, 30, 10}, {true, 50, 5, 150, 5}, {false, 120, 0, 30, 10}, false},
    AlignCase{"top alignment of a box", u"顶端对齐",
              {false, 7, 70, 30, 10}, {false, 0, 20, 10, 10}, {false, 7, 20, 30, 10}, false},
    AlignCase{"middle alignment of a line on a box", u"中间对齐",
              {true, 0, 10, 20, 30}, {false, 0, 100, 10, 40}, {true, 0, 110, 20, 130}, false},
    AlignCase{"bottom alignment of a box on a line", u"底部对齐",
              {false, 0, 0, 10, 20}, {true, 0, 30, 0, 90}, {false, 0, 70, 10, 20}, false},
    AlignCase{"a line takes a box's width from its first end", u"宽度",
              {true, 10, 5, 60, 5}, {false, 0, 0, 25, 9}, {true, 10, 5, 35, 5}, false},
    AlignCase{"a box takes a line's height", u"高度",
              {false, 0, 0, 10, 10}, {true, 0, 20, 0, 60}, {false, 0, 0, 10, 40}, false},
    AlignCase{"a box sized to a line drawn leftwards gets no negative width", u"宽度",
              {false, 0, 0, 10, 10}, {true, 60, 0, 20, 0}, {false, 0, 0, 40, 10}, false},
    AlignCase{"两者 on two boxes keeps the target's place", u"两者",
              {false, 5, 6, 10, 10}, {false, 0, 0, 70, 30}, {false, 5, 6, 70, 30}, false},
    AlignCase{"两者 on two lines sizes both ways", u"两者",
              {true, 10, 10, 20, 20}, {true, 0, 0, 50, 5}, {true, 10, 10, 60, 15}, false},
    AlignCase{"两者 of a line to a box is refused", u"两者",
              {true, 10, 10, 20, 20}, {false, 0, 0, 50, 5}, {true, 10, 10, 20, 20}, true},
    AlignCase{"两者 of a box to a line is refused", u"两者",
              {false, 10, 10, 20, 20}, {true, 0, 0, 50, 5}, {false, 10, 10, 20, 20}, true}));

// The four entries cover each role: index 0 is free to move, index 1 is the reference, index 2 is
// selected but locked, and index 3 is unselected.
TEST(LayoutCommands, AlignmentLeavesTheReferenceAndLockedTargetsAndNeedsThePanel) {
  CtlList list{Box(1, 10, 0, 20, 20), Box(0, 100, 0, 20, 20), Box(1, 50, 0, 20, 20, true), Box(-1, 70, 0, 20, 20)};
  LayoutOutcome out = LayoutCommands(list, QStringLiteral("左对齐"), kPage, false);
  EXPECT_TRUE(out.modified) << "the panel hidden: nothing moves, yet the template counts as changed";
  EXPECT_TRUE(out.changed.empty());
  EXPECT_EQ(list[0].Left, 10);

  // The same list can be used again because the call with the panel hidden left it untouched. The
  // changed list holds positions in the list and names only the entry that was really aligned.
  out = LayoutCommands(list, QStringLiteral("左对齐"), kPage, true);
  EXPECT_EQ(out.reference, 1);
  EXPECT_EQ(out.changed, std::vector<int>{0});
  EXPECT_EQ(list[0].Left, 100);
  EXPECT_EQ(list[2].Left, 50) << "locked";
  EXPECT_EQ(list[3].Left, 70) << "not selected";
}

// A refused line does not stop the command: the box at index 2 lies between the two lines and
// still takes 70 by 30. The mismatched list carries one index for each refused target, in list
// order.
TEST(LayoutCommands, BothSizesWarnOncePerLineBesideABoxReference) {
  CtlList list{Box(0, 0, 0, 70, 30), Line(1, 10, 10, 90, 10), Box(1, 200, 200, 5, 5), Line(1, 0, 50, 0, 90)};
  const LayoutOutcome out = LayoutCommands(list, QStringLiteral("两者"), kPage, true);
  EXPECT_EQ(out.mismatched, (std::vector<int>{1, 3}));
  EXPECT_EQ(Geometry(list[2]), (Shape{false, 200, 200, 70, 30}));
  EXPECT_EQ(Geometry(list[1]), (Shape{true, 10, 10, 90, 10}));
}

// The expected starts follow the order of the list, not the order on the page, so the case with
// shuffled entries expects 100, 0, 50.
struct SpacingCase {
  const char* what;
  std::vector<CtlEntry> before;
  const char16_t* caption;
  std::vector<int> starts;  // Left (or Top) of each entry afterwards
  bool modified;
};
class Spacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(Spacing, MakesTheGapsEqualBetweenFirstAndLast) {
  const SpacingCase& c = GetParam();
  CtlList list = c.before;
  const LayoutOutcome out = LayoutCommands(list, QString::fromUtf16(c.caption), kPage, true);
  EXPECT_EQ(out.modified, c.modified) << c.what;
  // The caption decides which coordinate is checked. Wrapping one side in a u16string_view
  // compares the characters; two bare pointers would compare addresses.
  for (size_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(c.caption == std::u16string_view(u"水平间距") ? list[i].Left : list[i].Top, c.starts[i]) << c.what << " #" << i;
}
// The outer elements stay and the free space between them is shared out. In the first case the
// gaps 20 and 60 sum to 80, two gaps make 40 each, and the middle element starts at 0 + 10 + 40 =
// 50. At least three selected elements are needed: with two, or with a third that is unselected,
// modified stays false. Three elements whose gaps are already equal still report an edit.
INSTANTIATE_TEST_SUITE_P(Cases, Spacing, ::testing::Values(
    SpacingCase{"lefts 0, 30, 100, widths 10, 10, 20: gaps 20 and 60, step 40",
                {Box(0, 0, 0, 10, 5), Box(1, 30, 0, 10, 5), Box(1, 100, 0, 20, 5)}, u"水平间距", {0, 50, 100}, true},
    SpacingCase{"list order does not matter, positions do",
                {Box(1, 100, 0, 20, 5), Box(0, 0, 0, 10, 5), Box(1, 30, 0, 10, 5)}, u"水平间距", {100, 0, 50}, true},
    SpacingCase{"a locked element is spaced too",
                {Box(0, 0, 0, 10, 5), Box(1, 30, 0, 10, 5, true), Box(1, 100, 0, 20, 5)}, u"水平间距", {0, 50, 100}, true},
    SpacingCase{"vertical spacing of tops 0, 50, 100 already equal",
                {Box(0, 0, 0, 5, 10), Box(1, 0, 50, 5, 10), Box(1, 0, 100, 5, 10)}, u"垂直间距", {0, 50, 100}, true},
    SpacingCase{"two elements change nothing and are no edit",
                {Box(0, 0, 0, 10, 5), Box(1, 70, 0, 10, 5)}, u"水平间距", {0, 70}, false},
    SpacingCase{"unselected elements take no part",
                {Box(0, 0, 0, 10, 5), Box(-1, 30, 0, 10, 5), Box(1, 100, 0, 20, 5)}, u"水平间距", {0, 30, 100}, false}));

// The line counts as an element of width 10, from 30 to 40, so the step is again 40. Its start
// goes to 50, and its second end must follow to 60 to keep that length.
TEST(LayoutCommands, SpacingMovesALineByItsStartAndKeepsItsExtent) {
  CtlList list{Box(0, 0, 0, 10, 5), Line(1, 30, 0, 40, 0), Box(1, 100, 0, 20, 5)};
  LayoutCommands(list, QStringLiteral("水平间距"), kPage, true);
  EXPECT_EQ(Geometry(list[1]), (Shape{true, 50, 0, 60, 0}));
}

struct CentreCase {
  const char* what;
  std::vector<CtlEntry> before;
  const char16_t* caption;
  std::vector<Shape> after;
};
class Centre : public ::testing::TestWithParam<CentreCase> {};

// One offset is worked out for the whole selection and applied to each element that may move, so
// the distances between unlocked elements are kept.
TEST_P(Centre, CentresTheSelectionAsOneBlock) {
  const CentreCase& c = GetParam();
  CtlList list = c.before;
  LayoutCommands(list, QString::fromUtf16(c.caption), kPage, true);
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(Geometry(list[i]), c.after[i]) << c.what << " #" << i;
}
// The offset comes from the selection's outer edges: 100 to 300 is 200 wide, (800 - 200) / 2 =
// 300, so everything moves by 200. In the locked case the free box still lands at 300; centred by
// itself it would land at 375. The line spans 100 to 200 in height, (600 - 100) / 2 = 250, so both
// y values grow by 150 and the x values stay.
INSTANTIATE_TEST_SUITE_P(Cases, Centre, ::testing::Values(
    CentreCase{"a selection spanning 100 to 300 on 800 pixels moves by 200",
               {Box(0, 100, 10, 50, 10), Box(1, 250, 40, 50, 10)}, u"水平对齐",
               {{false, 300, 10, 50, 10}, {false, 450, 40, 50, 10}}},
    CentreCase{"a box wholly right of the page is centred from its own extent",
               {Box(0, 900, 10, 100, 10)}, u"水平对齐", {{false, 350, 10, 100, 10}}},
    CentreCase{"a locked element counts in the extent but stays",
               {Box(0, 100, 10, 50, 10), Box(1, 250, 40, 50, 10, true)}, u"水平对齐",
               {{false, 300, 10, 50, 10}, {false, 250, 40, 50, 10}}},
    CentreCase{"a line offers its two ends; vertical centring on 600 pixels",
               {Line(0, 10, 100, 20, 200)}, u"垂直对齐", {{true, 10, 250, 20, 350}}}));

// One locked element in the selection is enough to make the first call unlock all of it. The
// changed list also names indexes 0 and 2, which were unlocked already. The second call then finds
// no lock in the selection and locks all three.
TEST(LayoutCommands, TheLockToggleUnlocksAMixedSelectionAndLocksAnUnlockedOne) {
  CtlList list{Box(0, 0, 0, 5, 5), Box(1, 10, 0, 5, 5, true), Box(1, 20, 0, 5, 5), Box(-1, 30, 0, 5, 5, true)};
  LayoutOutcome out = LayoutCommands(list, QStringLiteral("锁定控件"), kPage, true);
  EXPECT_EQ(out.changed, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(list[0].Locked || list[1].Locked || list[2].Locked);
  EXPECT_TRUE(list[3].Locked) << "not selected";
  LayoutCommands(list, QStringLiteral("锁定控件"), kPage, true);
  EXPECT_TRUE(list[0].Locked && list[1].Locked && list[2].Locked);
}

// This differs from spacing with too few elements, which reports no edit: here modified is true
// although no index is listed as changed.
TEST(LayoutCommands, AnUnknownCaptionChangesNothingButCountsAsAnEdit) {
  CtlList list{Box(0, 0, 0, 5, 5), Box(1, 10, 0, 5, 5)};
  const LayoutOutcome out = LayoutCommands(list, QStringLiteral("置于顶层"), kPage, true);
  EXPECT_TRUE(out.modified);
  EXPECT_TRUE(out.changed.empty());
  EXPECT_EQ(LayoutCaptions().size(), 14);
}

}  // namespace
}  // namespace designer
