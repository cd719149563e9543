#pragma once
// The stored-bill window's 票据汇总 command: the summary scheme dialog over the window, then the
// summary in a new window of its own.

#include <QString>
#include <vector>

namespace records {

class Frm票据打印_票据查询;

// "单票汇总" or "多票汇总" for a window mode or caption: the four replacements in their order.
QString SummaryCaption(const QString& caption);

// The IDs of every row of every selected block when the grid holds more than one block; none
// otherwise (the summary then covers every record).
std::vector<long> SelectedRecordIds(Frm票据打印_票据查询& window);

// Runs the command on the window; the new summary window, or nullptr when the dialog was cancelled.
Frm票据打印_票据查询* RunSummaryCommand(Frm票据打印_票据查询& window);

// Serves 票据汇总 through the stored-bill window's command opener, handing other captions on.
void RegisterSummaryCommand();

}  // namespace records
