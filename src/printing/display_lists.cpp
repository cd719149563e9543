/*
 * Turns fractional sizes into whole numbers.
 */
#include "printing/display_lists.h"

#include <cmath>

namespace printing {

// Halves go to even only in the default floating-point rounding mode: 2.5 gives 2, 3.5 gives 4.
long RoundHalfEven(double value) { return long(std::nearbyint(value)); }

}  // namespace printing
