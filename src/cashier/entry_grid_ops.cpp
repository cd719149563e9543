// The journal entry window's grid-wide operations: print and preview, page set-up, import from
// a spreadsheet and export to an Excel 97-2003 workbook.

#include <QDir>
#include <QSignalBlocker>

#include "cashier/entry_window.h"
#include "cashier/grid_printing.h"
#include "cashier/voucher_rows.h"
#include "dialogs/import_dialog.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/workbook.h"

namespace cashier {

namespace {

// The grid's columns that are shown, in grid order (column 0, the ID, never is).
std::vector<int> ShownColumns(const ui::FlexGrid& grid) {
  std::vector<int> shown;
  for (int c = 1; c < grid.Cols(); ++c)
    if (grid.ColWidth(c) > 0) shown.push_back(c);
  return shown;
}

// How an entry column goes out to a spreadsheet: the amounts, the date and the numbers by their
// column-set types, the rest as text.
ui::SheetColumn ExportColumnOfField(int field) {
  switch (field) {
    case k借方金额:
    case k贷方金额: return ExportColumnOf(QStringLiteral("实数"));
    case k日期: return ExportColumnOf(QStringLiteral("日期"));
    case k序号:
    case k凭证号: return ExportColumnOf(QStringLiteral("整数"));
    default: return {};
  }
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
  const int rows = HasVisibleRow(grid) ? grid.Rows() - 1 : 0;
  std::vector<GridReportColumn> columns;
  const int currentRow = std::max(grid.Row(), 1);
  // The alignments are read cell by cell; the current cell, and the editor over it, stay put.
  const int row = grid.Row(), col = grid.Col();
  for (int c : ShownColumns(grid)) {
    GridReportColumn column{grid.TextMatrix(0, c), double(grid.ColWidth(c))};
    // The alignment of the column as its data cells carry it.
    if (rows > 0) {
      const QSignalBlocker quiet(grid);
      grid.SetRow(currentRow);
      grid.SetCol(c);
      column.alignment = PrintAlignment(grid.CellAlignment());
    }
    for (int r = 1; r <= rows; ++r) column.cells << grid.TextMatrix(r, c);
    columns.push_back(std::move(column));
  }
  if (row >= 0 && col >= 0) {
    const QSignalBlocker quiet(grid);
    grid.SetRow(row);
    grid.SetCol(col);
  }
  PrintGridReport(windowTitle(), rows, grid.RowHeight(1), columns, printNow);
}

void Frm出纳管理_数据录入::PageSetup() { RunPageSetup(*connection_, windowTitle(), this); }

void Frm出纳管理_数据录入::ImportData() {
  HideEditors();
  dialogs::ImportTarget target{QStringLiteral("数据录入"), batch_->Records(), windowTitle(), MyAcc ? MyAcc() : QString(),
                               frame::MDIFrm::Instance().UserName()};
  target.mayImport = [this] { return !frame::CommandRefused(*connection_, windowTitle(), QStringLiteral("导入")); };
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
  std::vector<ui::SheetColumn> columns;
  int k = 0;
  for (int c : ShownColumns(grid)) {
    widths.push_back(grid.ColWidth(c) / 126);
    columns.push_back(ExportColumnOfField(c));
    sheet.SetText(0, k, grid.TextMatrix(0, c));
    for (int r = 1; r < grid.Rows(); ++r) sheet.SetText(r, k, grid.TextMatrix(r, c));
    ++k;
  }
  ExportGridWorkbook(windowTitle(), sheet, widths, std::move(columns));
}

}  // namespace cashier
