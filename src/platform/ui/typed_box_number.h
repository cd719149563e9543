#pragma once
// A number typed into a dialog's box, read as the grids read a number cell: a plain decimal
// (thousands commas allowed, no exponent), kept as typed, within the range the box takes. The
// dialog gets the number or the one message that refuses it, naming the box.

#include <QString>
#include <optional>

#include "platform/ui/number_cells.h"

namespace ui {

struct TypedBoxNumber {
  std::optional<double> value;  // the number when the box takes it
  QString refusal;              // why the box does not take the text; empty when it does
  bool noNumber = false;        // the text is empty or no plain decimal: a dialog may say so in its own words
};

TypedBoxNumber ReadTypedBoxNumber(const QString& typed, const NumberRange& range, const QString& box);

}  // namespace ui
