#pragma once
// Print schemes (打印方案表): per printer, where its drawing origin lies from the paper's edges,
// measured on the calibration page. The newest scheme is the default; modifying a scheme keeps
// its 默认. Names go into statements as SQL text; distances are checked and written as numbers.

#include <QString>
#include <optional>
#include <vector>

#include "platform/automation/typed_numbers.h"

namespace data {
class Connection;
}

namespace printing {

struct PrintScheme {
  QString printer;
  bool isDefault = false;
  double top = 0;
  double left = 0;
};

// Every scheme in the table's order.
std::vector<PrintScheme> ListSchemes(data::Connection& db);
void DeleteScheme(data::Connection& db, const QString& printer);
// The scheme becomes the only default.
void MakeDefaultScheme(data::Connection& db, const QString& printer);

// What the distance boxes take, in millimetres: a scheme's measured margins as far as their
// up-downs run, and a template's overall shift either way as far as printing reads it back.
extern const automation::NumberRange kMarginRange;
// Millimetres from the printer's drawing origin to each calibration line: a scheme that measures
// this much shifts nothing, so a bill prints where it was drawn. The wizard's boxes start with it.
inline constexpr double kCalibrationLine = 10;
extern const automation::NumberRange kShiftRange;

// A typed shift in millimetres read as the grids read a number (no exponent, no decimal comma);
// nullopt when empty, no number, or beyond a metre either way.
std::optional<double> ParseDistance(const QString& text);

// Writes the scheme of the printer: a new one becomes the only default, an existing one changes
// only its two distances.
void SaveScheme(data::Connection& db, const QString& printer, double top, double left);

// The calibration page on the current printer: two lines 10 mm from the printable origin and
// the texts that ask for their measures. False (after a message naming the printer) when the
// page could not be printed.
bool PrintTestPage();

}  // namespace printing
