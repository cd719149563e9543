#pragma once
// HitTest: what a left press at a canvas point would do. The list is walked from the last entry
// to the first (the last row lies on top); a body hit ends the walk unless the element was sent
// to the back (ZOrder 1), in which case an element further down the list may still take it.

#include "designer/canvas/canvas_elements.h"
#include "designer/canvas/ctl_entry.h"

namespace designer {

struct HitResult {
  QString dragState;
  int curIndex = -1;          // the element a body, handle or line-end hit named
  int canvasCursor = kCursorArrow;
  int overlayCursor = kCursorArrow;
  bool overlayCursorSet = true;  // the cross-hair state leaves the overlay's cursor alone
  // The date or grid element whose split line is under the pointer; a split drag changes only
  // this element. -1 for every other state.
  int splitIndex = -1;
};

// `dragState` and `curIndex` are the values before the test: the cross-hair state keeps its
// word, and a split or locked hit keeps the element under the pointer as it was.
HitResult HitTest(const CtlList& list, const CanvasElements& elements, const QString& dragState, int curIndex,
                  int x, int y);

}  // namespace designer
