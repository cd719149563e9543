/*
 * Computes the rectangles of an element's selection marks from its FrameRecord alone, without
 * painting anything. The three functions are independent of each other and build their rectangles
 * with MarkRect, so the third and fourth offsets are exclusive.
 */
#include "designer/canvas/frame_marks.h"

namespace designer {

// Left 100 and Width 10 give a frame over pixel columns 99 to 112.
QRect FocusFrame(const FrameRecord& r) { return MarkRect(r.Left - 1, r.Top - 1, r.Left + r.Width + 3, r.Top + r.Height + 3); }

std::vector<QRect> GrabHandles(const FrameRecord& r) {
  if (r.Locked != 0) return {};
  const int L = r.Left, T = r.Top, W = r.Width, H = r.Height;
  if (r.IsLine == 0) {
    std::vector<QRect> h = {MarkRect(L - 4, T - 4, L + 3, T + 3), MarkRect(L + W - 1, T + H - 1, L + W + 6, T + H + 6),
                            MarkRect(L + W - 1, T - 4, L + W + 6, T + 3), MarkRect(L - 4, T + H - 1, L + 3, T + H + 6)};
    // At Width 29 the middle handle covers L + 12 to L + 18, clear of the corner handles, which
    // end at L + 2 and begin again at L + 28.
    if (W > 28) {
      h.push_back(MarkRect(L + W / 2 - 2, T - 4, L + W / 2 + 5, T + 3));
      h.push_back(MarkRect(L + W / 2 - 2, T + H - 1, L + W / 2 + 5, T + H + 6));
    }
    if (H > 28) {
      h.push_back(MarkRect(L - 4, T + H / 2 - 2, L + 3, T + H / 2 + 5));
      h.push_back(MarkRect(L + W - 1, T + H / 2 - 2, L + W + 6, T + H / 2 + 5));
    }
    return h;
  }
  const int X1 = r.Left, Y1 = r.Top, X2 = r.Width, Y2 = r.Height;
  const int Mx = (X1 + X2) / 2, My = (Y1 + Y2) / 2;
  // Tested before the horizontal case, so a line whose two ends coincide gets this pair.
  if (X1 == X2) return {MarkRect(X1 - 2, Y1 - 5, X1 + 5, Y1 + 2), MarkRect(X1 - 2, Y2 - 2, X1 + 5, Y2 + 5)};
  if (Y1 == Y2) return {MarkRect(X1 - 5, Y1 - 2, X1 + 2, Y1 + 5), MarkRect(X2 - 2, Y1 - 2, X2 + 5, Y1 + 5)};
  if (X2 > X1) {
    return {MarkRect(X1 - 5, Y1 - 5, X1 + 2, Y1 + 2), MarkRect(Mx - 4, My - 4, Mx + 3, My + 3),
            MarkRect(X2 - 2, Y2 - 2, X2 + 5, Y2 + 5)};
  }
  return {MarkRect(X1, Y1 - 5, X1 + 7, Y1 + 2), MarkRect(Mx, My - 4, Mx + 7, My + 3), MarkRect(X2 - 2, Y2 - 2, X2 + 5, Y2 + 5)};
}

Padlock PadlockMarks(const FrameRecord& r) {
  const int L = r.Left, T = r.Top;
  if (r.IsLine == -1) {
    if (r.Left == r.Width) return {MarkRect(L - 1, T - 6, L + 4, T - 1), MarkRect(L - 2, T - 3, L + 5, T + 3)};
    if (r.Top == r.Height) return {MarkRect(L - 3, T - 4, L + 2, T + 1), MarkRect(L - 4, T - 1, L + 3, T + 5)};
    if (r.Width < r.Left) return {MarkRect(L, T - 6, L + 5, T - 1), MarkRect(L - 1, T - 3, L + 6, T + 3)};
  } else if (r.IsLine != 0) {
    return {};  // neither a box nor a line: no case applies
  }
  // Reached by boxes and by sloping lines that run to the right.
  return {MarkRect(L - 3, T - 6, L + 2, T - 1), MarkRect(L - 4, T - 3, L + 3, T + 3)};
}

}  // namespace designer
