/*
 * Loads a table into the one shared preview object, paginates it there, then prints or shows it.
 */
#include "printing/grid_report.h"

#include "printing/frm_preview.h"

namespace printing {

bool FillGridReport(const GridReport& report) {
  FrmPreview& preview = FrmPreview::Instance();
  preview.SetCaption(kReportCaption + report.caption);
  preview.PageCount = 1;
  preview.RowCount = report.rows;
  preview.RowHeight = report.rowHeightTwips;
  preview.ColHeaderRows = 1;
  // The lists outlive each use; uncleared, an earlier report's cells would mix with these.
  preview.ClearDim();
  preview.GridHeaderStr = report.caption;
  for (int c = 0; c < int(report.columns.size()); ++c) {
    const GridReportColumn& column = report.columns[size_t(c)];
    // Page 0 for now: PrintSet paginates once everything is appended.
    preview.DrawColHeader(column.header, column.widthTwips, 0);
    for (long r = 0; r < report.rows; ++r) preview.DrawCell(report.text(r, c), r, c, column.align, 0);
  }
  return preview.PrintSet();
}

void PrintGridReport(const GridReport& report, bool printNow) {
  // PrintSet has already told the user why.
  if (!FillGridReport(report)) return;
  if (printNow) FrmPreview::Instance().PrintDoc();
  else FrmPreview::Instance().Show();
}

}  // namespace printing
