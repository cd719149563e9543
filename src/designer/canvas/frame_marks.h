#pragma once
// Where the selection overlay paints the marks of one element: the dotted frame of a box, its
// grab handles (four corners, and the middle of each side longer than 28 pixels), the handles of
// a line's ends (and middle, for a sloping line), and the padlock of a locked element at its
// first corner or end. Rectangles are in overlay pixels, right and bottom exclusive as the
// marks are described, and are given here as QRect (whose right and bottom are inclusive).

#include <QRect>
#include <cstdint>
#include <vector>

namespace designer {

struct FrameRecord {
  int16_t State = -1;  // -1 not painted, 0 primary (black outline, white fill), 1 further (white on black)
  int16_t Locked = 0;
  int16_t Left = 0, Top = 0, Width = 0, Height = 0;  // a line: X1, Y1, X2, Y2
  int16_t IsLine = 0;                                // 0 box, -1 line
};

// QRect of the exclusive rectangle (left, top, right, bottom).
inline QRect MarkRect(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

QRect FocusFrame(const FrameRecord& r);                 // boxes only
std::vector<QRect> GrabHandles(const FrameRecord& r);  // in painting order; none when locked

struct Padlock {
  QRect shackle, body;
};
// Empty rectangles when IsLine is neither 0 nor -1.
Padlock PadlockMarks(const FrameRecord& r);

}  // namespace designer
