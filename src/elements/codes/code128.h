#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "elements/codes/linear_symbol.h"

namespace codes::code128 {

constexpr int StartB = 104;
constexpr int StartC = 105;
constexpr int CodeC = 99;

// The 11-module pattern of a symbol value 0-105, and the 13-module stop pattern with its final bar.
const std::string& Pattern(int value);
const std::string& StopPattern();

// Start character and symbol characters before the check character: set B for all text, set C for
// a run of four or more digits that ends the text (an odd run gives its first digit to set B).
// Empty when a character lies outside space to "~".
std::vector<int> SymbolValues(std::string_view text);
int CheckValue(const std::vector<int>& values); // start value plus each value times its position

// The symbol with the text as caption when asked for; an empty text or a character outside the
// set gives a message and no symbol.
LinearResult Encode(std::string_view text, int barHeight, bool hasCaption);

} // namespace codes::code128
