#pragma once
// Smart positioning: the print geometry (millimetres), print font, print colour and, for dates,
// money and character boxes, the print character spacing of an element, derived from its screen
// geometry (canvas pixels) and the scale of the template's background. Horizontal values use
// kx, vertical ones ky (for a line: X1 and X2 with kx, Y1 and Y2 with ky); every millimetre value
// is rounded to two decimals, a half to the even neighbour.
//
// The print place is kept apart from the screen: moving an element leaves it where it was set.
// What the print place is made of follows the screen all the same: the spacing of the cells when
// their number or widths change, and a copy's place when it is pasted beside its source.

#include <QStringList>

#include "template/model/element_row.h"
#include "template/model/template_row.h"

namespace template_model {

// What smart positioning derives. Everything: the print place and spacing, font and colour, as
// the 智能定位 commands and a new element take them. PlaceOnly: the print place and spacing, as the
// question a save asks about moved elements takes them; a print font and colour the designer set
// apart from the screen's stay as set.
enum class Derived { Everything, PlaceOnly };

// Writes P宽度, P高度, P顶边距, P左边距, by kind P字符间隔 and, deriving everything, P字体 and
// P字体颜色 into the row. Refuses (TemplateError, the row untouched) what would divide by zero: a
// page size, picture size or zoom of 0, a money element without digit places, a character box
// without boxes, and a date spacing that is not a list of numbers.
void SmartPosition(ElementRow& row, const TemplateRow& templ, Derived derived = Derived::Everything);
// The columns SmartPosition may write.
const QStringList& SmartPositionColumns(Derived derived);

// Whether the settings that make an element's cells (their number or their widths) differ
// between two states of its row: 最高位 and 最低位 of a 金额明细; 类型, 编码个数, 最高位, 最低位
// and 标签宽度 of a 间隔框; the parts of a 日期.
bool CellsDiffer(const ElementRow& before, const ElementRow& after);

// P字符间隔 derived again after the cells changed, as smart positioning derives it, within the
// print width the element has now and at its own ratio of print to screen width, so that each
// character prints in the cell that shows it while the print box stays where it was set. False,
// the row untouched, for a kind without cells or cells that cannot be laid (no print or screen
// width, no places, no boxes, parts that are not numbers): the element prints nothing then.
bool RespaceCells(ElementRow& row);

// A copy placed dx, dy canvas pixels from its source takes its source's print place moved by as
// many millimetres at `scale` (a line both its ends), so that the two never print over each other.
void ShiftPrintPlace(ElementRow& row, const graphics::PixelScale& scale, int dx, int dy);
// The same at the template's scale. TemplateError, the row untouched, when the template has none.
void ShiftPrintPlace(ElementRow& row, const TemplateRow& templ, int dx, int dy);

}  // namespace template_model
