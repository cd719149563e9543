#include "template/model/money_elements.h"

#include "template/model/element_kinds.h"

namespace template_model {

MoneyShape MoneyShapeOf(const ElementRow& row) {
  const QString kind = row.Kind();
  if (kind == k金额明细) return MoneyShape::MoneyBoxes;
  // A setting that holds no number counts as 0.
  const double mt1 = row.NumberOr(QStringLiteral("MT1"), 0);
  if (kind == k间隔框) return mt1 == 0 ? MoneyShape::AmountBoxes : MoneyShape::None;
  if ((kind == k编辑框 || kind == k标签) && ((mt1 >= 1 && mt1 <= 5) || mt1 == 9)) return MoneyShape::Words;
  return MoneyShape::None;
}

}  // namespace template_model
