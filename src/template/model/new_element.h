#pragma once
// A newly drawn element: its name, its numbers and its row with the defaults of its kind.

#include <QPoint>
#include <QString>
#include <QStringList>

#include "template/model/element_row.h"

namespace data {
class Connection;
}

namespace template_model {

// The kind followed by the smallest number from 0 up that no name in `taken` bears
// (compared exactly): 标签0, then 标签1 …; a gap left by a deleted element is filled first.
QString NextElementName(const QString& kind, const QStringList& taken);

// The three part widths of a new date element drawn `width` pixels wide, as 日期间隔 text:
// a = width − 60, q = ⌊a / 3⌋, parts a − 2q, q, q (100 → "14,13,13", 150 → "30,30,30"), each at
// least 1 (30 → "1,1,1").
QString DateSplitText(int width);

// TAB and 排序 of a new element: one more than the largest of the template's stored rows, 0 when
// it has none. Elements added between two saves therefore share the numbers.
struct TabAndOrder {
  int32_t tab = 0;
  int32_t order = 0;
};
TabAndOrder NextTabAndOrder(data::Connection& account, const QString& templateName);

// The row of a new element of `kind` drawn from `down` to `cur` on the canvas, with every default
// of its kind. A box is normalised (left-top to right-bottom whatever the drag direction); a
// line keeps its two end points as drawn in M左边距, M顶边距, M宽度, M高度. The print geometry
// is left at 0 for SmartPosition. A 表格 gets the grid element's layout of three text-box
// columns over the drawn width.
ElementRow NewElementRow(const QString& templateName, const QString& name, const QString& kind, QPoint down,
                         QPoint cur, TabAndOrder numbers);

}  // namespace template_model
