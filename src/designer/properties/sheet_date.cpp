// The sheet of a 日期 element.

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using ui::PropertyKind;

// The date types in list order; a type's place counted from 0 is what the item holds.
const QStringList& DateTypes() {
  // The order is part of the data, since a place in this list becomes the item's value; a new type
  // inserted in the middle would renumber those after it. The texts are also matched exactly
  // against the row, full-width underscores included.
  static const QStringList types = {QStringLiteral("＿年＿月＿日"), QStringLiteral("＿日＿月＿年"),
                                    QStringLiteral("＿年＿日＿月"), QStringLiteral("＿年＿月"),
                                    QStringLiteral("＿月＿日"),     QStringLiteral("＿月＿年"),
                                    QStringLiteral("＿日＿月"),     QStringLiteral("＿年")};
  return types;
}

// The format kind 6 sits between 3 and 4 in the list but follows the numeric rules.
void PropertySheet::DateSheet() {
  const Variant format = Column(QStringLiteral("MT1"));
  // The three flags follow from the format number. Formats 0 to 3 lock just the custom format, 4
  // locks the date type as well, 5 frees the custom format but locks the type and the label items,
  // and 6 sets all three flags. An empty format sets none, so nothing is locked by them.
  const bool notDate = IsAtLeast(format, 4);
  const bool unlabelled = IsAtLeast(format, 5);
  const bool notCustom = IsOther(format, 5);
  // Kept in a variable because its lock depends on MT8, which is read further down.
  PropertyItem* preset = Put(PropertyKind::Text, QStringLiteral("预置数据"), Shown(QStringLiteral("M预置数据")),
                             QStringLiteral("预先置入与控件相关联的数据。"));
  PutChoice(QStringLiteral("日期格式"), ToShown(format),
            {{QStringLiteral("贰零壹叁年零叁月零壹日"), 0}, {QStringLiteral("贰零壹叁年叁月零壹日"), 1},
             {QStringLiteral("二○一三年三月一日"), 2}, {QStringLiteral("2013年03月01日"), 3},
             {QStringLiteral("2013年3月01日"), 6}, {QStringLiteral("12时00分00秒"), 4},
             {QStringLiteral("自定义格式"), 5}},
            QStringLiteral("提供常用的四种格式日期、一种常用时间和自定义格式。其中第一种与第二种大写日期格式的区别是是否在叁至玖"
                           "月份前添加【零】。"));

  // The row holds the type's text; the item holds its place when the text is one of the list.
  const Variant type = Column(QStringLiteral("MT2"));
  // The item starts with the row's text. A text from the list is then replaced by its place, so
  // "＿年＿月" becomes 3; any other text stays as it is.
  PropertyItem* types = Put(PropertyKind::Choice, QStringLiteral("日期类型"), ToShown(type),
                            QStringLiteral("提供常用的八种日期类型。"));
  for (int i = 0; i < DateTypes().size(); ++i) types->AddChoice(DateTypes()[i], i);
  if (const qsizetype place = DateTypes().indexOf(TextOf(type)); place >= 0 && !type.isNull()) types->SetValue(int(place));
  types->SetReadOnly(notDate);

  // Open for editing with format 5, the custom one, and with an empty format.
  PutSuggestions(PropertyKind::Text, QStringLiteral("自定义日期"), Shown(QStringLiteral("MT3")),
                 {u"yyyy年MM月dd日", u"yyyy-MM-dd", u"yyyy-MM-dd hh:mm:ss"},
                 QStringLiteral("自定义时日期的显示格式，具体设置可参照EXCEL表格的单元格格式。"))
      ->SetReadOnly(notCustom);
  PutSuggestions(PropertyKind::Text, QStringLiteral("标签格式"), Shown(QStringLiteral("MT4")),
                 {u"日期字符", u"时间字符", u"连字符(－)", u"斜杠(/)", u"冒号(：)"},
                 QStringLiteral("设置标签字符，设置为标签字符的将不会打印并使用间隔为字符间隔。"))
      ->SetReadOnly(unlabelled);
  Put(PropertyKind::Text, QStringLiteral("日期间隔"), Shown(QStringLiteral("MT5")), QStringLiteral("类型中各标签的间隔。"))
      ->SetReadOnly(unlabelled);
  PutYesNo(QStringLiteral("显示标签"), Shown(QStringLiteral("MT6")), QStringLiteral("确定标签是否显示。"))
      ->SetReadOnly(unlabelled);
  // At most a third of the element's width, the fraction dropped (200 → 66).
  Put(PropertyKind::Text, QStringLiteral("标签宽度"), Shown(QStringLiteral("MT7")), QStringLiteral("设置标签的宽度。"))
      ->SetUpperLimit(int(NumberOf(Column(QStringLiteral("M宽度")))) / 3);
  const Variant systemTime = Column(QStringLiteral("MT8"));
  PutYesNo(QStringLiteral("预置系统时间"), ToShown(systemTime), QStringLiteral("选择是否在加载票据时自动显示当前时间。"));
  // When the system time is filled in on loading, a preset text has no use, so it is locked.
  preset->SetReadOnly(Truth(systemTime));
  // Locked for formats 0 to 3; 4, 5 and also 6 leave it editable, as 6 is not less than 4.
  PutYesNo(QStringLiteral("实时更新时间"), Shown(QStringLiteral("MT9")),
           QStringLiteral("选择是否实时更新当前时间，一般用于动态显示时分秒的时候。"))
      ->SetReadOnly(IsLess(format, 4));
  // Added without Put so that the drop-down flags are in place before DescribeItem finishes the
  // item.
  CurrentItem = CurrentCategory->AddItem(PropertyKind::Text, QStringLiteral("日期按钮"), Shown(QStringLiteral("MT10")));
  CurrentItem->SetFlags(ui::kFlagsDropDown);
  // These entries carry no number, unlike the other choices of this sheet.
  for (const char* text : {"<无>", "下拉", "上下"}) CurrentItem->AddChoice(QString::fromUtf8(text));
  DescribeItem(CurrentItem, QStringLiteral("设置日期右边按钮样式。"));
  CurrentItem->SetReadOnly(notCustom);

  AddAppearanceCategory();
  AddPositionCategory();
  AddPrintCategory();
  // Needs the print category to exist already, and turns its decimal spacing item into a text
  // item. The lock goes on the new item, which ReplacePrintSpacing returns.
  ReplacePrintSpacing(PropertyKind::Text, QStringLiteral("用于调整打印中字符间的间隔(以毫米为单位)。"))->SetReadOnly(unlabelled);
  AddDataSourceCategory();
  // The two flags that are false leave out 必填 and 新开票重置.
  AddMiscCategory(true, true, false, true, false, true, true);
}

}  // namespace designer::properties
