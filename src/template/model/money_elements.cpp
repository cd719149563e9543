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

std::optional<DigitBoxes> DigitBoxesOf(const ElementRow& row) {
  const MoneyShape shape = MoneyShapeOf(row);
  if (shape != MoneyShape::MoneyBoxes && shape != MoneyShape::AmountBoxes) return std::nullopt;
  // A 金额明细 is built with boxes from 亿, a 间隔框 from 万; both down to 分.
  const DigitBoxes built{shape == MoneyShape::MoneyBoxes ? 1 : 5, 11};
  return DigitBoxes{int(row.NumberOr(QStringLiteral("MT3"), built.max)), int(row.NumberOr(QStringLiteral("MT4"), built.min))};
}

}  // namespace template_model
