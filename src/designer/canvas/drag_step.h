#pragma once
// DoDrag: one step of a drag, applying the pointer's movement since the previous step (dx, dy)
// to every selected, unlocked element of the list by the drag state chosen at the press. Box
// elements change only in the list (the window shows outlines until the release); line controls
// and the split texts of date and grid elements change live.
//
// A step that would leave an element narrower or lower than 2 pixels (for a line, an X2 or Y2
// below 2) is not applied to that element, so no zero or negative size ever reaches a control; a
// grid whose last column would fall below 1 pixel is refused the same way.

#include <vector>

#include "designer/canvas/canvas_elements.h"
#include "designer/canvas/ctl_entry.h"

namespace designer {

struct DragStep {
  QString dragState;
  int splitIndex = -1;  // the element whose split line the press hit
  int downX = 0, downY = 0, moveX = 0, moveY = 0;
};

struct DragStepResult {
  bool modified = false;        // some element changed
  bool outlines = false;        // box elements moved or sized: their outlines are to be shown
  std::vector<int> movedLines;  // line entries whose controls take the new ends now
};

DragStepResult DoDrag(CtlList& list, CanvasElements& elements, const DragStep& step);

}  // namespace designer
