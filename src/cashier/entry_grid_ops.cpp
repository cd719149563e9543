// The journal entry window's grid-wide operations: print and preview, page set-up, import from
// a spreadsheet and export to an Excel 97-2003 workbook.

#include <QDir>

#include "cashier/entry_window.h"
#include "cashier/voucher_rows.h"
#include "dialogs/import_dialog.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/print/printer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/workbook.h"
#include "printing/frm_preview.h"
#include "printing/myprintset.h"

namespace cashier {

namespace {

// The grid's columns that are shown, in grid order (column 0, the ID, never is).
std::vector<int> ShownColumns(const ui::FlexGrid& grid) {
  std::vector<int> shown;
  for (int c = 1; c < grid.Cols(); ++c)
    if (grid.ColWidth(c) > 0) shown.push_back(c);
  return shown;
}

bool HasVisibleRow(const ui::FlexGrid& grid) { return grid.Rows() > 1 && grid.RowHeight(1) > 0; }

// The preview's alignment code for a grid cell alignment.
long PrintAlignment(int cellAlignment) {
  switch (cellAlignment) {
    case ui::FlexGrid::flexAlignLeftCenter: return 0;
    case ui::FlexGrid::flexAlignCenterCenter: return 2;
    case ui::FlexGrid::flexAlignRightCenter: return 1;
    default: return cellAlignment;
  }
}

}  // namespace

void Frm出纳管理_数据录入::DrawGrid(bool printNow) {
  ui::FlexGrid& grid = *MSHFlexGrid1;
  if (!HasVisibleRow(grid)) {
    ui::MsgBox(QStringLiteral("没发现可打印的内容！"), ui::vbInformation);
    return;
  }
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  preview.SetCaption(QStringLiteral("打印预览 - ") + windowTitle());
  preview.PageCount = 1;
  preview.RowCount = grid.Rows();
  preview.RowHeight = grid.RowHeight(1);
  preview.ColHeaderRows = 1;
  preview.ClearDim();
  preview.GridHeaderStr = windowTitle();
  long printed = 0;
  const int currentRow = std::max(grid.Row(), 1);
  for (int c : ShownColumns(grid)) {
    preview.DrawColHeader(grid.TextMatrix(0, c), float(grid.ColWidth(c)), 0);
    // The alignment of the column as its data cells carry it.
    const QSignalBlocker quiet(grid);
    grid.SetRow(currentRow);
    grid.SetCol(c);
    const long alignment = PrintAlignment(grid.CellAlignment());
    for (int r = 1; r < grid.Rows(); ++r) preview.DrawCell(grid.TextMatrix(r, c), r - 1, printed, alignment, 0);
    ++printed;
  }
  if (!preview.PrintSet()) return;
  if (printNow) preview.PrintDoc();
  else preview.Show();
}

void Frm出纳管理_数据录入::PageSetup() {
  printing::myprintset setup;
  setup.hwnd = long(winId());
  setup.setFlags(0x80004);
  print::Printer& printer = print::Printer::Current();
  const QString key = data::SqlText(windowTitle());
  const auto row = connection_->Execute(QStringLiteral("SELECT 横向,打印机,上,下,左,右,纸张,页宽,页高 From 页面设置 WHERE 所属窗体=") + key);
  if (row->Eof()) {
    connection_->Execute(QStringLiteral("INSERT INTO 页面设置(所属窗体) VALUES (%1)").arg(key));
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
  if (!setup.ShowPageSet()) return;
  connection_->Execute(QStringLiteral("UPDATE 页面设置 SET 纸张=%1,页高=%2,页宽=%3,打印机=%4,横向=%5,上=%6,下=%7,左=%8,右=%9 WHERE 所属窗体=")
                           .arg(QString::number(printer.PaperSize), QString::number(qRound(printer.Height())),
                                QString::number(qRound(printer.Width())), data::SqlText(printer.DeviceName),
                                QString::number(printer.Orientation - 1), QString::number(setup.TopMargin()),
                                QString::number(setup.BottomMargin()), QString::number(setup.LeftMargin()),
                                QString::number(setup.RightMargin())) +
                       key);
}

void Frm出纳管理_数据录入::ImportData() {
  HideEditors();
  dialogs::ImportTarget target{QStringLiteral("数据录入"), batch_->Records(), windowTitle(), MyAcc ? MyAcc() : QString(),
                               frame::MDIFrm::Instance().UserName()};
  dialogs::Frm公共_导入 wizard(target, this);
  wizard.fpSpread2->SetMaxRows(0);
  for (int c : ShownColumns(*MSHFlexGrid1)) {
    wizard.fpSpread2->SetMaxRows(wizard.fpSpread2->MaxRows() + 1);
    wizard.fpSpread2->SetText(1, wizard.fpSpread2->MaxRows(), MSHFlexGrid1->TextMatrix(0, c));
  }
  wizard.exec();
  if (wizard.ResultDlg) {
    DataChanged = true;
    ui::MsgBox(QStringLiteral("导入数据成功！"), ui::vbInformation);
  }
  LoadGrid();
}

void Frm出纳管理_数据录入::ExportExcel() {
  ui::FlexGrid& grid = *MSHFlexGrid1;
  ui::WorkbookSheet sheet;
  std::vector<int> widths;
  int k = 0;
  for (int c : ShownColumns(grid)) {
    widths.push_back(grid.ColWidth(c) / 126);
    sheet.SetText(0, k, grid.TextMatrix(0, c));
    for (int r = 1; r < grid.Rows(); ++r) sheet.SetText(r, k, grid.TextMatrix(r, c));
    ++k;
  }
  ui::CommonDialog dialog;
  dialog.FileName = windowTitle();
  dialog.DialogTitle = QStringLiteral("保存");
  dialog.Filter = QStringLiteral("Excel 97-2003 file (*.xls)|*.xls");
  dialog.DefaultExt = QStringLiteral("xls");
  dialog.Flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNNoChangeDir;
  if (!dialog.ShowSave() || dialog.FileName.isEmpty()) return;
  ui::WriteXlsWorkbook(dialog.FileName, sheet, widths);
  ui::MsgBox(QStringLiteral("导出\"%1\"成功！").arg(QDir::toNativeSeparators(dialog.FileName)), ui::vbInformation);
}

}  // namespace cashier
