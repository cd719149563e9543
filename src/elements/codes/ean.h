#pragma once

#include <string>
#include <string_view>

#include "elements/codes/linear_symbol.h"

namespace codes::ean {

// 7-module codes of a digit: L (odd parity), G (even parity) and R.
std::string LCode(int digit);
std::string GCode(int digit);
std::string RCode(int digit);
// Which of digits 2-7 of an EAN-13 take the G code ("E") for a leading digit 0-9.
const char* ParityPattern(int leadingDigit);

// Check digit of the data digits: weights 3, 1, 3 ... from the right.
int CheckDigit(std::string_view digits);

// 12 data digits: guards, the two halves with the computed check digit, and the caption with the
// leading digit left of the start guard. A wrong length or a non-digit gives its message.
LinearResult EncodeEAN13(std::string_view text, int barHeight, bool hasCaption);
// 7 data digits, the same way without the leading digit.
LinearResult EncodeEAN8(std::string_view text, int barHeight, bool hasCaption);

} // namespace codes::ean
