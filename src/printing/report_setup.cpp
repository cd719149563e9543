// Report page set-up: the page set-up row of the calling window in 页面设置, applied to the
// current printer, and the report's cutting into column and row bands (PrintSet); the page
// set-up command of every grid window (AskPageSetup), which the preview's own (PageSet) goes through.

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/graphics/units.h"
#include "platform/print/printer.h"
#include "platform/ui/message_box.h"
#include "printing/frm_preview.h"
#include "printing/grid_report.h"
#include "printing/myprintset.h"
#include "printing/preview_geometry.h"
#include "printing/print_geometry.h"
#include "printing/print_settings_dialog.h"
#include "printing/report_layout.h"
#include "printing/draw_surface.h"
#include <QImage>
#include <QPainter>

namespace printing {
namespace {

// The stored page set-up is input: a margin, paper or orientation that is no number in range
// takes the value a new set-up has.
double Margin(const automation::Variant& value) { return GeometryNumber(value, 0, kMaxShiftMm).value_or(10); }
// The cast to long drops any fraction, so a stored 0.4 becomes 0 and, like a value that is no
// number in range, gives 9, the paper that PrintSet and AskPageSetup set for a new row.
int PaperNumber(const automation::Variant& value) {
  const long paper = long(GeometryNumber(value, 0, 1e6).value_or(0));
  return paper > 0 ? int(paper) : 9;
}
// 横向 is True (-1) or False; any other number is taken as True.
int Orientation(const automation::Variant& value) { return GeometryNumber(value, -1e6, 1e6).value_or(0) != 0 ? 2 : 1; }

// The caption without its report prefix is the 所属窗体 value. PrintSet and PageSet both build it
// here, so that they reach the same row; the parameter is copied because remove() changes the
// string in place.
QString Key(const QString& caption) {
  QString key = caption;
  return key.remove(kReportCaption);
}

// The callers read the fields by name, so the column order is free, but a name dropped here would
// break both PrintSet and AskPageSetup.
QString SelectSetup(const QString& key) {
  return QStringLiteral("SELECT 横向,打印机,上,下,左,右,纸张,页宽,页高 From 页面设置 WHERE 所属窗体=") + data::SqlText(key);
}

// Whole millimetres, the unit of the margins: a width of 11906 twips, at about 56.69 twips a
// millimetre, gives 210.
long MillimetresOf(double twips) { return RoundHalfEven(twips / graphics::kTwipsPerMillimetre); }

}  // namespace

// Loads or creates the caption's set-up row, applies it to the current printer and paginates
// again. The result is false only when pagination yields no page; the margins, page size and
// printer settings already applied then stay as they are.
bool FrmPreview::PrintSet() {
  const auto account = AccountConnection();
  const QString key = Key(caption_);
  print::Printer& printer = print::Printer::Current();
  auto row = account->Execute(SelectSetup(key));
  if (!row->Eof()) {
    LeftMargin = Margin(row->Fields()[QStringLiteral("左")].Value());
    RightMargin = Margin(row->Fields()[QStringLiteral("右")].Value());
    TopMargin = Margin(row->Fields()[QStringLiteral("上")].Value());
    BottomMargin = Margin(row->Fields()[QStringLiteral("下")].Value());
    printer.PaperSize = PaperNumber(row->Fields()[QStringLiteral("纸张")].Value());
    printer.Orientation = Orientation(row->Fields()[QStringLiteral("横向")].Value());
    // The size is taken from the printer after its paper and orientation were set, not from the
    // stored 页宽 and 页高. Reading it earlier would give the size of the previous paper.
    PageWidth = MillimetresOf(printer.Width());
    PageHeight = MillimetresOf(printer.Height());
  } else {
    // Only the key and the margins are stored; the paper, orientation and page size of this first
    // run are set directly below.
    account->Execute(QStringLiteral("INSERT INTO 页面设置(所属窗体,上,下,左,右) VALUES (") + data::SqlText(key) +
                            QStringLiteral(",'10','10','10','10')"));
    PageWidth = 210;
    PageHeight = 297;
    LeftMargin = RightMargin = TopMargin = BottomMargin = 10;
    printer.PaperSize = 9;
    printer.Orientation = 1;
  }
  // Both branches must have set the page size and margins by now, because the row heights and the
  // page breaks are worked out from them.
  const long pages =
      PaginateWith({PageWidth, PageHeight, LeftMargin, TopMargin, RightMargin, BottomMargin, RowHeight, ColHeaderRows});
  // PaginateWith turns a missing result into 0. PageCount becomes 1 all the same, so that it does
  // not keep the count of an earlier set-up.
  if (pages == 0) {
    PageCount = 1;
    ui::MsgBox(QStringLiteral("页边距过大，一页放不下一行数据，请重新进行页面设置！"), ui::vbExclamation);
    return false;
  }
  PageCount = pages;
  return true;
}

// Lays out the text first and cuts the pages second: Paginate needs the row heights that
// LayOutReport returns. Gives the number of pages, or 0 when Paginate has no result.
long FrmPreview::PaginateWith(const ReportPageSetup& setup) {
  // Laid out once at 100 %: the preview at any zoom and the paper break the same lines.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  DrawSurface measure(painter, false);
  // The 2 mm allow for the grid starting 1 mm inside the left margin in DrawGridPage, and as much
  // on the right. A 210 mm page with margins of 10 leaves 188 mm, about 10658 twips.
  const double widestColumn = graphics::Millimetres(setup.pageWidth - setup.left - setup.right - 2).ToTwips().value;
  reportRowHeights_ = LayOutReport(measure, setup.rowHeightTwips, widestColumn, colHeaderItems_, cellItems_);
  const auto pages = Paginate(setup, colHeaderItems_, cellItems_, reportRowHeights_);
  // DrawGridPage looks up a page's cells through this index, so it must be dropped once the cells
  // are paginated anew, or pages would draw by the old breaks.
  cellIndex_.Invalidate();
  return pages.value_or(0);
}

// Fills the dialog and the current printer from the key's row, shows the dialog and stores what
// was accepted. Returns false without the UPDATE when the dialog is not confirmed; a row inserted
// on the way remains.
bool AskPageSetup(data::Connection& db, const QString& key, myprintset& dialog) {
  print::Printer& printer = print::Printer::Current();
  auto row = db.Execute(SelectSetup(key));
  if (!row->Eof()) {
    dialog.setLeftMargin(Margin(row->Fields()[QStringLiteral("左")].Value()));
    dialog.setRightMargin(Margin(row->Fields()[QStringLiteral("右")].Value()));
    dialog.setTopMargin(Margin(row->Fields()[QStringLiteral("上")].Value()));
    dialog.setBottomMargin(Margin(row->Fields()[QStringLiteral("下")].Value()));
    printer.PaperSize = PaperNumber(row->Fields()[QStringLiteral("纸张")].Value());
    printer.Orientation = Orientation(row->Fields()[QStringLiteral("横向")].Value());
  } else {
    // The UPDATE below only changes an existing row, so one has to be there before the dialog is
    // shown.
    db.Execute(QStringLiteral("INSERT INTO 页面设置(所属窗体) VALUES (") + data::SqlText(key) + QStringLiteral(")"));
    dialog.setLeftMargin(10);
    dialog.setRightMargin(10);
    dialog.setTopMargin(10);
    dialog.setBottomMargin(10);
    printer.PaperSize = 9;
    printer.Orientation = 1;
  }
  if (!dialog.ShowPageSet()) return false;
  // One arg() call fills all nine places at once, so a percent sign in the printer's name is not
  // taken for a place; the key is appended afterwards for the same reason. Orientation 2 is stored
  // as 1 and 1 as 0, which Orientation() reads back as non-zero and zero.
  db.Execute(QStringLiteral("UPDATE 页面设置 SET 纸张='%1',页高=%2,页宽=%3,打印机=%4,横向=%5,上=%6,下=%7,左=%8,右=%9 WHERE 所属窗体=")
                 .arg(QStringLiteral("%1").arg(printer.PaperSize), QStringLiteral("%1").arg(RoundHalfEven(printer.Height())),
                      QStringLiteral("%1").arg(RoundHalfEven(printer.Width())), data::SqlText(printer.DeviceName),
                      QStringLiteral("%1").arg(printer.Orientation - 1), QStringLiteral("%1").arg(dialog.TopMargin()),
                      QStringLiteral("%1").arg(dialog.BottomMargin()), QStringLiteral("%1").arg(dialog.LeftMargin()),
                      QStringLiteral("%1").arg(dialog.RightMargin())) +
             data::SqlText(key));
  return true;
}

void FrmPreview::PageSet() {
  if (Mode() != PreviewMode::Report) {
    const auto open = OpenPrintSettings ? OpenPrintSettings : ShowPrintSettings;
    // The dialog works on a copy, so CopyMost keeps its value when the dialog is cancelled.
    long copies = CopyMost;
    if (!open(QString(caption_).replace(Mode() == PreviewMode::Bill ? kBillCaption : kContinuousCaption,
                                                     QStringLiteral("页面设置 - ")),
                           Mode() == PreviewMode::Bill, &copies))
      return;
    CopyMost = copies;
    if (Mode() == PreviewMode::Bill) OnePagePrintSet();
    else MostPagePrintSet();
    return;
  }
  // Created on first use and kept, so later calls reuse the same dialog object.
  if (!pageSetupDialog_) pageSetupDialog_ = std::make_unique<myprintset>();
  if (!AskPageSetup(*AccountConnection(), Key(caption_), *pageSetupDialog_)) return;
  // Reads back the row that AskPageSetup has just updated, which brings the margins, page size and
  // page count into this window before it is redrawn.
  PrintSet();
  DrawPreview(false);
  PageNO = 0;
}

}  // namespace printing
