#pragma once
// The export command of the grid windows: the save dialog (default name the window's caption),
// the sheet written as an Excel 97-2003 workbook, and the message that says how it went — the
// file written, or which file could not be written and why.

#include <QString>
#include <optional>
#include <vector>

#include "platform/ui/workbook.h"

namespace dialogs {

// Why a file name cannot take the workbook written (a name of the newer .xlsx formats); nullopt
// when it can.
std::optional<QString> ExportNameRefusal(const QString& path);

// A refused name is said and the save dialog comes back. False when nothing was written
// (cancelled, no name, or a failed write, which is reported).
bool ExportWorkbook(const QString& caption, const ui::SheetRows& rows, const std::vector<int>& widths);

}  // namespace dialogs
