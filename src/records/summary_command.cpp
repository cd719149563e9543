#include "records/summary_command.h"

#include "frame/mdi_frame.h"
#include "library/window_openers.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "records/record_caption.h"
#include "records/stored_bill_window.h"
#include "records/summary_dialog.h"
#include "records/summary_sql.h"

namespace records {

QString SummaryCaption(const QString& caption) {
  QString text = caption;
  text.replace(k票据查询, k单票汇总).replace(k多票联查, k多票汇总).replace(k批量套打, k单票汇总).replace(k票据管理, k单票汇总);
  return text;
}

std::vector<long> SelectedRecordIds(Frm票据打印_票据查询& window) {
  std::vector<long> ids;
  const ui::SpreadGrid* grid = window.fpSpread1();
  const auto records = window.Records();
  // A lookup's rows come from several templates and carry no ID to pick them by.
  if (!records || grid->SelectionCount() < 2 || records->Fields().IndexOf(QStringLiteral("ID")) < 0) return ids;
  const auto clone = records->Clone();
  for (int i = 0; i < grid->SelectionCount(); ++i) {
    const ui::SpreadGrid::Block block = grid->Selection(i);
    // Every row of the block: a block of several rows stands for all of its records.
    for (int row = std::max(block.row, 1); row <= block.row2 && row <= records->RecordCount(); ++row) {
      clone->MoveFirst();
      clone->Move(row - 1);
      const long id = clone->Fields().Item(QStringLiteral("ID")).Value().toLong();
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  return ids;
}

Frm票据打印_票据查询* RunSummaryCommand(Frm票据打印_票据查询& window) {
  const auto records = window.Records();
  const QString source = records ? records->Source() : QString();
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  // The dialog keys its schemes by this window's own caption: the frame's LoadCaption may name
  // whatever window was opened last.
  Frm票据打印_票据汇总 dialog(window, SummaryCaption(ModeWord(window.Caption())), window.Caption(), &window);
  dialog.ItemSel = SelectedIdsCondition(SelectedRecordIds(window), source);
  if (records && window.fpSpread1()->SelectionCount() > 1 && records->Fields().IndexOf(QStringLiteral("ID")) < 0)
    ui::MsgBox(QStringLiteral("联查结果的行不能单独汇总，将汇总全部记录。"), ui::vbInformation);
  dialog.exec();
  if (!dialog.DialogResult) return nullptr;
  frame.LoadCaption = SummaryCaption(window.Caption());
  // The window summarised keeps its own statement: a lookup shows its rows again when it comes back.
  const SummaryResult& result = dialog.Result;
  return NewStoredBillWindow(frame.LoadCaption, [&](Frm票据打印_票据查询& summary) {
    summary.MySum = result.MySum;
    summary.MyGroup = result.MyGroup;
    summary.MostFiledset = result.MostFiledset.value_or(window.MostFiledset);
    summary.SummarisedColumns = window.Layout().columns;
  });
}

void RegisterSummaryCommand() {
  auto& command = library::Openers().storedBillCommand;
  command = [previous = command](const QString& caption, QWidget* window) {
    auto* records = dynamic_cast<Frm票据打印_票据查询*>(window);
    if (caption != QStringLiteral("票据汇总") || !records) {
      if (previous) previous(caption, window);
      else ui::MsgBox(QStringLiteral("“%1”暂不可用。").arg(caption), ui::vbExclamation);
      return;
    }
    RunSummaryCommand(*records);
  };
}

}  // namespace records
