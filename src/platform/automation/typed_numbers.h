#pragma once
// The reading of a number a user types, in a grid's cell or a dialog's box alike. A number is
// typed as a plain decimal (a sign, digits, one point; no exponent; a comma only between
// thousands, as amounts are shown) and is kept exactly as typed, so it must fit what its box or
// column holds: its range, its decimal places and, for a floating field, the digits a double
// keeps exactly. Bounds are decimal texts, compared digit by digit, so 922337203685477.5807 is a
// bound as it stands. Whatever does not fit is refused with one message that names the box. An
// amount of money is typed to the fen: at most two places, as its capital words and its money
// boxes read it.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <initializer_list>
#include <optional>

namespace automation {

struct NumberRange {
  QString minimum, maximum;  // decimal texts; empty: no bound
  int places = -1;           // most decimal places stored; -1 any
  int digits = -1;           // most significant digits kept exactly; -1 any
  bool money = false;        // an amount of money: at most two places, its refusal says so
};

// Both ranges at once: the tighter bound of each.
NumberRange Narrower(const NumberRange& a, const NumberRange& b);
// Whole numbers from `minimum` to `maximum` (row numbers, days, counts).
NumberRange WholeNumbers(qint64 minimum, qint64 maximum);
// An amount of money, to the fen, wherever it is typed (a bill's box, a cell of its 表格, a column of
// its list): a text that is no plain decimal of at most two places is refused with one message.
NumberRange MoneyAmount();

// Whether the whole part of a number as typed (digits and commas) groups its thousands: no comma at
// all, or one to three digits and then groups of exactly three ("1,234", "12,345,678"). "1,5" is
// no number a user can be taken to mean as 15 or as 1.5.
bool GroupsThousands(QStringView whole);

// The typed number as its cell keeps it: without the spaces around it and the commas of a
// thousands grouping ("1,234.50" is 1234.50; "1,5" is no number); std::nullopt for a text that is
// no plain decimal, "" for an empty one.
std::optional<QString> TypedNumberCellText(const QString& typed);

// Empty when the cell or box named `box` takes `text`; otherwise the message that says why: no
// number, too large or too small (with the range the box takes), too many places or digits. An
// empty text takes no number and is always taken.
std::optional<QString> NumberRefusal(const QString& text, const NumberRange& range, const QString& box);

// A range and the box its refusal names.
struct NamedRange {
  NumberRange range;
  QString box;
};
// `text` read once against each range in turn: the refusal of the first that does not take it.
std::optional<QString> NumberRefusal(const QString& text, std::initializer_list<NamedRange> ranges);

// A number typed in a dialog's box, read as the box takes it: either its plain decimal text or
// the one message that refuses it. An empty box is refused too: a box that asks for a number is
// never left without one.
struct BoxNumber {
  QString plain;    // the number as kept: "1,234.50" gives "1234.50"; empty when refused
  QString refusal;  // empty when taken

  explicit operator bool() const { return refusal.isEmpty(); }
  // The value as a double; exact for what a range of at most fifteen digits lets through.
  double toDouble() const;
  // The value of a whole number (a range of WholeNumbers lets only those through).
  qint64 toWhole() const;
};

BoxNumber ReadBoxNumber(const QString& typed, const NumberRange& range, const QString& box);

}  // namespace automation
