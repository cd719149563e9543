#pragma once
// The elements that show an amount of money by their kind alone: the one list that the bill, its
// list (display, export, sums, what a cell takes) and the template formula read. A 数字 box is
// money only through a pattern of two places, or as what a total adds (entry::AmountNames).

#include <optional>

#include "template/model/element_row.h"

namespace template_model {

enum class MoneyShape {
  None,
  MoneyBoxes,   // 金额明细: a digit in each box, to the fen
  AmountBoxes,  // 间隔框 of an amount (MT1 0)
  Words,        // 编辑框 or 标签 that prints the amount in capitals (中文大写一 to 五, 英文大写)
};

MoneyShape MoneyShapeOf(const ElementRow& row);

// The digit positions of an amount shown a digit a box (MoneyBoxes, AmountBoxes): from `max`, the
// highest box (最高位, MT3), to `min`, the lowest (最低位, MT4), numbered 0 (十亿) to 11 (分) as the
// elements number them. A row without them has what its element is built with.
struct DigitBoxes {
  int max = 1;
  int min = 11;
};
// nullopt for an element of another shape.
std::optional<DigitBoxes> DigitBoxesOf(const ElementRow& row);

}  // namespace template_model
