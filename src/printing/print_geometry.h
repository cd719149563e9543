#pragma once
// The sizes and shifts printing reads from stored rows (a template's 页宽, 页高, 右移, 下移, a
// scheme's 左边距 and 顶边距, a report's margins) and from typed boxes, in millimetres. They are
// input: text, NaN, an infinity or an absurd magnitude is refused where it is read, so no job,
// preview or page is sized or placed by it.

#include <QSizeF>
#include <QString>
#include <optional>

namespace automation {
class Variant;
}

namespace printing {

// The largest page side (ten metres, as a template may declare) and the largest shift of a print
// either way (one metre).
inline constexpr double kMaxPageMm = 10000;
inline constexpr double kMaxShiftMm = 1000;

// A stored number within lowest … highest: Null or empty is 0; a number, or a text that reads as
// one; nullopt for anything else (text, NaN, infinities, out of range).
std::optional<double> GeometryNumber(const automation::Variant& value, double lowest, double highest);
// A stored page side (0 … kMaxPageMm) and a stored shift (±kMaxShiftMm).
std::optional<double> PageSide(const automation::Variant& value);
std::optional<double> Shift(const automation::Variant& value);

// "列“页宽”的值“NaN”": how a refused value is named in a message (the value cut to 40 characters).
QString ColumnValueText(const QString& column, const automation::Variant& value);

// Whether a page of that size (mm) can be printed or shown: both sides above 0 and at most
// kMaxPageMm, NaN refused.
bool PrintablePage(QSizeF mm);

}  // namespace printing
