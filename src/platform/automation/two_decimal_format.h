#pragma once
// Format(number, "#,##0.00") and Format(number, "0.00"), the patterns of every amount column,
// written straight from the number: a statement formats each of its rows, and the general
// pattern engine (format_number.cpp) costs more than the row itself. Same digits as that engine:
// a Double to fifteen significant digits, then rounded half away from zero to two decimals.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace automation {

// Whether `pattern` is one of the two patterns, and whether it groups thousands.
bool IsTwoDecimalPattern(std::string_view pattern, bool* grouping);

// Writes the text into `out` (at least 32 bytes) and returns its length, or 0 where the general
// engine must say it (a number past fifteen digits, not finite, or a negative that rounds to zero).
size_t FormatTwoDecimals(double value, bool grouping, char* out);
size_t FormatTwoDecimals(int64_t value, bool grouping, char* out);

}  // namespace automation
