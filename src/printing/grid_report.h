#pragma once
// A table printed as a grid report: what a grid window hands the preview (FrmPreview) and the
// order it hands it in — caption, page count, rows, row height, one header row, the emptied
// lists, the title, each column's header followed by that column's cells, the page layout of
// the window's stored page set-up, then the printer at once or the preview. Every grid window
// goes through here, so the report is laid out and drawn by the one page renderer.

#include <QString>
#include <functional>
#include <vector>

namespace data {
class Connection;
}

namespace printing {

class myprintset;

struct GridReportColumn {
  QString header;
  double widthTwips = 0;
  long align = 0;  // 0 left, 1 right, 2 centre
};

struct GridReport {
  QString caption;  // the window's caption: the title and the key of its page set-up row
  long rows = 0;    // data rows
  double rowHeightTwips = 0;
  std::vector<GridReportColumn> columns;
  // The text of a data row (from 0) in a column (an index into columns).
  std::function<QString(long row, int column)> text;
};

// Fills the preview with the report and lays it out into pages; false when the page set-up leaves
// no room for a row (the preview has said so).
bool FillGridReport(const GridReport& report);
// Fills the preview, then prints at once (no preview is shown) or shows the preview modally.
void PrintGridReport(const GridReport& report, bool printNow);

// The page set-up command of a grid window: the window's row of 页面设置 (made with its key alone
// on first use, A4 portrait with 10 mm margins) is put on the current printer and into the page
// set-up dialog; a confirmed dialog writes paper, page size, printer, orientation and margins
// back. False when cancelled.
bool AskPageSetup(data::Connection& db, const QString& key, myprintset& dialog);

}  // namespace printing
