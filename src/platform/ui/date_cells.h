#pragma once
// What a grid's date cell takes: a typed date read as every box reads one
// (automation/typed_dates.h). The grid's code names them in its own namespace.

#include "platform/automation/typed_dates.h"

namespace ui {

using automation::DateRefusal;
using automation::StepDateText;
using automation::TypedDateCellText;

}  // namespace ui
