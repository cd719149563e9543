#pragma once
// A dialog's own words for a box that holds no number at all. A box refuses what it does not take
// through ReadBoxNumber (typed_numbers.h); where the dialog has always said "须为数字" in its own
// words, it keeps them for a text that is no number, and gives the box's range for a number out of it.

#include <QString>

#include "platform/automation/typed_numbers.h"

namespace automation {

// Whether the typed text is no number at all: empty, or no plain decimal as the boxes read one
// ("1,5", "1e3", "abc").
bool NoNumberTyped(const QString& typed);

// ReadBoxNumber, with the dialog's own words `noNumber` as the refusal of a text that is no number.
BoxNumber ReadBoxNumber(const QString& typed, const NumberRange& range, const QString& box, const QString& noNumber);

}  // namespace automation
