#pragma once
// An amount kept to a number of places as an accountant keeps it: rounded on the decimal value the
// number shows (a Double read to fifteen significant digits, as CStr and Format read it), a half
// away from zero. 1448.225 is 1448.23, although the Double nearest to it lies a little below.

#include <QString>
#include <optional>

#include "platform/automation/decimal.h"
#include "platform/automation/variant.h"

namespace automation {

// The decimal value of a number (a numeric subtype or a text that reads as a number); nullopt for
// anything else and for a number past Decimal's range.
std::optional<Decimal> DecimalOfNumber(const Variant& number);

// The number rounded to `places` decimals (0 or more).
std::optional<Decimal> RoundedHalfUp(const Variant& number, int places);

// The rounded number as the shortest text that reads back as it: "1.24", "46.2", "-5", "0".
std::optional<QString> RoundedHalfUpText(const Variant& number, int places);

}  // namespace automation
