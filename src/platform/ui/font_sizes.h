#pragma once
// Font sizes as typed into a size box. A text prints in whole points (the page composer hands the
// printer a font's size rounded to whole points), so a size is a whole number of points from 1 to
// kLargestFontSize: taken as typed or refused with a message saying why, never rounded or read as
// another number ("10.5" is no 105).

#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

// The largest size a font takes, in points (a letter about 58 cm high).
inline constexpr double kLargestFontSize = 1638;

struct TypedFontSize {
    std::optional<double> points;  // the size, when taken
    QString refusal;               // why not, when refused
};

// The size `typed` names; blanks around it do not count.
TypedFontSize ReadFontSize(const QString& typed);

// The usual sizes, the entries of a size list.
QStringList FontSizeEntries();

} // namespace ui
