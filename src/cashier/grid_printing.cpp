/*
 * Hands the cashier windows' page set-up, printing and export to the shared printing, dialog and
 * workbook code, and ties windows to the frame. A printout's headings are copied into the report,
 * while its cell texts stay with the caller and are fetched through a callback.
 */
#include "cashier/grid_printing.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "dialogs/grid_export.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "platform/ui/message_box.h"
#include "platform/ui/workbook.h"
#include "printing/grid_report.h"
#include "printing/myprintset.h"

namespace cashier {

void RunPageSetup(data::Connection& connection, const QString& key, QWidget* owner) {
  printing::myprintset setup;
  setup.hwnd = owner ? long(owner->winId()) : 0;
  setup.setFlags(0x80004);
  printing::AskPageSetup(connection, key, setup);
}

void PrintGridReport(const QString& caption, int rows, double rowHeight, const std::vector<GridReportColumn>& columns, bool printNow) {
  if (rows <= 0) {
    ui::MsgBox(QStringLiteral("没发现可打印的内容！"), ui::vbInformation);
    return;
  }
  // The callback borrows `columns`, so it may be called only while the caller's vector lives. A
  // row past the end of a column's list gives empty text; the column index is not checked.
  printing::GridReport report{caption, rows, rowHeight, {}, [&columns](long row, int column) {
                                return columns[size_t(column)].cells.value(int(row));
                              }};
  // Same order as `columns`: the callback finds a cell's text by the position given here.
  for (const GridReportColumn& column : columns) report.columns.push_back({column.header, column.width, column.alignment});
  printing::PrintGridReport(report, printNow);
}

ui::SheetColumn ExportColumnOf(const QString& dataType) {
  ui::SheetColumn column;
  if (dataType == QStringLiteral("实数")) column = {ui::SheetColumn::Kind::Number, 2, true};
  else if (dataType == QStringLiteral("整数")) column = {ui::SheetColumn::Kind::Number, 0, false};
  else if (dataType == QStringLiteral("日期")) column.kind = ui::SheetColumn::Kind::Date;
  return column;
}

void ExportGridWorkbook(const QString& caption, const ui::WorkbookSheet& sheet, const std::vector<int>& widths,
                        std::vector<ui::SheetColumn> columns, int headerRows) {
  dialogs::ExportWorkbook(caption, ui::RowsOf(sheet, std::move(columns), headerRows), widths);
}

void ShowInFrame(QWidget* window, const std::function<void()>& rebuild) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  window->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* sub = frame.AddChild(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // With `window` as context, the connection ends when it is destroyed, so `rebuild` never runs on
  // a deleted window. Activating another child does nothing.
  QObject::connect(frame.MdiArea(), &QMdiArea::subWindowActivated, window, [rebuild, sub](QMdiSubWindow* active) {
    if (active == sub) frame::Guarded(rebuild);
  });
  sub->show();
  // Not wrapped in Guarded: an exception here reaches the caller, with the window already shown.
  rebuild();
}

void BringForward(QWidget* window) {
  // A window whose direct parent is no QMdiSubWindow is left where it is.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame::MDIFrm::Instance().MdiArea()->setActiveSubWindow(sub);
}

}  // namespace cashier
