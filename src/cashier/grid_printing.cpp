#include "cashier/grid_printing.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/print/printer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/workbook.h"
#include "printing/frm_preview.h"
#include "printing/myprintset.h"

namespace cashier {

void RunPageSetup(data::Connection& connection, const QString& key, QWidget* owner) {
  printing::myprintset setup;
  setup.hwnd = owner ? long(owner->winId()) : 0;
  setup.setFlags(0x80004);
  print::Printer& printer = print::Printer::Current();
  const QString quoted = data::SqlText(key);
  const auto row = connection.Execute(QStringLiteral("SELECT 横向,打印机,上,下,左,右,纸张,页宽,页高 From 页面设置 WHERE 所属窗体=") + quoted);
  if (row->Eof()) {
    connection.Execute(QStringLiteral("INSERT INTO 页面设置(所属窗体) VALUES (%1)").arg(quoted));
    for (auto set : {&printing::myprintset::setLeftMargin, &printing::myprintset::setRightMargin, &printing::myprintset::setTopMargin,
                     &printing::myprintset::setBottomMargin})
      (setup.*set)(10);
    printer.PaperSize = 9;
    printer.Orientation = 1;
  } else {
    const auto value = [&](const char16_t* name) { return row->Fields().Item(QString::fromUtf16(name)).Value(); };
    setup.setLeftMargin(value(u"左").toDouble());
    setup.setRightMargin(value(u"右").toDouble());
    setup.setTopMargin(value(u"上").toDouble());
    setup.setBottomMargin(value(u"下").toDouble());
    printer.PaperSize = value(u"纸张").toLong();
    printer.Orientation = std::abs(value(u"横向").toLong()) + 1;
  }
  row->Close();
  if (!setup.ShowPageSet()) return;
  connection.Execute(QStringLiteral("UPDATE 页面设置 SET 纸张=%1,页高=%2,页宽=%3,打印机=%4,横向=%5,上=%6,下=%7,左=%8,右=%9 WHERE 所属窗体=")
                         .arg(data::SqlText(QString::number(printer.PaperSize)), QString::number(qRound(printer.Height())),
                              QString::number(qRound(printer.Width())), data::SqlText(printer.DeviceName),
                              QString::number(printer.Orientation - 1), QString::number(setup.TopMargin()),
                              QString::number(setup.BottomMargin()), QString::number(setup.LeftMargin()),
                              QString::number(setup.RightMargin())) +
                     quoted);
}

void PrintGridReport(const QString& caption, int rows, double rowHeight, const std::vector<GridReportColumn>& columns, bool printNow) {
  if (rows <= 0) {
    ui::MsgBox(QStringLiteral("没发现可打印的内容！"), ui::vbInformation);
    return;
  }
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  preview.SetCaption(QStringLiteral("打印预览 - ") + caption);
  preview.PageCount = 1;
  preview.RowCount = rows;
  preview.RowHeight = rowHeight;
  preview.ColHeaderRows = 1;
  preview.ClearDim();
  preview.GridHeaderStr = caption;
  long printed = 0;
  for (const GridReportColumn& column : columns) {
    preview.DrawColHeader(column.header, float(column.width), 0);
    for (int r = 0; r < rows; ++r) preview.DrawCell(column.cells.value(r), r, printed, column.alignment, 0);
    ++printed;
  }
  if (!preview.PrintSet()) return;
  if (printNow) preview.PrintDoc();
  else preview.Show();
}

void ExportGridWorkbook(const QString& caption, const ui::WorkbookSheet& sheet, const std::vector<int>& widths) {
  ui::CommonDialog dialog;
  dialog.FileName = caption;
  dialog.DialogTitle = QStringLiteral("保存");
  dialog.Filter = QStringLiteral("Excel 97-2003 file (*.xls)|*.xls");
  dialog.DefaultExt = QStringLiteral("xls");
  dialog.Flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNNoChangeDir;
  if (!dialog.ShowSave() || dialog.FileName.isEmpty()) return;
  try {
    ui::WriteXlsWorkbook(dialog.FileName, sheet, widths);
  } catch (const ui::WorkbookError& error) {
    ui::MsgBox(QStringLiteral("导出失败：") + QString::fromUtf8(error.what()), ui::vbExclamation);
    return;
  }
  ui::MsgBox(QStringLiteral("导出\"%1\"成功！").arg(QDir::toNativeSeparators(dialog.FileName)), ui::vbInformation);
}

void ShowInFrame(QWidget* window, const std::function<void()>& rebuild) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  window->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* sub = frame.AddChild(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(frame.MdiArea(), &QMdiArea::subWindowActivated, window, [rebuild, sub](QMdiSubWindow* active) {
    if (active == sub) frame::Guarded(rebuild);
  });
  sub->show();
  rebuild();
}

void BringForward(QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame::MDIFrm::Instance().MdiArea()->setActiveSubWindow(sub);
}

}  // namespace cashier
