#pragma once
// Where new and pasted elements go: the drawn shape that becomes an element, the snap of a line
// drawn nearly level or upright, and the place of a copy beside its source.

#include <QPoint>
#include <QString>

#include "designer/canvas/ctl_entry.h"

namespace designer {

// A line whose ends already share an x or a y (the rubber band shows it level or upright) also
// takes the other coordinate of its start when that differs by at most one pixel.
QPoint SnappedLineEnd(QPoint down, QPoint cur);

// Whether a drawing adds an element: a box at least 2 × 2 pixels, a line of any length but 0.
// A click without dragging adds nothing.
bool DrawingAddsElement(const QString& kind, QPoint down, QPoint cur);

// The screen geometry of a copy: 8 pixels right of and below its source; a line moves both ends.
struct Placement {
  int16_t left, top, width, height;
};
Placement PastedPlacement(const CtlEntry& source);

}  // namespace designer
