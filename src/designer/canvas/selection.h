#pragma once
// Selecting on the canvas: a click on an element (with Shift or Ctrl to add or remove) and a
// rubber band over the canvas. Both rewrite SelState of the whole list: one primary element (0)
// and further selected ones (1).

#include "designer/canvas/ctl_entry.h"

namespace designer {

// Only Shift alone (1) or Ctrl alone (2) counts as a modifier; Shift+Ctrl is a plain click.
inline bool IsSelectModifier(int shift) { return shift == 1 || shift == 2; }

// A press on the body of entry `clicked`; returns how many elements are selected afterwards.
int ClickSelect(CtlList& list, int clicked, int shift);

// A rubber band from the press point to the release point (any two corners). A band strictly
// inside a rectangle element does not select it; every test is strict, so a band touching an
// element along an edge leaves it out.
void BandSelect(CtlList& list, int downX, int downY, int moveX, int moveY);

struct SelectionSummary {
  int count = 0;
  QString lastName;  // element name (without "_Name") of the last selected entry
};
SelectionSummary Summarize(const CtlList& list);

}  // namespace designer
