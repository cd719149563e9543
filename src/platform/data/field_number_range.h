#pragma once
// What a field of an ADO type stores, as the range a typed number must fit: Currency
// ±922337203685477.5807 with 4 places, the integer types their ranges without places, Single and
// Double the digits they keep exactly (7, 15).

#include "platform/automation/typed_numbers.h"

namespace data {

automation::NumberRange FieldNumberRange(int adoType);

}  // namespace data
