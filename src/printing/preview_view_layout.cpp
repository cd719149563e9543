/*
 * Decides where the page picture sits in the view and how far each scroll bar runs; a bar shown
 * for one direction takes its thickness from the room for centring in the other.
 */
#include "printing/preview_view_layout.h"

#include "printing/display_lists.h"

namespace printing {

ViewLayout PlacePage(double VW, double VH, double PW, double PH) {
  ViewLayout layout;
  const bool across = VW - 600 > PW;
  const bool down = VH - 600 > PH;
  if (across && down) {
    layout.left = (VW - PW) / 2;
    layout.top = (VH - PH) / 2;
  } else if (!across && down) {
    layout.horizontal = true;
    // The range reaches the far edge plus a 600 twip gap: a 12000 page in a 10000 view gives 3200
    // / 15, so 213.
    layout.horizontalMax = int(RoundHalfEven((PW - VW + 1200) / 15));
    layout.left = 600;
    layout.top = (VH - PH - kScrollBarTwips) / 2;
  } else if (across && !down) {
    layout.vertical = true;
    layout.verticalMax = int(RoundHalfEven((PH - VH + 1200) / 15));
    layout.left = (VW - PW - kScrollBarTwips) / 2;
    layout.top = 600;
  } else {
    layout.horizontal = layout.vertical = true;
    layout.horizontalMax = int(RoundHalfEven((PW - VW + 1470) / 15));
    layout.verticalMax = int(RoundHalfEven((PH - VH + 1470) / 15));
    layout.left = 600;
    layout.top = 600;
  }
  return layout;
}

}  // namespace printing
