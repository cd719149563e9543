#pragma once
// Arithmetic of the floating flat list: its height, scroll range, first row and highlighted row,
// and which row lies under the pointer. Pixels unless a name says twips.

#include <QRect>

namespace elements {

struct FlatListLayout {
  int rows = 0;             // visible rows
  int heightPx = 0;         // surface height: rows plus 2 pixels above and below
  bool scrollBar = false;
  int scrollMax = 0;
  int scrollOffset = 0;     // item shown in the first row
  int highlight = -1;       // highlighted row counted from the first visible row, -1 none
};

// Upper bound of the surface height; a list taller than the tallest screen is never useful.
inline constexpr int kMaxSurfaceHeightPx = 8192;

// The layout at an opening: `listIndex` is the selected position, `scrollOffset` the offset left
// from the last opening (kept only where the list still reaches it).
FlatListLayout LayoutFlatList(int itemCount, int itemHeight, int maxDropDownItems, int listIndex,
                              int scrollOffset);

// The row under a point of the surface, counted from the first visible row, or -1 in the frame and
// margins where moves and presses count for nothing.
int RowAtPoint(int yPx, int itemHeight, int surfaceHeightPx);

// Where the surface goes for an anchor rectangle (screen pixels) on a screen of `screenHeightPx`:
// below the anchor, or above it when its bottom edge would come closer than 24 twips to the
// screen's bottom. Returns the top edge; `above` tells which.
int SurfaceTop(const QRect& anchor, int surfaceHeightPx, int screenHeightPx, bool* above);

}  // namespace elements
