// Frm票据打印_票据查询: number registration, the status marks, their reversals and the table transfers.
#include <algorithm>

#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_texts.h"
#include "platform/ui/spread_grid.h"
#include "records/record_caption.h"
#include "records/stored_bill_window.h"
#include "records/status_marks.h"
#include "records/stored_bill_fields.h"

namespace records {

bool Frm票据打印_票据查询::ManagementCommand(const QString& caption) {
  if (const std::optional<StatusCommand> status = StatusCommandOf(caption)) {
    // Only the ledger has the mark columns; an empty grid has nothing to mark.
    if (Mode() != k票据管理 || !records_ || records_->RecordCount() == 0) return true;
    // Every row of the selected blocks, or the active row when none is selected.
    std::vector<int> rows;
    for (int i = 0; i < grid_->SelectionCount(); ++i) {
      const ui::SpreadGrid::Block block = grid_->Selection(i);
      for (int r = std::max(block.row, 1); r <= std::min(block.row2, grid_->MaxRows()); ++r) rows.push_back(r);
    }
    if (rows.empty() && grid_->ActiveRow() > 0) rows.push_back(grid_->ActiveRow());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::pair<int, int>> shown;  // grid column, field of the four marks
    for (int c = 1; c <= grid_->MaxCols(); ++c)
      if (const int field = grid_->BoundField(c); field >= 0 && StatusCommandOf(records_->Fields().Item(field).Name()))
        shown.emplace_back(c, field);
    // A row whose bill cannot take the mark now (a voided bill cannot be issued) keeps its marks
    // and is named afterwards.
    QStringList refused;
    bool marked = false;
    const int number = records_->Fields().IndexOf(QStringLiteral("票据号码"));
    for (int row : rows) {
      MoveToRow(row);
      if (!StatusAllowed(*status, CurrentMark(*records_))) {
        const QString text = number >= 0 ? ui::RecordCellText(records_->Fields().Item(number).Value()) : QString();
        refused << (text.isEmpty() ? QStringLiteral("第%1行").arg(row) : text);
        continue;
      }
      ApplyStatus(*records_, *status);
      marked = true;
      for (const auto& [col, field] : shown) grid_->SetText(col, row, ui::RecordCellText(records_->Fields().Item(field).Value()));
    }
    if (!rows.empty()) grid_->RefreshRows(rows.front(), rows.back());
    ColorRows();
    if (marked) dataEdited_ = true;
    if (!refused.isEmpty())
      ui::MsgBox(QStringLiteral("以下票据的当前状态不能“%1”，已保持原状：%2").arg(caption, refused.join(QStringLiteral("、"))),
                 ui::vbExclamation);
    return true;
  }
  if (caption == QStringLiteral("号码登记")) {
    // The registration dialog is handed its template in its caption, never through the frame's
    // LoadCaption, which another window may have changed since this one was opened.
    const auto& open = library::Openers().billRegistration;
    if (!open) Unavailable(caption);
    else if (open(QStringLiteral("票据登记 - ") + TemplateName())) {
      grid_->hide();
      AddTable();
      grid_->show();
    }
    return true;
  }
  const std::optional<QString> target = TransferTarget(caption, TemplateName());
  if (!target) return false;
  if (!SaveFirst(caption) || !records_) return true;
  // The rows go over as they are stored: an amount past the fen or one its boxes cannot show whole
  // (stored by an earlier version) is refused as writing it would be, and nothing is copied.
  if (const std::optional<QString> refusal =
          StoredAmountRefusal(*Account().Execute(QStringLiteral("SELECT * FROM (%1)").arg(records_->Source())), fieldColumns_)) {
    ui::MsgBox(*refusal, ui::vbExclamation);
    return true;
  }
  QStringList fields;
  for (int f = 0; f < records_->Fields().Count(); ++f) fields << records_->Fields().Item(f).Name();
  QString numberRefusal;
  std::optional<long> copied;
  try {
    copied = TransferRows(Account(), fields, records_->Source(), *target, &numberRefusal);
  } catch (const data::DataError& error) {  // nothing was copied (a failed COMMIT copies no row)
    ui::MsgBox(caption + QStringLiteral("失败：") + error.description(), ui::vbExclamation);
    return true;
  }
  if (!numberRefusal.isEmpty()) {
    ui::MsgBox(numberRefusal, ui::vbExclamation);
    return true;
  }
  if (!copied) {
    ui::MsgBox(QStringLiteral("两个表没有相同的列，不能转入！"), ui::vbExclamation);
    return true;
  }
  ui::MsgBox(caption + QStringLiteral("成功！"), ui::vbInformation);
  return true;
}

}  // namespace records
