#include "elements/choice/drop_down_geometry.h"

#include <algorithm>
#include <cstdint>

namespace elements {

namespace {
int SurfaceHeight(int rows, int itemHeight)
{
  const int64_t h = int64_t(rows) * itemHeight + 4;
  return int(std::clamp<int64_t>(h, 4, kMaxSurfaceHeightPx));
}
}  // namespace

FlatListLayout LayoutFlatList(int itemCount, int itemHeight, int maxDropDownItems, int listIndex,
                              int scrollOffset)
{
  itemHeight = std::max(itemHeight, 1);
  maxDropDownItems = std::max(maxDropDownItems, 1);
  FlatListLayout layout;
  if (itemCount > maxDropDownItems) {
    layout.rows = maxDropDownItems;
    layout.scrollBar = true;
    layout.scrollMax = itemCount - maxDropDownItems;
    if (listIndex < 0) {
      layout.scrollOffset = std::clamp(scrollOffset, 0, layout.scrollMax);
      layout.highlight = 0;
    } else if (listIndex < layout.scrollMax) {
      layout.scrollOffset = listIndex;
      layout.highlight = 0;
    } else {
      layout.scrollOffset = layout.scrollMax;
      layout.highlight = listIndex - layout.scrollMax;
    }
  } else {
    layout.rows = itemCount;
    layout.scrollOffset = 0;
    layout.highlight = listIndex < 0 ? -1 : listIndex < itemCount ? listIndex : 0;
  }
  layout.heightPx = SurfaceHeight(layout.rows, itemHeight);
  return layout;
}

int RowAtPoint(int yPx, int itemHeight, int surfaceHeightPx)
{
  const int yTwips = yPx * 15;
  if (yTwips < 30 || yTwips > surfaceHeightPx * 15 - 60) return -1;
  return ((yTwips - 30) / 15) / std::max(itemHeight, 1);
}

int SurfaceTop(const QRect& anchor, int surfaceHeightPx, int screenHeightPx, bool* above)
{
  const int belowTop = anchor.bottom() + 1;
  *above = screenHeightPx * 15 - 24 < (belowTop + surfaceHeightPx) * 15;
  return *above ? anchor.top() - surfaceHeightPx : belowTop;
}

}  // namespace elements

