#pragma once
// The automatic choice of the data mask: each of the eight masked symbols scored by the standard's
// four penalty rules. Rows and columns are kept as bits and scored many modules at a time, so no
// symbol is built for a candidate; only the chosen mask is then composed.

#include <array>

#include "elements/codes/module_matrix.h"
#include "elements/codes/qr_tables.h"

namespace codes::qr {

// The penalty of a finished symbol (at most 177 modules a side) by the standard's four rules:
// runs of five or more of one colour (N1), 2 x 2 blocks of one colour (N2), 1:1:3:1:1 finder
// look-alikes with four light modules on one side, the area outside the symbol counting as light
// (N3), and the dark proportion away from half (N4). Lower is better.
int MaskPenalty(const ModuleMatrix& symbol);

// The penalty of the finished symbol under masks 0-7, given the template of DrawFunctionPatterns
// and the unmasked data of PlaceCodewords.
std::array<int, 8> MaskPenalties(const ModuleMatrix& functionTemplate, const ModuleMatrix& placedData, int version,
                                 Level level);

// The mask with the lowest penalty; the lower number wins a tie.
int ChooseMask(const ModuleMatrix& functionTemplate, const ModuleMatrix& placedData, int version, Level level);

} // namespace codes::qr
