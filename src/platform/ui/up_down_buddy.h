#pragma once
// The up-down beside a number box: its arrows write the next whole number into the box, and a
// number typed in the box (read as every box reads one, automation/typed_numbers.h) is where the
// next step starts. The box's text is what the dialog reads; the up-down never changes it while
// the user types.

#include <QLineEdit>
#include <QSpinBox>

#include "platform/automation/typed_numbers.h"

namespace ui {

// Makes `upDown` (its range already set) the arrows of `box`, read within `range`.
void AttachUpDown(QSpinBox* upDown, QLineEdit* box, const automation::NumberRange& range);

}  // namespace ui
