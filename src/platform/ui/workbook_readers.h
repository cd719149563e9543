#pragma once
// The readers behind ReadWorkbook, one per file format; each throws WorkbookError.

#include "platform/ui/workbook.h"

namespace ui {

Workbook ReadXls(const QString& path);
Workbook ReadXlsx(const QString& path);

}  // namespace ui
