#pragma once
// What a grid cell shows and what its editor holds, apart from the widgets. A text cell edits
// one line: a line break the text already holds (from a multi-line element) shows in the editor
// and in a one-line cell as "↵" and goes back into the text as the break it was. Date cells show
// every value of a column one way: the day alone, or day and time when any value has a time.

#include <QString>
#include <QStringList>

namespace ui {

// The mark a line break shows as where there is one line only.
inline constexpr char16_t kLineBreakMark = u'\u21B5';

// A cell text as its one-line editor shows it.
QString EditorLineText(const QString& cellText);
// The editor's line back as the cell text: each mark a line break of the kind the cell held
// ("\r\n" when `cellText` had one, "\n" otherwise).
QString CellTextOfLine(const QString& line, const QString& cellText);
// A text shown on one line: its line breaks (or Qt's line separators) as marks.
QString OneLineText(const QString& text);

// Whether a date cell's stored text holds a time of day other than midnight.
bool DateTextHasTime(const QString& text);
// A date cell's text as the column shows it: "yyyy-MM-dd", with " HH:mm:ss" when `withTime`;
// a text that is no date as it stands.
QString DateCellText(const QString& text, bool withTime);

}  // namespace ui
