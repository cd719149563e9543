#pragma once
// What a number cell takes. A number is typed as a plain decimal (a sign, digits, one point; no
// exponent; a comma only between thousands, as the grid shows amounts) and is kept exactly as
// typed, so it must fit what its column holds: its range, its decimal places (no more than the
// column shows) and, for a floating column, the digits a double keeps exactly. Bounds are decimal
// texts, compared digit by digit, so 922337203685477.5807 is a bound as it stands.

#include <QString>
#include <QStringView>
#include <optional>

namespace ui {

struct NumberRange {
  QString minimum, maximum;  // decimal texts; empty: no bound
  int places = -1;           // most decimal places stored; -1 any
  int digits = -1;           // most significant digits kept exactly; -1 any
};

// What a field of an ADO type stores: Currency ±922337203685477.5807 with 4 places, the integer
// types their ranges without places, Single and Double their exact digits (7, 15).
NumberRange FieldNumberRange(int adoType);
// Both ranges at once: the tighter bound of each.
NumberRange Narrower(const NumberRange& a, const NumberRange& b);

// Whether the whole part of a number as typed (digits and commas) groups its thousands: no comma at
// all, or one to three digits and then groups of exactly three ("1,234", "12,345,678"). "1,5" is
// no number a user can be taken to mean as 15 or as 1.5.
bool GroupsThousands(QStringView whole);

// The typed number as its cell keeps it: without the spaces around it and the commas of a
// thousands grouping ("1,234.50" is 1234.50; "1,5" is no number); std::nullopt for a text that is
// no plain decimal, "" for an empty one.
std::optional<QString> TypedNumberCellText(const QString& typed);

// Empty when the cell of the column named `column` takes `text`; otherwise the message that says
// why (an empty text takes no number and is always taken).
std::optional<QString> NumberRefusal(const QString& text, const NumberRange& range, const QString& column);

}  // namespace ui
