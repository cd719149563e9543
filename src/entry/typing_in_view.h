#pragma once
// Keeping the clerk's typing in view: a form larger than the window scrolls so that the box, or
// the 表格 cell, that takes the keyboard shows, whichever road brought the keyboard there (a
// click, Tab, Enter, a script).

class QScrollArea;
class QWidget;

namespace entry {

// The scroll position along one side that shows the span [from, from + length) of the scrolled
// area in a view `view` long, scrolled to `value` now: unchanged where the span shows whole; else
// the least move that shows it whole; a span longer than the view shows from its start, unless it
// fills the view already.
int ScrollToShow(int value, int view, int from, int length);

// Scrolls `area` to the element under `canvas` that holds the keyboard focus (a 表格's current
// cell), or to the focused widget itself where it is no element's. Nothing moves when the focus
// is elsewhere or a 表格 has no current cell.
void ShowTypingPlace(QScrollArea& area, const QWidget& canvas);

}  // namespace entry
