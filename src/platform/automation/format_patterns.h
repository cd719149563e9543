#pragma once
// The pattern engines behind Format (internal to the automation layer).

#include "platform/automation/variant.h"

#include <QStringList>
#include <optional>

namespace automation::detail {

// The sections of a pattern split at ';' outside quotes and escapes.
QStringList SplitSections(const QString& pattern);

// True when the pattern has 0 or # outside quotes and escapes (a number pattern).
bool HasDigitPlaceholders(const QString& pattern);

// True when the pattern holds date or time tokens rather than digit placeholders.
bool IsDatePattern(const QString& pattern);

// What a section of a number pattern shows: its digit placeholders before and after the point,
// whether it shows the value as a percentage or with an exponent, whether it groups thousands.
struct SectionShape {
  int intPlaceholders = 0, fracPlaceholders = 0;
  bool percent = false, scientific = false, grouping = false;
};
SectionShape ShapeOf(const QString& section);

// A number through a pattern of digit sections (0 # . , % E+ literals); Null uses the fourth section.
QString FormatNumberPattern(const Variant& number, const QString& pattern);

// An OLE date through a pattern of date tokens (d m y h n s q w AM/PM … literals).
QString FormatDatePattern(double oleDate, const QString& pattern);

// A string through a pattern of @ & < > ! placeholders.
QString FormatTextPattern(const QString& text, const QString& pattern);
bool IsTextPattern(const QString& pattern);

}  // namespace automation::detail
