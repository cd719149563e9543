#include "printing/grid_report.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/print/printer.h"
#include "printing/frm_preview.h"
#include "printing/myprintset.h"

namespace printing {

bool FillGridReport(const GridReport& report) {
  FrmPreview& preview = FrmPreview::Instance();
  preview.SetCaption(kReportCaption + report.caption);
  preview.PageCount = 1;
  preview.RowCount = report.rows;
  preview.RowHeight = report.rowHeightTwips;
  preview.ColHeaderRows = 1;
  preview.ClearDim();
  preview.GridHeaderStr = report.caption;
  for (int c = 0; c < int(report.columns.size()); ++c) {
    const GridReportColumn& column = report.columns[size_t(c)];
    preview.DrawColHeader(column.header, column.widthTwips, 0);
    for (long r = 0; r < report.rows; ++r) preview.DrawCell(report.text(r, c), r, c, column.align, 0);
  }
  return preview.PrintSet();
}

void PrintGridReport(const GridReport& report, bool printNow) {
  if (!FillGridReport(report)) return;
  if (printNow) FrmPreview::Instance().PrintDoc();
  else FrmPreview::Instance().Show();
}

bool AskPageSetup(data::Connection& db, const QString& key, myprintset& dialog) {
  print::Printer& printer = print::Printer::Current();
  const QString where = QStringLiteral(" WHERE 所属窗体=") + data::SqlText(key);
  const auto row = db.Execute(QStringLiteral("SELECT 横向,打印机,上,下,左,右,纸张,页宽,页高 From 页面设置") + where);
  const auto number = [&](const char16_t* name) {
    const automation::Variant value = row->Fields().Item(QString::fromUtf16(name)).Value();
    return value.isNull() || value.isEmpty() ? 0.0 : value.toDouble();
  };
  if (row->Eof()) {
    db.Execute(QStringLiteral("INSERT INTO 页面设置(所属窗体) VALUES (%1)").arg(data::SqlText(key)));
    dialog.setLeftMargin(10);
    dialog.setRightMargin(10);
    dialog.setTopMargin(10);
    dialog.setBottomMargin(10);
    printer.PaperSize = 9;
    printer.Orientation = 1;
  } else {
    dialog.setLeftMargin(number(u"左"));
    dialog.setRightMargin(number(u"右"));
    dialog.setTopMargin(number(u"上"));
    dialog.setBottomMargin(number(u"下"));
    const int paper = int(int16_t(number(u"纸张")));
    printer.PaperSize = paper > 0 ? paper : 9;
    // A true 横向 stored as -1 opens landscape as 1 does.
    printer.Orientation = int(std::abs(number(u"横向"))) + 1;
  }
  if (!dialog.ShowPageSet()) return false;
  db.Execute(QStringLiteral("UPDATE 页面设置 SET 纸张='%1',页高=%2,页宽=%3,打印机=%4,横向=%5,上=%6,下=%7,左=%8,右=%9")
                 .arg(printer.PaperSize)
                 .arg(qRound64(printer.Height()))
                 .arg(qRound64(printer.Width()))
                 .arg(data::SqlText(printer.DeviceName))
                 .arg(printer.Orientation - 1)
                 .arg(dialog.TopMargin())
                 .arg(dialog.BottomMargin())
                 .arg(dialog.LeftMargin())
                 .arg(dialog.RightMargin()) +
             where);
  return true;
}

}  // namespace printing
