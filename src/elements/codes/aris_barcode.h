#pragma once

#include <string_view>

#include "elements/codes/linear_symbol.h"

namespace codes {

// Entry to the linear symbologies. The bar height is given in units of 10 pixels.
class arisBarcode {
public:
    LinearResult Code128(int barHeight, std::string_view text, bool hasCaption) const;
    LinearResult Code39(int barHeight, std::string_view text, bool withCheckSum, bool hasCaption) const;
    LinearResult EAN13(int barHeight, std::string_view text, bool hasCaption) const;
    LinearResult EAN8(int barHeight, std::string_view text, bool hasCaption) const;
};

} // namespace codes
