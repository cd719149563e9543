#pragma once
// A spreadsheet grid of a records window as it goes out of the window: as a grid report for the
// preview and as the sheet of an Excel 97-2003 workbook. Both take the texts the grid shows
// (number formats, dates as their day, check marks); the workbook takes a number cell's value,
// shown there in the grid's number format. The stored-bill
// window uses them, and so can every window that shows its rows in a spreadsheet grid.

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

#include "platform/ui/workbook.h"
#include "printing/grid_report.h"

namespace ui {
class SpreadGrid;
}

namespace records {

// The text cell (col, row) shows; a check box shows "√" checked, "■" in its third state, a
// picture cell nothing.
QString ShownText(const ui::SpreadGrid& grid, int col, int row);
// The alignment code of a column's cells: 0 left, 1 right, 2 centre.
long ShownAlignment(const ui::SpreadGrid& grid, int col);

// The line items of a 表格 cell (its packed values) as a report prints them: a line per row that
// holds a value, the row's values in column order, apart by a space, each as the bill shows it by
// the grid's `colStyle` (a number column through its pattern, an amount of a money column to the
// fen; every value as it stands without one); the lines end in a carriage return and line feed,
// the line break a printed text keeps.
QString GridItemsText(const QString& packed, const QString& colStyle = {});

// The report of the grid under `caption`: every column from the first, leaving out column 1
// only when it is hidden (the record ID); later hidden columns are printed too. `storedColumns`
// (the 表格 columns, which the grid shows as a symbol, with their ColStyle) print their line items.
printing::GridReport GridReportOf(const ui::SpreadGrid& grid, const QString& caption,
                                  const QHash<int, QString>& storedColumns = {});

// How a grid column goes out to a spreadsheet: number cells as numbers in the grid's format (each
// the figure the cell shows, rounded to its places as the list shows it), date cells as dates,
// every other cell as text.
ui::SheetColumn ExportColumnOf(const ui::SpreadGrid& grid, int col);

// The export sheet: the columns that are not hidden, header row first, then one row per data
// row, each column of its kind; and their widths in characters (twips, rounded, integer-divided
// by 126).
struct ExportSheet {
  ui::SheetRows rows;
  std::vector<int> widths;
};
// `textColumns` (grid columns) go out as the texts they show whatever their cell type;
// `storedColumns` as the texts their cells hold, where the grid shows a symbol for them (a 表格
// column, whose packed cell values the list shows as the grid picture).
ExportSheet ExportSheetOf(const ui::SpreadGrid& grid, const QSet<int>& textColumns = {},
                          const QSet<int>& storedColumns = {});

// Asks for the file (default name `caption`), writes the workbook and says how it went: the
// success message, or which file could not be written and why. False when nothing was written.
bool ExportGrid(const ui::SpreadGrid& grid, const QString& caption, const QSet<int>& textColumns = {},
                const QSet<int>& storedColumns = {});

}  // namespace records
