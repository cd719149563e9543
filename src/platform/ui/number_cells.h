#pragma once
// What a grid's number cell takes: a typed number read as every box reads one
// (automation/typed_numbers.h), within what its column shows and its bound field keeps
// (data/field_number_range.h). The grid's code names them in its own namespace.

#include "platform/automation/typed_numbers.h"
#include "platform/data/field_number_range.h"

namespace ui {

using automation::GroupsThousands;
using automation::Narrower;
using automation::NumberRange;
using automation::NumberRefusal;
using automation::TypedNumberCellText;
using data::FieldNumberRange;

}  // namespace ui
