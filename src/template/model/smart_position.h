#pragma once
// Smart positioning: the print geometry (millimetres), print font, print colour and, for dates,
// money and character boxes, the print character spacing of an element, derived from its screen
// geometry (canvas pixels) and the scale of the template's background. Horizontal values use
// kx, vertical ones ky (for a line: X1 and X2 with kx, Y1 and Y2 with ky); every millimetre value
// is rounded to two decimals, a half to the even neighbour.

#include "template/model/element_row.h"
#include "template/model/template_row.h"

namespace template_model {

// Writes P字体, P字体颜色, P宽度, P高度, P顶边距, P左边距 and, by kind, P字符间隔 into the row.
// Refuses (TemplateError, the row untouched) what would divide by zero: a page size, picture
// size or zoom of 0, a money element without digit places, a character box without boxes, and a
// date spacing that is not a list of numbers.
void SmartPosition(ElementRow& row, const TemplateRow& templ);

}  // namespace template_model
