#pragma once
// Choices and descriptions that several kinds' sheets share.

#include <QList>
#include <QString>

#include "designer/properties/property_sheet.h"

namespace designer::properties {

extern const QString kTextControlDescription;
extern const QString kAlignmentDescription;
extern const QString kFittedSpacingDescription;
extern const QString kPresetDescription;
extern const QString kTipDescription;
extern const QString kKeepLastDescription;
extern const QString kCurrencyDescription;

// 自动换行 0, 缩小字体填充 1, 换行并缩小字体 2, 文本分散 4.
const QList<Choice>& TextControlChoices();
// 靠上 0, 居中 2, 靠下 1 and 靠左 0, 居中 2, 靠右 1.
const QList<Choice>& VerticalChoices();
const QList<Choice>& HorizontalChoices();
// 不保存 0, 手动保存 1, 自动保存 2.
const QList<Choice>& SaveChoices();
// The digit positions from `first` to `last`: 0 "十亿" … 11 "分".
QList<Choice> DigitChoices(int first, int last);

// The currency signs offered for an amount.
inline constexpr std::initializer_list<const char16_t*> kCurrencySigns = {u"<无>", u"￥", u"＄", u"￡", u"￠", u"USD"};

}  // namespace designer::properties
