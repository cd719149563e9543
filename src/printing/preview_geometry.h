#pragma once
// The preview's arithmetic apart from any window: zoom fitting and steps, where a bill lies on
// the sheet, and the report's page cutting. Lengths in millimetres unless named otherwise.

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

// A bill's offsets on the sheet: the template's shift plus the scheme's correction 10 − measured.
struct SheetOffsets {
  double left = 0;
  double top = 0;
};
SheetOffsets UprightOffsets(double rightShift, double downShift, double schemeLeft, double schemeTop);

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
// nullopt when no row fits a page. A column wider than a band gets a band of its own.
std::optional<long> Paginate(const ReportPageSetup& setup, std::vector<DrawColHeaderItem>& headers,
                             std::vector<DrawCellItem>& cells);

}  // namespace printing
