/*
 * Turns the text typed into a number cell into either a value or a refusal message. The pattern is
 * checked before conversion, so exponents and partial numbers never reach it, and the limits are
 * checked last. INT_MIN and INT_MAX as limits mean that side is open.
 */
#include "platform/ui/property_grid_numbers.h"

#include <QRegularExpression>
#include <climits>

#include "platform/ui/property_item.h"

namespace ui {
namespace {

// "between lower and upper", or the one side an open range has.
QString Refusal(const PropertyItem& item, double lower, double upper, bool openBelow, bool openAbove, const QString& what)
{
    const QString caption = item.Caption().trimmed();
    // Fifteen digits keep 1e9 readable as 1000000000 instead of 1e+09.
    const QString low = QString::number(lower, 'g', 15), high = QString::number(upper, 'g', 15);
    if (openBelow && openAbove)
        return QStringLiteral("“%1”只能是%2。").arg(caption, what);
    if (openBelow)
        return QStringLiteral("“%1”只能是不大于 %2 的%3。").arg(caption, high, what);
    if (openAbove)
        return QStringLiteral("“%1”只能是不小于 %2 的%3。").arg(caption, low, what);
    return QStringLiteral("“%1”只能是 %2 到 %3 之间的%4。").arg(caption, low, high, what);
}

}  // namespace

double DecimalLower(const PropertyItem& item)
{
    // An open side still gets a finite bound, here -1e9.
    return item.LowerLimit() == INT_MIN ? -kDecimalRange : item.LowerLimit();
}

double DecimalUpper(const PropertyItem& item)
{
    return item.UpperLimit() == INT_MAX ? kDecimalRange : item.UpperLimit();
}

TypedNumber ReadTypedNumber(const PropertyItem& item, const QString& text)
{
    const QString typed = text.trimmed();
    if (item.Kind() == PropertyKind::Decimal) {
        static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.(\\d*))?|\\.(\\d+))$"));
        const QRegularExpressionMatch match = decimal.match(typed);
        const double lower = DecimalLower(item), upper = DecimalUpper(item);
        // At most one group is filled: "12.5" fills the third, ".5" the fourth. Zeros count too,
        // so "1.50000" has five places and is refused.
        const QString places = match.captured(3) + match.captured(4);
        if (match.hasMatch() && places.size() <= kDecimalPlaces) {
            const double number = typed.toDouble();
            if (number >= lower && number <= upper)
                return {number, {}};
        }
        // Both ends are passed as closed because decimal bounds are always finite.
        return {{}, Refusal(item, lower, upper, false, false, QStringLiteral("数（最多 %1 位小数）").arg(kDecimalPlaces))};
    }
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    bool ok = false;
    // The wide type lets 3000000000 parse and then fail the limit check; longer overflows, like
    // unmatched text, leave ok false.
    const qlonglong number = whole.match(typed).hasMatch() ? typed.toLongLong(&ok) : 0;
    if (ok && number >= item.LowerLimit() && number <= item.UpperLimit())
        return {int(number), {}};
    return {{}, Refusal(item, item.LowerLimit(), item.UpperLimit(), item.LowerLimit() == INT_MIN,
                        item.UpperLimit() == INT_MAX, QStringLiteral("整数"))};
}

}  // namespace ui
