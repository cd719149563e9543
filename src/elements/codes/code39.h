#pragma once

#include <string>
#include <string_view>

#include "elements/codes/linear_symbol.h"

namespace codes::code39 {

// "0"-"9", "A"-"Z", "-", ".", space, "$", "/", "+", "%" and "*" (start and stop), values 0-43.
const std::string& Alphabet();
// The 12-module pattern (narrow 1 module, wide 2) of a value 0-43.
const std::string& Pattern(int value);

// The text without asterisks, in upper case.
std::string CleanText(std::string_view text);
// Value of the modulo-43 check character of a cleaned text of valid characters.
int CheckValue(std::string_view cleaned);

// Start, data, optional check character and stop, each followed by a one-module gap; the cleaned
// text as caption when asked for. The picture is as wide as the modules need.
LinearResult Encode(std::string_view text, int barHeight, bool withCheckCharacter, bool hasCaption);

} // namespace codes::code39
