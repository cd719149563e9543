#pragma once
// VB's Format and the FormatXxx functions, with the user locale of a Chinese system.

#include "platform/automation/variant.h"

namespace automation {

// Format(expression[, format]): named formats ("Currency", "Short Date" …) or a pattern of
// number sections (0 # . , % E+ ; literals) or date tokens (d m y h n s AM/PM …).
Variant Format(const Variant& value, const Variant& format = Variant::Missing());
QString FormatValue(const Variant& value, const QString& format);

// FormatNumber / FormatCurrency / FormatPercent: digits after the point (-1 = locale default 2),
// tristate flags (-2 = locale default, -1 = true, 0 = false).
Variant FormatNumber(const Variant& v, const Variant& digits = Variant::Missing(),
                     const Variant& leadingDigit = Variant::Missing(), const Variant& parensForNegative = Variant::Missing(),
                     const Variant& groupDigits = Variant::Missing());
Variant FormatCurrency(const Variant& v, const Variant& digits = Variant::Missing(),
                       const Variant& leadingDigit = Variant::Missing(), const Variant& parensForNegative = Variant::Missing(),
                       const Variant& groupDigits = Variant::Missing());
Variant FormatPercent(const Variant& v, const Variant& digits = Variant::Missing(),
                      const Variant& leadingDigit = Variant::Missing(), const Variant& parensForNegative = Variant::Missing(),
                      const Variant& groupDigits = Variant::Missing());
// FormatDateTime: 0 vbGeneralDate, 1 vbLongDate, 2 vbShortDate, 3 vbLongTime, 4 vbShortTime.
Variant FormatDateTime(const Variant& v, const Variant& namedFormat = Variant::Missing());

}  // namespace automation
