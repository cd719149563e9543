/*
 * Shifts an element's position items by one pixel, reading each back so the caller gets what the
 * sheet accepted, and keeps wheel scrolling within the host's range.
 */
#include "designer/operations/nudge.h"

#include <algorithm>
#include <cmath>

namespace designer {

std::vector<NudgedValue> NudgeElement(PositionItems* items, bool isLine, NudgeDirection direction, QSize page) {
  if (!items) return {};
  const bool vertical = direction == NudgeDirection::Up || direction == NudgeDirection::Down;
  const int step = direction == NudgeDirection::Up || direction == NudgeDirection::Left ? -1 : 1;
  static const char16_t* const kColumns[] = {u"M左边距", u"M顶边距", u"M宽度", u"M高度"};
  const int first = vertical ? 1 : 0;
  std::vector<int> moved{first};
  if (isLine) moved.push_back(first + 2);
  std::vector<NudgedValue> out;
  for (int item : moved) {
    items->SetValue(item, items->Value(item) + step);
    out.push_back({QString::fromUtf16(kColumns[item]), item, int(std::lround(items->Value(item)))});
  }
  // The bound follows the value read back, not the one asked for: a page 800 wide with left now 99
  // leaves 701.
  if (!isLine) items->SetUpperBound(first + 2, (vertical ? page.height() : page.width()) - out.front().value);
  return out;
}

int WheelScrolled(int position, int amount, int minimum, int maximum) {
  // std::clamp requires that minimum not exceed maximum.
  return std::clamp(position - amount, minimum, maximum);
}

}  // namespace designer
