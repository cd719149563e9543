/*
 * Plain arithmetic on canvas pixels for drawn and pasted elements; the element list is never
 * changed here.
 */
#include "designer/operations/element_placement.h"

#include <cstdlib>

namespace designer {

QPoint SnappedLineEnd(QPoint down, QPoint cur) {
  if (down.x() != cur.x() && down.y() != cur.y()) return cur;
  // An end at (10,11) from a start at (10,10) collapses onto the start, a line DrawingAddsElement
  // refuses.
  if (std::abs(cur.x() - down.x()) <= 1) cur.setX(down.x());
  if (std::abs(cur.y() - down.y()) <= 1) cur.setY(down.y());
  return cur;
}

bool DrawingAddsElement(const QString& kind, QPoint down, QPoint cur) {
  if (kind == kinds::kLine) return down != cur;
  return std::abs(cur.x() - down.x()) >= 2 && std::abs(cur.y() - down.y()) >= 2;
}

Placement PastedPlacement(const CtlEntry& source) {
  const int16_t grow = source.IsLine ? 8 : 0;
  return {int16_t(source.Left + 8), int16_t(source.Top + 8), int16_t(source.Width + grow), int16_t(source.Height + grow)};
}

}  // namespace designer
