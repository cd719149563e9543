#pragma once
// The reading of a date a user types, in a grid's cell or a dialog's box alike. A clerk types a
// date the usual ways (2026-05-20, 2026-5-20, 2026/5/20, 2026.5.20, 20260520, 2026年5月20日), in a
// cell a time after it if he wants one; a cell stores that day and time as "yyyy-MM-dd" or
// "yyyy-MM-dd HH:mm:ss", and a text that names no day is refused with one message naming the box.
// The typing is read whole: it never mixes with the date shown before.

#include <QDate>
#include <QString>
#include <optional>

namespace automation {

// The cell text for a typed date: "" for an empty (or blank) text, std::nullopt for a text that
// names no day of the calendar.
std::optional<QString> TypedDateCellText(const QString& typed);

// Empty when a date cell or box named `box` takes `typed`; otherwise the message that says why.
std::optional<QString> DateRefusal(const QString& typed, const QString& box);

// A day typed in a dialog's box: either the day or the one message that refuses it. A box asks
// for a day alone: an empty box and a time after the day are refused too.
struct BoxDate {
  QDate day;        // invalid when refused
  QString refusal;  // empty when taken

  explicit operator bool() const { return refusal.isEmpty(); }
};

BoxDate ReadBoxDate(const QString& typed, const QString& box);

// The date text one step later (steps > 0) or earlier in the part under the caret at `caret` of a
// "yyyy-MM-dd HH:mm:ss" text: the year, month or day, the hour, minute or second (the day of a date
// typed in another form). A text that is no date gives `today`. The answer reads "yyyy-MM-dd"
// (with the time when the text had one).
QString StepDateText(const QString& text, int caret, int steps, const QString& today);

// A month typed in a box, the usual ways (2016年2月, 2016年02月, 2016-02, 2016/2, 2016.2, 201602):
// its first day, or the one message that refuses it naming the box. An empty box, a day and a
// month before `earliest` (when valid) are refused too.
struct BoxMonth {
  QDate month;      // the first day of the month; invalid when refused
  QString refusal;  // empty when taken

  explicit operator bool() const { return refusal.isEmpty(); }
};

BoxMonth ReadBoxMonth(const QString& typed, const QString& box, const QDate& earliest = QDate());

// A month as its box shows it and a period is kept: "2016年02月".
QString MonthText(const QDate& month);

// The month text one step later (steps > 0) or earlier, in the year when the caret at `caret` of a
// "yyyy年MM月" text is in the year, else in the month. A text that is no month (an empty box
// too) has no step: nullopt, the box keeps it.
std::optional<QString> StepMonthText(const QString& text, int caret, int steps);

}  // namespace automation
