#pragma once
// The data-table window's command bars and the rights of its commands, widget-free: the three
// menus and the tool bar "系统" as the window builds them (items that only an editor may use are
// disabled in picker mode), the 29 captions that reach a command, and the right a caption tests
// before it runs (the structure, row, import and export procedures test their own).

#include <QString>
#include <optional>
#include <vector>

#include "records/record_commands.h"

namespace records {

// 文件(&F), 编辑(&E), 操作(&O) and the 21 buttons; `picker` is RowNoEdit.
CommandBarsPlan DataTableBars(bool picker);

// The captions in the order the dispatcher tests them.
const std::vector<QString>& DataTableCaptions();

// The word after "资料表_" of the right the dispatcher tests first, nullopt for none.
std::optional<QString> DataTableRight(const QString& caption);

// The commands that do nothing, silently, while no table is open.
bool NeedsOpenTable(const QString& caption);

}  // namespace records
