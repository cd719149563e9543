#pragma once
// Font sizes as an office types them: points, whole or half ("10.5"), or the Chinese size names
// (五号 is 10.5 points, 小五 9, 六号 7.5, 小六 6.5 …). A size is taken as typed or refused with a
// message saying why; nothing typed is rounded or read otherwise.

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

// The size `typed` names: a number of points from 1 to kLargestFontSize in whole or half points,
// or a size name; blanks around it do not count.
TypedFontSize ReadFontSize(const QString& typed);

// The size names, largest first, then the usual sizes in points: the entries of a size list.
QStringList FontSizeEntries();

} // namespace ui
