#include "platform/ui/font_sizes.h"

#include <QRegularExpression>
#include <cmath>

namespace ui {
namespace {

const int kUsualSizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QString RangeText()
{
    return QStringLiteral("请输入1到%1之间的整数磅。").arg(kLargestFontSize);
}

} // namespace

TypedFontSize ReadFontSize(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {std::nullopt, QStringLiteral("请输入字号：") + RangeText()};
    // Digits with at most one decimal point: a comma, a sign or an exponent makes no size.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d*)?$"));
    if (!number.match(text).hasMatch())
        return {std::nullopt, QStringLiteral("字号“%1”不是数字：").arg(text) + RangeText()};
    const double points = text.toDouble();
    if (points != std::floor(points))
        return {std::nullopt, QStringLiteral("字号“%1”不是整数：文字按整磅打印，").arg(text) + RangeText()};
    if (points < 1 || points > kLargestFontSize)
        return {std::nullopt, QStringLiteral("字号“%1”超出范围：").arg(text) + RangeText()};
    return {points, {}};
}

QStringList FontSizeEntries()
{
    QStringList entries;
    for (int size : kUsualSizes)
        entries << QString::number(size);
    return entries;
}

} // namespace ui
