// Height, scrolling, highlight and hit test of the floating flat list.
#include "elements/choice/drop_down_geometry.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

TEST(DropDownGeometry, OpeningLayoutTable)
{
  const struct {
    int count, itemHeight, maxItems, listIndex, oldOffset;
    int heightPx;
    bool scrollBar;
    int scrollMax, offset, highlight;
  } cases[] = {
      {3, 18, 8, 1, 0, 58, false, 0, 0, 1},    // three rows, no scroll bar, row 1 lit
      {3, 18, 8, -1, 0, 58, false, 0, 0, -1},  // nothing selected: nothing lit
      {3, 18, 8, 7, 0, 58, false, 0, 0, 0},    // stale selection past the end: row 0
      {20, 18, 8, 5, 0, 148, true, 12, 5, 0},  // selected item scrolled to the first row
      {20, 18, 8, 15, 0, 148, true, 12, 12, 3},
      {20, 18, 8, -1, 7, 148, true, 12, 7, 0},  // offset kept
      {20, 18, 8, -1, 30, 148, true, 12, 12, 0},  // offset from a longer list clamped
      {3, 18, 8, -1, 9, 58, false, 0, 0, -1},   // offset from a longer list reset
      {0, 18, 8, 0, 0, 4, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const FlatListLayout l = LayoutFlatList(c.count, c.itemHeight, c.maxItems, c.listIndex, c.oldOffset);
    SCOPED_TRACE(testing::Message() << c.count << " items, ListIndex " << c.listIndex << ", offset " << c.oldOffset);
    EXPECT_EQ(l.heightPx, c.heightPx);
    EXPECT_EQ(l.scrollBar, c.scrollBar);
    EXPECT_EQ(l.scrollMax, c.scrollMax);
    EXPECT_EQ(l.scrollOffset, c.offset);
    EXPECT_EQ(l.highlight, c.highlight);
  }
}

TEST(DropDownGeometry, HugeListsStayInRange)
{
  const FlatListLayout tall = LayoutFlatList(100000, 2000, 30, 0, 0);
  EXPECT_EQ(tall.heightPx, kMaxSurfaceHeightPx);
  const FlatListLayout longList = LayoutFlatList(100000, 18, 8, -1, 50000);
  EXPECT_EQ(longList.scrollMax, 99992);
  EXPECT_EQ(longList.scrollOffset, 50000);
}

TEST(DropDownGeometry, RowUnderThePointer)
{
  // 58 px surface, 18 px rows: rows start 2 px down; the frame and the last 4 px count for nothing.
  EXPECT_EQ(RowAtPoint(20, 18, 58), 1);  // y = 30 + 18 x 15 twips
  EXPECT_EQ(RowAtPoint(2, 18, 58), 0);
  EXPECT_EQ(RowAtPoint(19, 18, 58), 0);
  EXPECT_EQ(RowAtPoint(1, 18, 58), -1);
  EXPECT_EQ(RowAtPoint(54, 18, 58), 2);
  EXPECT_EQ(RowAtPoint(55, 18, 58), -1);
}

TEST(DropDownGeometry, PlacedBelowOrAboveTheAnchor)
{
  bool above = true;
  const QRect anchor(100, 200, 150, 25);  // bottom edge at 225
  EXPECT_EQ(SurfaceTop(anchor, 58, 768, &above), 225);
  EXPECT_FALSE(above);
  EXPECT_EQ(SurfaceTop(QRect(100, 700, 150, 25), 58, 768, &above), 642);
  EXPECT_TRUE(above);
  // 24 twips (under 2 px) of room below the surface are needed.
  EXPECT_EQ(SurfaceTop(QRect(0, 685, 10, 25), 56, 768, &above), 710);
  EXPECT_FALSE(above);
  SurfaceTop(QRect(0, 686, 10, 25), 56, 768, &above);
  EXPECT_TRUE(above);
}

}  // namespace
}  // namespace elements
