#pragma once
// The export command of the grid windows: the save dialog (default name the window's caption),
// the sheet written as an Excel 97-2003 workbook, and the message that says how it went — the
// file written, or which file could not be written and why.

#include <QString>
#include <vector>

#include "platform/ui/workbook.h"

namespace dialogs {

// False when nothing was written (cancelled, no name, or a failed write, which is reported).
bool ExportWorkbook(const QString& caption, const ui::SheetRows& rows, const std::vector<int>& widths);

}  // namespace dialogs
