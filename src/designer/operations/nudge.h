#pragma once
// The nudge buttons: the current element moves one pixel through the "位置" items of the
// property sheet, and the values read back from the items go to the control, the row and the
// element list. Wheel scrolling of the canvas lives here too.

#include <QSize>
#include <QString>
#include <vector>

namespace designer {

// The "位置" category as the nudge uses it: four number items by position (左边距, 顶边距, 宽度,
// 高度; X1, Y1, X2, Y2 for a line), each read back after it is written (the sheet may bound the
// value), and the upper bounds of the 宽度 and 高度 ranges.
class PositionItems {
public:
  virtual ~PositionItems() = default;
  virtual double Value(int item) const = 0;
  virtual void SetValue(int item, double value) = 0;
  virtual void SetUpperBound(int item, double bound) = 0;  // item 2 (宽度) or 3 (高度)
};

enum class NudgeDirection { Up, Down, Left, Right };

// One column written by a nudge, with the value read back from its item.
struct NudgedValue {
  QString column;  // M左边距, M顶边距, M宽度 or M高度
  int item;        // 0..3, which is also the CtlEntry field: Left, Top, Width, Height
  int value;
};

// Moves the element by one pixel. `items` is null when the sheet has no "位置" category (no
// current element): nothing changes. A box moves its left (top) and the 宽度 (高度) range's
// bound becomes page width (height) − the new value; a line moves both its ends, start first.
std::vector<NudgedValue> NudgeElement(PositionItems* items, bool isLine, NudgeDirection direction, QSize page);

// The canvas host's vertical position after a wheel turn: the amount (120 a notch, positive
// away from the user) is taken off, within the host's scroll range.
int WheelScrolled(int position, int amount, int minimum, int maximum);

}  // namespace designer
