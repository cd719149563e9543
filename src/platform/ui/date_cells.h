#pragma once
// What a date cell takes. A clerk types a date the usual ways (2026-05-20, 2026-5-20, 2026/5/20,
// 2026.5.20, 20260520, 2026年5月20日), a time after it if he wants one; the cell stores that day
// and time as "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", and a text that names no day is refused.
// The typing is read whole: it never mixes with the date the cell held before.

#include <QString>
#include <optional>

namespace ui {

// The cell text for a typed date: "" for an empty (or blank) text, std::nullopt for a text that
// names no day of the calendar.
std::optional<QString> TypedDateCellText(const QString& typed);

// Empty when a date cell of the column named `column` takes `typed`; otherwise the message that
// says why.
std::optional<QString> DateRefusal(const QString& typed, const QString& column);

// The date text one step later (steps > 0) or earlier in the part under the caret at `caret` of a
// "yyyy-MM-dd HH:mm:ss" text: the year, month or day, the hour, minute or second (the day of a date
// typed in another form). A text that is no date gives `today`. The answer reads "yyyy-MM-dd"
// (with the time when the text had one).
QString StepDateText(const QString& text, int caret, int steps, const QString& today);

}  // namespace ui
