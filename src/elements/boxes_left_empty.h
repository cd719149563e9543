#pragma once
// An amount given amount boxes by the formula, a script or a stored bill that they cannot show as it
// is stored (FitOnBoxes) is not taken: the boxes are left empty, rather than keep an amount they held
// before, which would print and be stored as this one, and it is said once, naming the element and
// the amount, so that what shows, prints and is stored agree.

#include <QString>

#include "elements/digit_positions.h"

namespace elements {

// Says the amount (its "##0.00" text) that does not fit boxes max..min of the element `name`, called
// `boxes` ("金额框", "间隔框"), unless `said` holds it: said once, however often the formula gives it
// again. True when the boxes are to be left empty; a fitting amount forgets what was said.
bool LeavesBoxesEmpty(QString& said, AmountFit fit, const QString& amount, const QString& boxes, int min,
                      const QString& name);
// The element's name as the clerk knows it, from its control's name: a window names the control of
// element 小写 "小写_Name".
QString ClerkName(const QString& controlName);

}  // namespace elements
