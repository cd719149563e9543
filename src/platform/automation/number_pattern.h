#pragma once
// The one reading of a number pattern's places, as Format reads the pattern: by it a figure is
// shown, exported, summed and taken as money.

#include <QString>

namespace automation {

// What a number pattern shows of a value: a named number format by its pattern, otherwise the
// first section (the one of positive numbers; a negative one in brackets shows as many places);
// quoted or escaped literals and units ("0.00元", "\"第\"0") hold no digits.
struct NumberPattern {
  bool number = false;      // it shows a figure: digit placeholders (0 #) or a named number format
  int places = 0;           // the digits it shows after the point
  bool percent = false;     // the figure is the value × 100
  bool scientific = false;  // with an exponent: no count of places fits
  bool thousands = false;   // the whole digits grouped by commas
};
NumberPattern ReadNumberPattern(const QString& pattern);

// The decimal places of the value that a pattern shows, by which a figure is shown, exported and
// summed: "0.00元" and "#,##0.00;(#,##0.00)" 2, "0.000" 3, "0%" 2 (12% is 0.12); -1 where no count
// fits (no pattern, a pattern without digits, an exponent), and the value shows as it stands.
int ValuePlaces(const QString& pattern);

}  // namespace automation
