// The sheet of a 检查框 element.

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/shared_items.h"

namespace designer::properties {

using ui::PropertyKind;

// The items up to 保留最后输入值 go into the category that is current on entry; each category builder
// called afterwards changes it.
void PropertySheet::CheckSheet() {
  PutSuggestions(PropertyKind::Text, QStringLiteral("类型"), Shown(QStringLiteral("MT1")),
                 {u"空√", u"×√", u"空○", u"×○", u"空√■"}, QStringLiteral("设置检查框的种类。"));
  Put(PropertyKind::Text, QStringLiteral("控件分组"), Shown(QStringLiteral("MT2")),
      QStringLiteral("将不同控件进行分组，相同组中项目自动关联。"));
  PutYesNo(QStringLiteral("默认状态"), Shown(QStringLiteral("MT3")), QStringLiteral("选择控件开始的选择状态。"));
  // May write a default to the row, so it has to run before the next line reads MT13.
  NormaliseColumn(QStringLiteral("MT13"), true);
  PutYesNo(QStringLiteral("保留最后输入值"), Shown(QStringLiteral("MT13")), kKeepLastDescription);

  AddAppearanceCategory();
  // Takes away 标签透明, the third entry counted from 1; the stored values run from 0 to 2, so 3 is a
  // place and not a value. The appearance category must exist by now.
  At(place::k背景样式)->RemoveChoice(3);
  AddUnspacedPrintCategories();
  AddMiscCategory(true, true, false, false, true, true, false);
}

}  // namespace designer::properties
