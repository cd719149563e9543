// Frm票据打印_资料表: adding and deleting rows, import, export and the grid report.
#include <QTabBar>
#include <algorithm>

#include "dialogs/import_dialog.h"
#include "frame/key_stroke.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "printing/grid_report.h"
#include "records/data_table_store.h"
#include "records/data_table_window.h"
#include "records/grid_output.h"

namespace records {

void Frm票据打印_资料表::AddRow() {
  if (NoTable() || !records_) return;
  // One column means the table has only its ID, and there would be no field 1 to assign below.
  if (grid_->MaxCols() <= 1) {
    ui::MsgBox(QStringLiteral("请先建立列！"), ui::vbInformation);
    return;
  }
  frame::SendKeyStroke(9, false);
  grid_->hide();
  records_->AddNew();
  // The first user column is assigned Null so that the row has a written field before Update; the
  // ID is left to the autonumber.
  records_->Fields().Item(1).SetValue(automation::Variant::Null());
  records_->Update();
  grid_->Rebind();
  SetupColumns();
  grid_->show();
  dataEdited_ = true;
}

void Frm票据打印_资料表::DeleteRows() {
  if (NoTable() || !records_) return;
  // Every row of every selected block, each once, from the bottom up so the rows above keep
  // their numbers.
  std::vector<int> rows;
  for (int i = 0; i < grid_->SelectionCount(); ++i) {
    const ui::SpreadGrid::Block block = grid_->Selection(i);
    for (int r = std::max(block.row, 1); r <= std::min(block.row2, grid_->MaxRows()); ++r) rows.push_back(r);
  }
  if (rows.empty()) return;
  // Sorting has to come before unique, which drops only neighbouring repeats. Blocks 2 to 4 and 3
  // to 5 give 5, 4, 4, 3, 3, 2 and then 5, 4, 3, 2.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows) grid_->DeleteBoundRow(row);
  dataEdited_ = true;
}

void Frm票据打印_资料表::ImportData() {
  if (NoTable() || !records_ || records_->Fields().Count() <= 1) return;
  // The wizard works on the same recordset, so the grid is detached until Bind, which also runs
  // when the wizard is cancelled.
  grid_->SetDataSource(nullptr);
  dialogs::ImportTarget target{QStringLiteral("资料表"), records_, {}, {}, {}};
  // The two permissions are passed as callbacks and asked when the wizard needs them. They capture
  // this window, which outlives the local wizard.
  target.mayDelete = [this] { return !CommandRefused(QStringLiteral("覆盖导入")); };
  target.mayImport = [this] { return !CommandRefused(QStringLiteral("导入")); };
  dialogs::Frm公共_导入 wizard(target, this);
  wizard.fpSpread2->SetMaxRows(0);
  for (const DataTableColumn& column : ReadTableColumns(Account(), Table())) {
    // A column is offered only if the catalogue shows it and the open recordset really has it; the
    // ID row is created with 显示 0 and so stays out.
    if (!column.shown || records_->Fields().IndexOf(column.name) < 0) continue;
    wizard.fpSpread2->SetMaxRows(wizard.fpSpread2->MaxRows() + 1);
    wizard.fpSpread2->SetText(1, wizard.fpSpread2->MaxRows(), column.name);
  }
  wizard.exec();
  if (wizard.ResultDlg) dataEdited_ = true;
  grid_->hide();
  Bind();
  grid_->show();
}

void Frm票据打印_资料表::ExportExcel() {
  if (NoTable()) return;
  ExportGrid(*grid_, windowTitle() + QStringLiteral(" - ") + Table());
}

void Frm票据打印_资料表::DrawGrid(bool printNow) {
  if (!records_ || grid_->MaxRows() == 0) {
    ui::MsgBox(QStringLiteral("没发现可打印的内容！"), ui::vbInformation);
    return;
  }
  // Columns 2 on (the hidden ID left out), hidden user columns too; the caption keys the page set-up.
  printing::PrintGridReport(GridReportOf(*grid_, windowTitle() + QStringLiteral(" - ") + Table()), printNow);
}

}  // namespace records
