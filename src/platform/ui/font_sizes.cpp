#include "platform/ui/font_sizes.h"

#include <QRegularExpression>
#include <cmath>
#include <utility>

namespace ui {
namespace {

// The Chinese type sizes (号) and their points, as Chinese office software sizes them.
const std::pair<const char16_t*, double> kNamedSizes[] = {
    {u"初号", 42}, {u"小初", 36}, {u"一号", 26},  {u"小一", 24}, {u"二号", 22}, {u"小二", 18},
    {u"三号", 16}, {u"小三", 15}, {u"四号", 14},  {u"小四", 12}, {u"五号", 10.5}, {u"小五", 9},
    {u"六号", 7.5}, {u"小六", 6.5}, {u"七号", 5.5}, {u"八号", 5},
};

const int kUsualSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QString RangeText()
{
    return QStringLiteral("字号应为1到%1磅之间的整数或半磅（如12、10.5），或字号名称（如五号、小四）。")
        .arg(kLargestFontSize);
}

} // namespace

TypedFontSize ReadFontSize(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {std::nullopt, QStringLiteral("请输入字号：") + RangeText()};
    for (const auto& [name, points] : kNamedSizes)
        if (text == QString::fromUtf16(name))
            return {points, {}};
    // Digits with at most one decimal point: a comma, a sign or an exponent is no size.
    static const QRegularExpression number(QStringLiteral("^(\\d+)(\\.(\\d*))?$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return {std::nullopt, QStringLiteral("字号“%1”不是数字：").arg(text) + RangeText()};
    const double points = text.toDouble();
    if (points < 1 || points > kLargestFontSize)
        return {std::nullopt, QStringLiteral("字号“%1”超出范围：").arg(text) + RangeText()};
    if (points * 2 != std::floor(points * 2))
        return {std::nullopt, QStringLiteral("字号“%1”只能精确到半磅：").arg(text) + RangeText()};
    return {points, {}};
}

QStringList FontSizeEntries()
{
    QStringList entries;
    for (const auto& [name, points] : kNamedSizes)
        entries << QString::fromUtf16(name);
    for (int size : kUsualSizes)
        entries << QString::number(size);
    return entries;
}

} // namespace ui
