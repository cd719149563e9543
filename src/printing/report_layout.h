#pragma once
// How a grid report's cells are set on paper: every cell in the list's own font (宋体 9 pt, never
// smaller), its text broken into lines only where a typesetter breaks it (at a space, between two
// ideographs, at a line break), so a figure such as 13.80 or 10.500 always stays whole on one line.
// A column is widened to hold its widest unbreakable piece, and a row is as tall as its tallest
// cell; the pagination then sends columns that no longer fit to the next page as it sends any.

#include <QString>
#include <QStringList>
#include <vector>

#include "printing/display_lists.h"

namespace printing {

class DrawSurface;

// The list's font and the padding round a cell's text, in twips at 100 %.
inline constexpr double kReportFontSize = 9;
inline constexpr double kCellPaddingTwips = 30;

// Sets the report's font (宋体, regular, kReportFontSize × zoom) on the surface.
void SetReportFont(DrawSurface& surface, double zoom);

// Lays the report out at 100 %: widens each header's ColWidth (no further than `widestColumn`
// twips) to its cells' widest piece that may not be broken, plus padding; fills each cell's Lines,
// no wider than its column, broken at line-break opportunities only (a piece wider than the column
// on its own stands on a line of its own, cut between characters only when it is wider than the
// widest column); and returns each data row's height in twips (indexed by CellRow): the larger of
// `rowHeight` and its tallest cell. Each text is measured once, and only where it may not fit.
std::vector<double> LayOutReport(DrawSurface& surface, double rowHeight, double widestColumn,
                                 std::vector<DrawColHeaderItem>& headers, std::vector<DrawCellItem>& cells);

}  // namespace printing
