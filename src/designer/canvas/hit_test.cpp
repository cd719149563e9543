/*
 * Decides which drag state, cursors and target index a canvas point stands for. HitTest fills one
 * HitResult while it walks the list: lines go to HitLine, selected date and grid elements are
 * checked for split lines by DateSplitHit and GridSplitHit, and other bodies go through DragBody.
 * The grab zones around a selected element are tried after its body has missed. What an element at
 * the back wrote into the result stays there unless an entry met later overwrites it.
 */
#include "designer/canvas/hit_test.h"

#include <QStringList>
#include <cmath>

#include "designer/canvas/split_text.h"

namespace designer {
namespace {

enum class Outcome { None, Body, End };

// False for every v when lo exceeds hi, which lets HitLine try both orders of a line's ends
// without sorting them.
bool Between(int v, int lo, int hi) { return lo <= v && v <= hi; }

// Tests 1 to 4 of a line entry.
Outcome HitLine(const CtlEntry& e, int x, int y, HitResult& r, int index) {
  const int x1 = e.Left, y1 = e.Top, x2 = e.Width, y2 = e.Height;
  auto body = [&] {
    r.canvasCursor = kCursorMove;
    r.overlayCursor = kCursorMove;
    r.dragState = drag::kMouseDrag;
    r.curIndex = index;
    return Outcome::Body;
  };
  // Vertical lines are settled here because onLine cannot divide by a zero width. This precedes
  // the end boxes, so for a line from (50,10) to (50,100) the point (50,12) is the body, while
  // (51,12) is the first end.
  if (x == x1 && x == x2 && ((y1 < y && y < y2) || (y2 < y && y < y1))) return body();
  auto end = [&](const QString& state) {
    r.canvasCursor = kCursorCross;
    r.overlayCursor = kCursorCross;
    r.dragState = state;
    r.curIndex = index;
    return Outcome::End;
  };
  if (Between(x, x1 - 3, x1 + 3) && Between(y, y1 - 3, y1 + 3)) return end(drag::kBegin);
  if (Between(x, x2 - 3, x2 + 3) && Between(y, y2 - 3, y2 + 3)) return end(drag::kEnd);
  // The first of the four boxes holding the point decides.
  auto onLine = [&](int ax, int ay, int bx, int by) {
    // Each pixel column of the line has a single row that hits: from (0,0) to (10,5), x 5 gives
    // floor(2.5), so y must be 2.
    if (bx == ax || x == ax) return false;
    return int(std::floor(ay + double(x - ax) * (by - ay) / (bx - ax))) == y;
  };
  if (Between(x, x1, x2) && Between(y, y1, y2)) return onLine(x1, y1, x2, y2) ? body() : Outcome::None;
  if (Between(x, x2, x1) && Between(y, y2, y1)) return onLine(x2, y2, x1, y1) ? body() : Outcome::None;
  if (Between(x, x1, x2) && Between(y, y2, y1)) return onLine(x2, y2, x1, y1) ? body() : Outcome::None;
  if (Between(x, x2, x1) && Between(y, y1, y2)) return onLine(x1, y1, x2, y2) ? body() : Outcome::None;
  return Outcome::None;
}

// Walks the parts and the labels between them, starting 2 pixels inside the element. With Left
// 100, Width 132, parts "40,30,30" and labels 10 wide, x 143 to 151 and 183 to 191 hit. The space
// after the last part is ruled out by the limit Right() - labelWidth, here 222.
bool DateSplitHit(const CtlEntry& e, const CanvasElements& elements, int index, int x) {
  const int labelWidth = elements.LabelWidth(index);
  int pos = 2;
  bool split = false;
  for (int p : SplitNumbers(elements.CtlSplit(index))) {
    pos += p;
    if (e.Left + pos < x && x < e.Left + pos + labelWidth && x < e.Right() - labelWidth) split = true;
    if (p > 0) pos += labelWidth;
  }
  return split;
}

// The exact pixel column of a border must be met: Left 20 with widths 50 and 60 hits at x 70 and
// 130. The caller has already found the point inside the grid, so y is not needed.
bool GridSplitHit(const CtlEntry& e, const CanvasElements& elements, int index, int x) {
  const auto widths = ColumnWidths(elements.ColStyle(index), elements.Cols(index));
  int sum = 0;
  for (int w : widths) {
    sum += w;
    if (e.Left + sum == x) return true;
  }
  return false;
}

// The state points at one of the drag constants, which live as long as the program, so the static
// handles in HitTest hold no copies.
struct Handle {
  int cursor;
  const QString* state;
};

// The press takes the element's body: a move of that element.
void DragBody(HitResult& r, int index) {
  r.canvasCursor = kCursorMove;
  r.overlayCursor = kCursorArrow;
  r.dragState = drag::kMouseDrag;
  r.curIndex = index;
  r.splitIndex = -1;
}

}  // namespace

HitResult HitTest(const CtlList& list, const CanvasElements& elements, const QString& dragState, int curIndex,
                  int x, int y) {
  HitResult r;
  r.curIndex = curIndex;
  if (dragState == drag::kCross) {
    r.dragState = drag::kCross;
    r.canvasCursor = kCursorCross;
    r.overlayCursorSet = false;
    r.curIndex = -1;
    return r;
  }
  bool found = false;
  // A body hit ends the walk unless the element lies at the back.
  auto bodyHit = [&](const CtlEntry& e) {
    if (e.ZOrder != 1) return true;
    // Marks r as holding a hit, so the reset after the loop leaves it alone.
    found = true;
    return false;
  };
  for (int i = int(list.size()) - 1; i >= 0; --i) {
    const CtlEntry& e = list[size_t(i)];
    const int L = e.Left, T = e.Top, R = e.Right(), B = e.Bottom();
    if (e.Kind == kinds::kLine) {
      const Outcome o = HitLine(e, x, y, r, i);
      // Unlike a body hit, a line end stops the walk even for an element at the back.
      if (o == Outcome::End) return r;
      if (o == Outcome::Body && bodyHit(e)) return r;
      continue;
    }
    const bool inside = L <= x && x <= R && T <= y && y <= B;
    // Points within 5 pixels of an edge take the press. Deeper inside, the tests below fail as
    // well, so the walk goes on to the elements the rectangle surrounds.
    if (e.Kind == kinds::kRectangle && inside && (B - 5 <= y || x >= R - 5 || y <= T + 5 || x <= L + 5)) {
      DragBody(r, i);
      if (bodyHit(e)) return r;
      continue;
    }
    // Split lines can be caught only on a selected element; before that, the same point falls to
    // the plain body test below.
    if ((e.Kind == kinds::kDate || e.Kind == kinds::kGrid) && e.Selected() && inside) {
      r.canvasCursor = kCursorArrow;
      r.overlayCursor = kCursorArrow;
      // Stops the walk whatever the ZOrder. DoDrag has no rule for kLocked, so the press moves
      // nothing.
      if (e.Locked) {
        r.dragState = drag::kLocked;
        r.splitIndex = -1;
        return r;
      }
      const bool split = e.Kind == kinds::kDate ? DateSplitHit(e, elements, i, x) : GridSplitHit(e, elements, i, x);
      if (split) {
        r.canvasCursor = kCursorSizeHor;
        r.dragState = drag::kSplit;
        r.splitIndex = i;
      } else {
        DragBody(r, i);
      }
      if (bodyHit(e)) return r;
      continue;
    }
    if (e.Kind != kinds::kRectangle && inside) {
      DragBody(r, i);
      if (bodyHit(e)) return r;
      continue;
    }
    if (!e.Selected()) continue;
    const Handle* handle = nullptr;
    static const Handle kTopRight{kCursorSizeBDiag, &drag::kSizeTopRight}, kBottomLeft{kCursorSizeBDiag, &drag::kSizeBottomLeft},
        kTop{kCursorSizeVer, &drag::kSizeTop}, kBottom{kCursorSizeVer, &drag::kSizeBottom},
        kTopLeft{kCursorSizeFDiag, &drag::kSizeTopLeft}, kBottomRight{kCursorSizeFDiag, &drag::kSizeBottomRight},
        kLeft{kCursorSizeHor, &drag::kSizeLeft}, kRight{kCursorSizeHor, &drag::kSizeRight};
    // Strict comparisons leave four pixels beyond each edge: with R 200 the right zone is x 201 to
    // 204. The side zones run along the whole edge, not just where a middle handle is painted.
    const bool rightZone = R < x && x < R + 5, leftZone = L - 5 < x && x < L;
    const bool topZone = T - 5 < y && y < T, bottomZone = B < y && y < B + 5;
    const bool withinX = L <= x && x <= R, withinY = T <= y && y <= B;
    if (rightZone && topZone) handle = &kTopRight;
    else if (bottomZone && leftZone) handle = &kBottomLeft;
    else if (withinX && topZone) handle = &kTop;
    else if (withinX && bottomZone) handle = &kBottom;
    else if (leftZone && topZone) handle = &kTopLeft;
    else if (rightZone && bottomZone) handle = &kBottomRight;
    else if (leftZone && withinY) handle = &kLeft;
    else if (rightZone && withinY) handle = &kRight;
    if (handle) {
      r.canvasCursor = r.overlayCursor = handle->cursor;
      r.dragState = *handle->state;
      r.curIndex = i;
      r.splitIndex = -1;
      return r;
    }
  }
  if (!found) {
    r.canvasCursor = r.overlayCursor = kCursorArrow;
    r.dragState = drag::kArrow;
    r.curIndex = -1;
    r.splitIndex = -1;
  }
  return r;
}

}  // namespace designer
