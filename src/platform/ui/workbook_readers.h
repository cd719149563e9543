#pragma once
// The readers behind ReadWorkbook, one per file format, each throwing WorkbookError; and what the
// writers share.

#include <optional>

#include "platform/ui/workbook.h"

namespace ui {

Workbook ReadXls(const QString& path);
Workbook ReadXlsx(const QString& path);

// The number a text stands for when CStr writes that number back the same way: the writers
// store such a text as a number, and a reader gives back the very same text.
std::optional<double> ExactNumber(const QString& text);

}  // namespace ui
