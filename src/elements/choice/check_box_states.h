#pragma once
// The check box element's states: the value a click steps to and the mark a value shows.

#include <QString>

namespace elements {

// The value after a click: empty and "0" become "1"; "1" becomes "0" in a two-character style and
// "2" otherwise; "2" becomes "0"; any other value stays.
QString NextCheckValue(const QString& value, const QString& ctlStyle);

// The mark a value shows: the style's character for the state with "空" as one blank, one blank for
// an empty value, empty text for a state the style has no character for. A value that is neither
// empty nor a number raises the type-mismatch error 13.
QString MarkOfValue(const QString& value, const QString& ctlStyle);

}  // namespace elements
