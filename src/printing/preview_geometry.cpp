/*
 * Computes the preview's zoom, a bill's offsets on the sheet and the report's page numbers from
 * plain numbers. The functions keep no state between calls; Paginate alone writes into its
 * arguments. It takes its row count from RowsPerPage, splits rows and columns into bands
 * separately, and combines the two bands into each cell's page.
 */
#include "printing/preview_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/units.h"
#include "printing/print_schemes.h"

namespace printing {
namespace {

// Must stay ascending: ZoomIn takes the first step above the zoom, and ZoomOut searches from the
// end for the first below it, so 0.6 goes to 0.75 or 0.5.
constexpr double kZoomSteps[] = {0.25, 0.5, 0.75, 1, 1.5, 2};

double TwipsOf(double mm) { return graphics::Millimetres(mm).ToTwips().value; }

}  // namespace

double FitZoom(double viewWidthTwips, double viewHeightTwips, double pageWidthMm, double pageHeightMm) {
  if (pageWidthMm <= 0 || pageHeightMm <= 0) return 1;
  const float rw = float(viewWidthTwips - 1200) / float(TwipsOf(pageWidthMm));
  const float rh = float(viewHeightTwips - 1200) / float(TwipsOf(pageHeightMm));
  const float zoom = rw < rh ? rw : rh;
  // A view narrower or lower than 1200 twips makes its ratio negative; the floor turns that into a
  // usable zoom.
  return std::max(double(zoom), kMinimumZoom);
}

double PageWidthZoom(double viewWidthTwips, double pageWidthMm) {
  if (pageWidthMm <= 0) return 1;
  return std::max(double(float(viewWidthTwips - 1200) / float(TwipsOf(pageWidthMm))), kMinimumZoom);
}

double ZoomIn(double zoom) {
  for (double step : kZoomSteps)
    if (zoom < step) return step;
  return zoom;
}

double ZoomOut(double zoom) {
  for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
    if (zoom > *it) return *it;
  return zoom;
}

QString ZoomPaneText(double zoom) {
  return QStringLiteral("显示比例:%1%").arg(RoundHalfEven(zoom * 100));
}

std::optional<int> SidewaysShift(const QString& feedPosition, double pageHeightMm) {
  if (feedPosition == QStringLiteral("靠左")) return int(RoundHalfEven(210 - pageHeightMm));
  // Heights above 210 give negative shifts, halved toward zero: 215 gives -5, then -2.
  if (feedPosition == QStringLiteral("居中")) return int(RoundHalfEven(210 - pageHeightMm) / 2);  // \ truncates
  if (feedPosition == QStringLiteral("靠右")) return 0;
  return std::nullopt;
}

SheetOffsets BillSheetOffsets(double rightShift, double downShift, double schemeLeft, double schemeTop,
                              double feedShift, bool turned) {
  // With schemeLeft 8 and schemeTop 11 the correction is 2 right and -1 down; a turned page gets 1
  // on its left offset and 2 on its top.
  const double sheetRight = kCalibrationLine - schemeLeft;
  const double sheetDown = kCalibrationLine - schemeTop;
  if (turned) return {rightShift - sheetDown, downShift + feedShift + sheetRight};
  return {rightShift + sheetRight, downShift + feedShift + sheetDown};
}

bool FormFitsSheet(QSizeF form, QSizeF sheet) {
  return form.width() <= sheet.width() + kPaperToleranceMm && form.height() <= sheet.height() + kPaperToleranceMm;
}

long RowsPerPage(const ReportPageSetup& setup) {
  // With the default page and rows of about 6 mm, 297 - 10 - 10 - 40 leaves 237, 237 / 6 gives 39,
  // and one header row leaves 38.
  const double printableHeight = setup.pageHeight - setup.top - setup.bottom - 40;
  const long rowMm = RoundHalfEven(setup.rowHeightTwips / graphics::kTwipsPerMillimetre);
  if (rowMm <= 0) return 0;
  return RoundHalfEven(printableHeight) / rowMm - setup.colHeaderRows;
}

std::optional<long> Paginate(const ReportPageSetup& setup, std::vector<DrawColHeaderItem>& headers,
                             std::vector<DrawCellItem>& cells, const std::vector<double>& rowHeights) {
  const long rows = RowsPerPage(setup);
  if (rows <= 0) return std::nullopt;
  // Row bands: rows of their own heights fill the room of `rows` rows of the set-up's height.
  std::vector<long> rowBandOf(rowHeights.size(), 0);
  const double room = double(rows) * setup.rowHeightTwips;
  double used = 0;
  long rowBand = 0;
  for (size_t r = 0; r < rowHeights.size(); ++r) {
    // The used > 0 test keeps a row taller than the room from leaving an empty page before it;
    // 0.001 absorbs rounding in the sum.
    if (used > 0 && used + rowHeights[r] > room + 0.001) {
      ++rowBand;
      used = 0;
    }
    rowBandOf[r] = rowBand;
    used += rowHeights[r];
  }
  const auto rowBandOfCell = [&](const DrawCellItem& cell) {
    return cell.CellRow >= 0 && size_t(cell.CellRow) < rowBandOf.size() ? rowBandOf[size_t(cell.CellRow)] : cell.CellRow / rows;
  };
  const double limit = TwipsOf(setup.pageWidth - setup.left - setup.right - 2);

  // Column bands: as many adjacent columns as fit the limit; a width equal to it still fits.
  std::vector<long> bandOf(headers.size(), 0);
  long band = 0;
  double running = 0;
  for (size_t i = 0; i < headers.size(); ++i) {
    running += headers[i].ColWidth;
    // With a limit of 100, widths 60 and 40 share band 0 and a following 30 opens band 1. The
    // second test keeps a column wider than the limit in the band it starts.
    if (running > limit && running != headers[i].ColWidth) {
      ++band;
      running = headers[i].ColWidth;
    }
    bandOf[i] = band;
    headers[i].PageNum = band;
  }
  const long bands = band + 1;
  long last = 0;
  for (DrawCellItem& cell : cells) {
    const long columnBand = cell.CellCol >= 0 && cell.CellCol < long(bandOf.size()) ? bandOf[cell.CellCol] : 0;
    // Pages run across the column bands first, then down: with 2 bands, row band 1 and column band
    // 1 give page 3, counted from 0.
    cell.PageNum = rowBandOfCell(cell) * bands + columnBand;
    last = cell.PageNum;
  }
  // The count comes from the last cell in the list, so the cells must be ordered with one of the
  // last page's cells at the end.
  return cells.empty() ? 1 : last + 1;
}

}  // namespace printing
