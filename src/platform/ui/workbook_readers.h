#pragma once
// The readers behind ReadWorkbook, one per file format, each throwing WorkbookError; and what the
// writers share.

#include <cstdint>
#include <optional>

#include "platform/ui/workbook.h"

namespace ui {

Workbook ReadXls(const QString& path);

// The cells an .xls file makes freexl hold: `reserved`, the rows by columns its sheets declare
// (freexl sets aside and clears a cell for each, 16 bytes, however few the sheet holds), and
// `present`, those its records hold. Nothing is counted in a file that is no compound file with
// a workbook stream: freexl refuses it.
struct XlsCellCounts {
  uint64_t reserved = 0;
  uint64_t present = 0;
};
XlsCellCounts CountXlsCells(const QString& path);
// The most a workbook may bring of each: 64 MB of freexl's cells (65,536 rows by 64 columns),
// and the cells of 65,536 rows by 32 columns.
constexpr uint64_t kXlsMaxReservedCells = 4194304;
constexpr uint64_t kXlsMaxPresentCells = 2097152;
// Throws WorkbookError, naming the file, for one that brings more.
void RequireXlsWithinBounds(const QString& path);
Workbook ReadXlsx(const QString& path);

// The number a text stands for when CStr writes that number back the same way: the writers
// store such a text as a number, and a reader gives back the very same text.
std::optional<double> ExactNumber(const QString& text);

}  // namespace ui
