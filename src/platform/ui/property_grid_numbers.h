#pragma once
// What a number cell of the property grid takes from the text the user typed: a whole number
// (PropertyKind::Number) or a decimal of at most kDecimalPlaces places (PropertyKind::Decimal),
// inside the item's limits. Nothing is rounded, cut or read in part ("1e12" is no number here):
// text the cell cannot hold is refused with a message that names the item and what it takes.

#include <QString>
#include <QVariant>

namespace ui {

class PropertyItem;

inline constexpr int kDecimalPlaces = 4;
// A decimal item without limits of its own takes numbers of this size at most.
inline constexpr double kDecimalRange = 1e9;

struct TypedNumber {
    QVariant value;   // an int or a double; invalid when refused
    QString refusal;  // the message when refused
};

TypedNumber ReadTypedNumber(const PropertyItem& item, const QString& text);

// The limits a decimal cell offers.
double DecimalLower(const PropertyItem& item);
double DecimalUpper(const PropertyItem& item);

}  // namespace ui
