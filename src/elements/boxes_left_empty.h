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
// Boxes that keep in mind the amount they were left empty for. The template formula reads them as
// nothing, never as the 0 of boxes no one filled in, so that nothing it works out from them shows
// an amount the paper does not (the amount in words stays empty) and no 0 is written back.
class LeftEmptyBoxes {
 public:
  // The amount ("##0.00") the boxes were left empty for; empty while they show what they hold.
  virtual QString LeftEmptyFor() const = 0;

 protected:
  ~LeftEmptyBoxes() = default;
};

// The element's name as the clerk knows it, from its control's name: a window names the control of
// element 小写 "小写_Name".
QString ClerkName(const QString& controlName);

}  // namespace elements
