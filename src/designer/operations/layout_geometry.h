#pragma once
// The designer's fourteen layout commands as functions over the element list: align and size to
// the reference element, equal spacing, centring on the page and the lock toggle. They change
// only the entries' screen geometry (canvas pixels; a line keeps X1, Y1, X2, Y2) and lock flags;
// the window then carries each changed entry to its control and its pending row.

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "designer/canvas/ctl_entry.h"

namespace designer {

// Half of a difference: x rounded to a whole number (a half to the even neighbour), then
// divided by two toward zero: Half(29) = 14, Half(-31) = -15.
int Half(double x);

// Whole pixels from a computed position, a half to the even neighbour, kept in 16 bits.
int16_t ToPixels(double v);

// The geometry of one element: Left, Top, Width, Height of a box, or X1, Y1, X2, Y2 of a line.
struct Shape {
  bool line = false;
  int a = 0, b = 0, c = 0, d = 0;
  static Shape Of(const CtlEntry& e) { return {e.IsLine, e.Left, e.Top, e.Width, e.Height}; }
};

// One align or size caption applied to target `t` with reference `r`. `mismatch` is set (and
// `t` returned unchanged) for "两者" between a line and a box.
Shape AlignTo(const QString& caption, const Shape& t, const Shape& r, bool* mismatch = nullptr);

struct LayoutOutcome {
  bool modified = false;          // the template counts as changed
  int reference = -1;             // the reference element of align and size (CurIndex)
  std::vector<int> changed;       // entries whose geometry or lock was written, in list order
  std::vector<int> mismatched;    // targets of "两者" that are lines beside a box (or the reverse)
};

// Runs one layout caption over `list`. `page` is the canvas in pixels; `taskPanelShown` is
// whether the layout panel is visible (several elements selected), without which the align
// and size captions move nothing. A caption of no command changes nothing but still counts as
// an edit; equal spacing with fewer than three elements changes nothing and is no edit.
LayoutOutcome LayoutCommands(CtlList& list, const QString& caption, QSize page, bool taskPanelShown);

// The captions of the fourteen commands, in the order of the task panel's groups.
const QStringList& LayoutCaptions();

}  // namespace designer
