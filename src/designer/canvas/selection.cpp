/*
 * Rewrites SelState across the list after a click or a rubber band, and counts what is selected.
 * Where no clicked entry claims the primary state, list order decides: the first entry left or hit
 * gets it.
 */
#include "designer/canvas/selection.h"

#include <utility>

namespace designer {

int ClickSelect(CtlList& list, int clicked, int shift) {
  if (clicked < 0 || clicked >= int(list.size())) return Summarize(list).count;
  const bool modifier = IsSelectModifier(shift);
  const QString clickedName = list[size_t(clicked)].Name;
  const bool clickedSelected = list[size_t(clicked)].Selected();
  // 2 takes the clicked entry out, 1 clicks an unselected one, 0 is a plain click within the
  // selection, which keeps the others as further ones. With A, B and C selected, Ctrl on A makes B
  // primary, leaves C further and returns 2.
  const int mode = modifier && clickedSelected ? 2 : !clickedSelected ? 1 : 0;
  int count = 0;
  bool first = true;
  for (CtlEntry& e : list) {
    if (e.Name == clickedName) {
      if (modifier && e.Selected()) {
        e.SelState = -1;
      } else {
        e.SelState = 0;
        ++count;
      }
    } else if (modifier && e.Selected()) {
      ++count;
      e.SelState = mode == 2 && first ? 0 : 1;
      first = false;
    } else if (mode == 0 && e.Selected()) {
      e.SelState = 1;
      ++count;
    } else {
      e.SelState = -1;
    }
  }
  return count;
}

void BandSelect(CtlList& list, int downX, int downY, int moveX, int moveY) {
  if (downX > moveX) std::swap(downX, moveX);
  if (downY > moveY) std::swap(downY, moveY);
  const int x1 = downX, y1 = downY, x2 = moveX, y2 = moveY;
  bool first = true;
  for (CtlEntry& e : list) {
    const int L = e.Left, T = e.Top;
    const int R = e.IsLine ? e.Width : e.Right(), B = e.IsLine ? e.Height : e.Bottom();
    bool hit = false;
    if (!(e.Kind == kinds::kRectangle && x1 > L && y1 > T && x2 < R && y2 < B)) {
      // The first four tests find a corner of the element inside the band, the next two a band
      // running right across it, and the last two a band corner inside the element.
      hit = (x1 < L && y1 < T && x2 > L && y2 > T) || (x1 < L && y1 < B && x2 > L && y2 > B) ||
            (x1 < R && y1 < T && x2 > R && y2 > T) || (x1 < R && y1 < B && x2 > R && y2 > B) ||
            (x1 > L && y1 < T && x2 < R && y2 > B) || (x1 < L && y1 > T && x2 > R && y2 < B) ||
            (x1 > L && y1 > T && x1 < R && y1 < B) || (x2 > L && y2 > T && x2 < R && y2 < B);
    }
    e.SelState = hit ? (first ? 0 : 1) : -1;
    if (hit) first = false;
  }
}

SelectionSummary Summarize(const CtlList& list) {
  SelectionSummary s;
  for (const CtlEntry& e : list) {
    if (!e.Selected()) continue;
    ++s.count;
    s.lastName = e.ElementName();
  }
  return s;
}

}  // namespace designer
