#pragma once
// What follows the canvas's scale (canvas pixels a millimetre of the page, from 模板属性's zoom,
// page and picture): the size text shows at, so that it stands to the form on screen as it
// prints on paper, and the elements' screen geometry, so that a new zoom shows the page larger
// or smaller without moving an element on it.

#include <QStringList>
#include <optional>

#include "template/model/element_row.h"
#include "template/model/template_row.h"

namespace template_model {

// Points on the screen for a point on paper: a font of n points shown at n times this lies over
// as much of the canvas as it prints over of the page. `screenDpi` is the screen's logical dots
// an inch (a point is 1/72 inch of it). 1 when the template has no scale.
double TextZoom(const TemplateRow& templ, double screenDpi);

// The whole zoom (percent, at least 1) that shows a page scanned at `scanDpi` at its printed size
// on a screen of `screenDpi`: 32 for a 300 dpi scan on a 96 dpi screen.
int PrintedSizeZoom(double scanDpi, double screenDpi);

// How the screen geometry follows from the canvas of `before` to that of `after`: each horizontal
// pixel times fx, each vertical one times fy. A new zoom, or a switch between a picture and a
// blank page, keeps each element where it lies on the page (its millimetres, and so its print
// place: keepsPrintPlaces); a picture changed for one of another size keeps each element where
// it lies on the picture. A new page size alone moves nothing (nullopt), nor does a canvas
// without a scale.
struct CanvasFollow {
  double fx = 1;
  double fy = 1;
  bool keepsPrintPlaces = true;
  std::optional<graphics::PixelScale> from, to;  // the canvas's scales before and after
};
std::optional<CanvasFollow> FollowOfCanvas(const TemplateRow& before, const TemplateRow& after);

// A pixel length scaled by f, to whole pixels (a half away from zero), as the columns keep them.
int FollowedPixels(double px, double f);

// Lays the row's lengths in canvas pixels at the canvas after: M左边距 and M宽度 across, M顶边距
// and M高度 down (a line's X1, Y1, X2, Y2). A place that lies where its print column lays it at
// the scale before is laid where the print column lays it at the scale after (the print place is
// the truth: zooms back and forth never take an element further from it than half a pixel);
// another place is scaled by fx or fy. The lengths inside an element keep their share of its box,
// as it prints them: a money element's caption row (MT2), a date's part widths (MT5) and a
// character box's or date's label width (MT7), a grid's column widths (Mmemo). `stored` is the
// row as stored, if any: where a length is what zooms alone made of the stored one, its share is
// the stored one. Print columns are left as they are, and so is a column holding no number.
void FollowCanvas(ElementRow& row, const CanvasFollow& follow, const ElementRow* stored = nullptr);

// The columns FollowCanvas may change: the screen place and the lengths inside an element.
const QStringList& FollowedColumns();

}  // namespace template_model
