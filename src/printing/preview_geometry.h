#pragma once
// The preview's arithmetic apart from any window: zoom fitting and steps, where a bill lies on
// the sheet, and the report's page cutting. Lengths in millimetres unless named otherwise.

#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "printing/display_lists.h"

namespace printing {

// The smallest zoom the preview takes: a view too small to hold the page still shows it.
inline constexpr double kMinimumZoom = 0.05;

// The zoom that fits the page into a view of viewWidth × viewHeight twips, 1200 twips left
// around it; the smaller of the two ratios (the height's when equal), in single precision.
double FitZoom(double viewWidthTwips, double viewHeightTwips, double pageWidthMm, double pageHeightMm);
// The zoom of "页宽": the page's width fills the view less 1200 twips.
double PageWidthZoom(double viewWidthTwips, double pageWidthMm);
// One step up or down the ladder 0.25, 0.5, 0.75, 1, 1.5, 2.
double ZoomIn(double zoom);
double ZoomOut(double zoom);
// "显示比例:" and the zoom as a whole percentage.
QString ZoomPaneText(double zoom);

// The sideways-feed shift down the sheet by the feed position: "靠左" 210 − page height,
// "居中" (210 − page height) \ 2, "靠右" 0; nullopt for any other text.
std::optional<int> SidewaysShift(const QString& feedPosition, double pageHeightMm);

// Where a bill's page lies on its page (LeftMargin, TopMargin, mm along the page's own axes). Every
// road that prints a bill (bill entry and 票据查询's 打印, the preview's 打印, a continuous run),
// upright or sideways, passes here, so one stored bill prints at one place: the template's shift,
// plus the feed position's shift down the page of a form fed sideways onto a wider sheet (0 on a
// sheet of the form's own size), plus the print scheme's correction.
//
// The correction is the printer's own error, measured with a ruler on the upright calibration page:
// 10 − 左边距 to the sheet's right, 10 − 顶边距 toward its bottom (away from the edge fed first). It
// moves every word by that distance in that direction on the sheet, however the page lies on it.
// A page `turned` (a sideways bill on A4 landscape) is handed to the print system landscape and
// turned onto the upright sheet a quarter turn counter-clockwise (Qt asks CUPS for "landscape",
// IPP orientation 4; cups-pdf's page shows it): the page's top edge lies along the sheet's left
// edge and its left edge along the sheet's bottom edge, so the page's right is the sheet's top and
// the page's down the sheet's right. On a turned page the correction is therefore 顶边距 − 10 to
// the right and 10 − 左边距 down.
//
// A continuous run's page is its sheet, never turned, whichever way the template feeds the form and
// whatever its shape: the run asks for paper of the form's own size as the page lies on it, portrait
// (a 200 × 90 form: the job asks for media Custom.200x90mm, which CUPS hands the driver as
// PageSize=Custom.566x255, 566 points across the printer and 255 along the feed), and the page goes
// onto it as drawn. cups-pdf's page through CUPS's own renderers is that 200 × 90 sheet with every
// word where the page has it. A queue that renders through pdftocairo writes such a page as a
// 90 × 200 medium marked %%PageOrientation: Landscape, and its PDF carries /Rotate 90 to show it as
// the page lies: a way of writing a landscape page, not a sheet turned in the printer. So a run's
// words move 10 − 左边距 right and 10 − 顶边距 down its page, which is the sheet's right and down, as
// on every single-bill road.
struct SheetOffsets {
  double left = 0;
  double top = 0;
};
SheetOffsets BillSheetOffsets(double rightShift, double downShift, double schemeLeft, double schemeTop,
                              double feedShift = 0, bool turned = false);

// How far a form may pass its paper and still be printed without a question: what a printer's
// paper path takes up anyway (a scan of a few dots more than A4 is no larger form).
inline constexpr double kPaperToleranceMm = 2;
// Whether a form of `form` (mm) lies on a sheet of `sheet` (mm, as fed) within that tolerance.
bool FormFitsSheet(QSizeF form, QSizeF sheet);

// Report pagination.
struct ReportPageSetup {
  double pageWidth = 210, pageHeight = 297;
  double left = 10, top = 10, right = 10, bottom = 10;
  double rowHeightTwips = 0;
  long colHeaderRows = 1;
};
// Rows per page: round(H) div round(row height) − header rows, H the printable height less 40;
// 0 or less when no row fits.
long RowsPerPage(const ReportPageSetup& setup);
// Gives every header its column band and every cell its page; returns the page count, or
// nullopt when no row fits a page. A column wider than a band gets a band of its own. With the
// rows' own heights (twips, by CellRow; report_layout.h), a page holds as many whole rows as fill
// the room of RowsPerPage rows of the set-up's height; a row taller than that has a page of its own.
std::optional<long> Paginate(const ReportPageSetup& setup, std::vector<DrawColHeaderItem>& headers,
                             std::vector<DrawCellItem>& cells, const std::vector<double>& rowHeights = {});

}  // namespace printing
