// Frm票据打印_票据查询: the commands that lead out of the grid — the grid report (打印, 预览) and
// its page set-up (页面), spreadsheet import (导入) and export (导出), and continuous
// overprinting of the rows (连续套打).
#include <stdexcept>

#include "dialogs/import_dialog.h"
#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/data/recordset.h"
#include "platform/script/script_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "printing/myprintset.h"
#include "records/grid_output.h"
#include "records/record_commands.h"
#include "records/row_formula.h"
#include "records/stored_bill_fields.h"
#include "records/stored_bill_window.h"

namespace records {

bool Frm票据打印_票据查询::OutputCommand(const QString& caption) {
  if (caption == QStringLiteral("打印")) DrawGrid(-1);
  else if (caption == QStringLiteral("预览")) DrawGrid(0);
  else if (caption == QStringLiteral("页面")) PageSetup();
  else if (caption == QStringLiteral("导入")) ImportData();
  else if (caption == QStringLiteral("导出")) ExportExcel();
  else if (caption == QStringLiteral("连续套打")) ContinuousPrint();
  else return false;
  return true;
}

void Frm票据打印_票据查询::DrawGrid(int NowPrint) {
  if (!records_ || grid_->MaxRows() == 0) {
    ui::MsgBox(QStringLiteral("没发现可打印的内容！"), ui::vbInformation);
    return;
  }
  // A 表格 column prints its line items, as bill entry prints them, not the symbol the list shows.
  printing::PrintGridReport(GridReportOf(*grid_, windowTitle(), GridSymbolColumns()), NowPrint == -1);
}

QHash<int, QString> Frm票据打印_票据查询::GridSymbolColumns() const {
  QHash<int, QString> grids;
  for (size_t c = 0; c < layout_.columns.size(); ++c) {
    const std::optional<ColumnCellType>& type = layout_.columns[c].type;
    if (type && type->kind == ColumnCellType::Picture && type->picture == ColumnCellType::GridSymbol)
      grids.insert(int(c) + 1, layout_.columns[c].colStyle);
  }
  return grids;
}

void Frm票据打印_票据查询::PageSetup() {
  printing::myprintset dialog;
  dialog.hwnd = long(winId());
  printing::AskPageSetup(Account(), windowTitle(), dialog);
}

void Frm票据打印_票据查询::ExportExcel() {
  // Amounts that print in words are texts to a spreadsheet, however the grid shows them; a 表格
  // column, shown as the grid symbol, goes out as the line items it stores.
  QSet<int> inWords;
  for (size_t c = 0; c < layout_.columns.size(); ++c) {
    const std::optional<ColumnCellType>& type = layout_.columns[c].type;
    if (type && type->inWords) inWords.insert(int(c) + 1);
  }
  const QHash<int, QString> grids = GridSymbolColumns();
  ExportGrid(*grid_, windowTitle(), inWords, QSet<int>(grids.keyBegin(), grids.keyEnd()));
}

void Frm票据打印_票据查询::ImportData() {
  if (!records_) return;
  bool besidesId = false;
  for (int f = 0; f < records_->Fields().Count(); ++f)
    if (records_->Fields().Item(f).Name() != QStringLiteral("ID")) besidesId = true;
  if (!besidesId) return;
  // The wizard adds its rows to the recordset itself, so the grid lets go of it meanwhile; a
  // cancelled or failed import leaves the recordset and DataEdited as they were (the wizard
  // takes back what it added), and the grid is bound again in every case.
  const auto rebuild = [this] {
    grid_->hide();
    LoadGrid();
    grid_->show();
  };
  // A formula that may not run imports nothing: the rows would carry amounts without their words.
  if (!layout_.formulaText.isEmpty() && !FormulaAllowed()) {
    ui::MsgBox(QStringLiteral("模板公式没有运行，数据没有导入。\n%1").arg(formulaTrust_.UntrustedText(TemplateName())), ui::vbExclamation);
    return;
  }
  grid_->SetDataSource(nullptr);
  try {
    // Each imported text is read as its column reads typed text, and the formula fills its own
    // columns (they are not offered), row by row, as a typed bill is filled in.
    dialogs::ImportTarget target{QStringLiteral("票据查询"), records_, {}, {}, {}};
    // 覆盖导入 deletes the stored rows: the window's delete right, as 删除行 tests it.
    target.mayDelete = [this] {
      const std::optional<QString> right = CommandRight(QStringLiteral("删除行"), Mode());
      return !right || !CheckLimit(*right);
    };
    target.mayImport = [this] { return !frame::CommandRefused(Account(), Mode(), QStringLiteral("导入")); };
    target.cellRefusal = [this](int field, const QString& text) -> std::optional<QString> {
      for (const FieldColumn& column : fieldColumns_)
        if (column.field == field) return FieldRefusal(column, text);
      return std::nullopt;
    };
    // A row the formula fails on undoes the whole import, saying why.
    target.finishRow = Formula();
    dialogs::Frm公共_导入 wizard(target, this);
    wizard.fpSpread2->SetMaxRows(0);
    for (int c = 1; c <= grid_->MaxCols(); ++c) {
      if (grid_->ColHidden(c) || size_t(c) > layout_.columns.size() || layout_.columns[size_t(c - 1)].locked) continue;
      wizard.fpSpread2->SetMaxRows(wizard.fpSpread2->MaxRows() + 1);
      wizard.fpSpread2->SetText(1, wizard.fpSpread2->MaxRows(), HeaderText(c));
    }
    wizard.exec();
    if (wizard.ResultDlg) {
      dataEdited_ = true;
      // The report may have scrolled past its refusals: the last word says how many rows were left out.
      if (wizard.Skipped > 0)
        ui::MsgBox(QStringLiteral("导入完成：共导入%1行，跳过%2行，跳过的原因见导入报告。").arg(wizard.Imported).arg(wizard.Skipped),
                   ui::vbExclamation);
      else
        ui::MsgBox(QStringLiteral("导入数据成功！"), ui::vbInformation);
    }
  } catch (...) {
    rebuild();
    throw;
  }
  rebuild();
}

void Frm票据打印_票据查询::ContinuousPrint() {
  if (!records_ || grid_->MaxRows() == 0) return;  // nothing to print, silently
  if (!SaveFirst(QStringLiteral("连续套打"))) return;
  // A page shows what its row stores: a row holding an amount its boxes cannot show whole (stored
  // by an earlier version or another program) would print them empty, so nothing is printed until
  // it is mended; the message names its row and column, as writing it would.
  if (const std::optional<QString> refusal = StoredAmountRefusal(*records_, fieldColumns_)) {
    ui::MsgBox(*refusal, ui::vbExclamation);
    return;
  }
  if (library::Openers().storedBillCommand) library::Openers().storedBillCommand(QStringLiteral("连续套打"), this);
  else Unavailable(QStringLiteral("连续套打"));
}

}  // namespace records
