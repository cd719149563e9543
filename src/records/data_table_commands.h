#pragma once
// The data-table window's command bars, widget-free: the three menus and the tool bar "系统" as the
// window builds them (items that only an editor may use are disabled in picker mode) and the 29
// captions that reach a command. The rights of the commands are in frame::RightCommandTable.

#include <QString>
#include <vector>

#include "records/record_commands.h"

namespace records {

// 文件(&F), 编辑(&E), 操作(&O) and the 21 buttons; `picker` is RowNoEdit.
CommandBarsPlan DataTableBars(bool picker);

// The captions in the order the dispatcher tests them.
const std::vector<QString>& DataTableCaptions();

// The commands that do nothing, silently, while no table is open.
bool NeedsOpenTable(const QString& caption);

}  // namespace records
