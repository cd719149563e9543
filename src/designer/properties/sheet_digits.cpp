// The sheets of the two digit-cell elements, 金额明细 and 间隔框.

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/shared_items.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using ui::PropertyKind;

// Each choice stores its index in names, so 0 is 十亿, 5 is 万, 9 is 元 and 11 is 分. Both bounds are
// inclusive and must stay within 0 to 11, because names is indexed without a check. The callers
// pass 0 to 10 for a highest digit and 1 to 11 for a lowest one, so 分 cannot be picked as the
// highest nor 十亿 as the lowest. The stored numbers are the order of this table: moving a name
// would change what existing rows mean.
QList<Choice> DigitChoices(int first, int last) {
  static const char16_t* const names[] = {u"十亿", u"亿", u"千万", u"百万", u"十万", u"万",
                                          u"千",   u"百", u"十",   u"元",   u"角",   u"分"};
  QList<Choice> choices;
  for (int n = first; n <= last; ++n) choices.append({QString::fromUtf16(names[n]), n});
  return choices;
}

namespace {

// Common tail of the 最高位 and 最低位 descriptions in both sheets below.
const QString kHighestDescription = QStringLiteral(
    "一定要与实际票据保持一致，如果没有选择正确的位数，即使该部件整体位置设置正确，打印效果也会造成偏差。");

}  // namespace

// Runs from ShowProperties while 显示 is the current category, so the items put here follow 名称
// there. They have to be put before the shared categories are added at the end.
void PropertySheet::MoneySheet() {
  Put(PropertyKind::Text, QStringLiteral("预置数据"), Shown(QStringLiteral("M预置数据")), kPresetDescription);
  PutSuggestions(PropertyKind::Text, QStringLiteral("货币符号"), Shown(QStringLiteral("MT1")), kCurrencySigns,
                 kCurrencyDescription);
  Put(PropertyKind::Number, QStringLiteral("金额栏高度"), Shown(QStringLiteral("MT2")),
      QStringLiteral("确定金额明细上方的金额栏高度（以像素为单位），在设计多行金额栏的时候，第二行以后的金额栏高度设置为0即可。"))
      ->SetUpperLimit(3000);
  PutChoice(QStringLiteral("最高位"), Shown(QStringLiteral("MT3")), DigitChoices(0, 10),
            QStringLiteral("选择金额明细的最高位。") + kHighestDescription);
  PutChoice(QStringLiteral("最低位"), Shown(QStringLiteral("MT4")), DigitChoices(1, 11),
            QStringLiteral("选择金额明细的最低位。") + kHighestDescription);
  PutYesNo(QStringLiteral("显示金额栏"), Shown(QStringLiteral("MT5")),
           QStringLiteral("选择金额明细上方的金额栏汉字是否显示，在背景图片存在已印好的金额栏时，一般不选中显示金额栏汉字。"));
  PutYesNo(QStringLiteral("显示限额框"), Shown(QStringLiteral("MT6")), QStringLiteral("选择是否出现限额选择框，例如支票开具限额支票时应选中。"));
  // An empty MT7 is shown as "0", the unticked box. The row itself keeps its empty value, since
  // the default goes to the item and not through SetColumn.
  const QString zeros = TextOf(Column(QStringLiteral("MT7")));
  PutYesNo(QStringLiteral("支持零数值"), zeros.isEmpty() ? QStringLiteral("0") : zeros,
           QStringLiteral("选择是否支持零数值显示，例如[000]格式的金额明细。"));
  AddAppearanceCategory();
  AddPositionCategory();
  AddPrintCategory();
  AddDataSourceCategory();
  AddMiscCategory(true, true, false, true, true, true, true);
}

// The digit items serve only 金额间隔 (类型 0); the code kinds count their cells.
void PropertySheet::SpaceSheet() {
  // Read once, because the locks below and the changes to the appearance items all depend on it.
  const Variant kind = Column(QStringLiteral("MT1"));
  const bool code = Truth(kind);
  Put(PropertyKind::Text, QStringLiteral("预置数据"), Shown(QStringLiteral("M预置数据")), kPresetDescription);
  PutChoice(QStringLiteral("类型"), ToShown(kind),
            {{QStringLiteral("金额间隔"), 0}, {QStringLiteral("身份证号码"), 1}, {QStringLiteral("邮政编码"), 2},
             {QStringLiteral("自定义编码"), 3}},
            QStringLiteral("金额间隔运用于票据金额位通常已预印好，自义定编码用于除邮编或身份证号码外自定义连续输入的方格。"));
  // The count and the digit items are locked the opposite way round: kind 0 locks 编码个数 and opens
  // the digits, while kind 2 opens 编码个数 and locks 最高位, 最低位, 前缀, 全封口 and 显示标签.
  PropertyItem* count = Put(PropertyKind::Number, QStringLiteral("编码个数"), Shown(QStringLiteral("MT2")),
                            QStringLiteral("确定类型为编码时，间隔框的单位个数。"));
  count->SetLowerLimit(1);
  count->SetUpperLimit(100);
  count->SetReadOnly(IsEqual(kind, 0));
  PutChoice(QStringLiteral("最高位"), Shown(QStringLiteral("MT3")), DigitChoices(0, 10),
            QStringLiteral("选择间隔框的最高位。") + kHighestDescription)
      ->SetReadOnly(code);
  PutChoice(QStringLiteral("最低位"), Shown(QStringLiteral("MT4")), DigitChoices(1, 11),
            QStringLiteral("选择间隔框的最低位。") + kHighestDescription)
      ->SetReadOnly(code);
  PutSuggestions(PropertyKind::Text, QStringLiteral("前缀"), Shown(QStringLiteral("MT5")), {u"<无>", u"×", u"零"},
                 QStringLiteral("应用于金额间隔类型，最高位前带封口，可以选择【圆圈加叉号】，或选择【零】填充。"))
      ->SetReadOnly(code);
  PutYesNo(QStringLiteral("全封口"), Shown(QStringLiteral("MT6")),
           QStringLiteral("选择是否所有空格位置显示前缀，选是为全部显示，选否为只在最前一位的大写金额前添加前缀。"))
      ->SetReadOnly(code);
  PropertyItem* labelWidth = Put(PropertyKind::Decimal, QStringLiteral("标签宽度"), Shown(QStringLiteral("MT7")),
                                 QStringLiteral("确定标签之间的距离(以像素为单位)。"));
  labelWidth->SetUpperLimit(1000);
  // Tested against kind 1 and not with code: 邮政编码 and 自定义编码 keep an editable label width.
  labelWidth->SetReadOnly(IsEqual(kind, 1));
  PutYesNo(QStringLiteral("显示标签"), Shown(QStringLiteral("MT8")), QStringLiteral("选择是否显示标签。"))->SetReadOnly(code);

  AddAppearanceCategory();
  // The appearance items exist only once AddAppearanceCategory has run, and At gives null for a
  // category not yet there, so these two adjustments must follow it.
  if (IsGreater(kind, 1)) At(place::k显示边框)->SetReadOnly(true);
  if (IsEqual(kind, 1)) At(place::k背景样式)->RemoveChoice(3);
  AddPositionCategory();
  AddPrintCategory();
  AddDataSourceCategory();
  AddMiscCategory(true, true, false, true, true, true, true);
}

}  // namespace designer::properties
