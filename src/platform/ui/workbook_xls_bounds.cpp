// How many cells an .xls file makes its reader hold, counted from the workbook stream's records
// before freexl sees the file: freexl sets aside a cell for every row and column a sheet's
// DIMENSION record declares (16 bytes each, all touched), however few cells the sheet holds, so
// that a sheet declaring 65,536 rows by 256 columns takes some 270 MB at once.

#include <QFileInfo>
#include <algorithm>
#include <cstdint>

#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

using xls::kBof;
constexpr uint16_t kDimension = 0x0200;
constexpr uint16_t kMulRk = 0x00BD;
constexpr uint16_t kMulBlank = 0x00BE;

bool IsSingleCell(uint16_t type) {
  switch (type) {
    case 0x0006:  // FORMULA
    case 0x00D6:  // RSTRING
    case 0x00FD:  // LABELSST
    case 0x0201:  // BLANK
    case 0x0203:  // NUMBER
    case 0x0204:  // LABEL
    case 0x0205:  // BOOLERR
    case 0x027E:  // RK
      return true;
    default:
      return false;
  }
}

// One substream (the globals, a sheet, a chart): the cells its DIMENSION records declare, and
// the reach of the cells it holds, which stands for the dimension where none is declared.
struct Substream {
  uint64_t declared = 0;
  uint32_t lastRow = 0, lastCol = 0;
  bool hasCells = false;
  uint64_t Reserved() const {
    return std::max<uint64_t>(declared, hasCells ? uint64_t(lastRow + 1) * (lastCol + 1) : 0);
  }
};

bool IsCounted(uint16_t type) {
  return type == kBof || type == kDimension || type == kMulRk || type == kMulBlank || IsSingleCell(type);
}

}  // namespace

XlsCellCounts CountXlsCells(const xls::WorkbookStream& workbook) {
  XlsCellCounts counts;
  if (!workbook.Rewound()) return counts;

  bool biff8 = true;
  bool first = true;
  Substream current;
  xls::RecordReader records(workbook.Stream());
  while (const std::optional<xls::Record> record = records.Next(IsCounted)) {
    const uint16_t type = record->type, length = record->length;
    if (!IsCounted(type)) continue;
    const xls::Record& r = *record;
    if (type == kBof) {
      if (first && length >= 2) biff8 = r.U16(0) == 0x0600;
      first = false;
      counts.reserved += current.Reserved();
      current = {};
    } else if (type == kDimension) {
      // freexl takes the row and column after the last used ones as the counts.
      if (biff8 && length >= 12)
        current.declared += uint64_t(r.U32(4)) * r.U16(10);
      else if (!biff8 && length >= 8)
        current.declared += uint64_t(r.U16(2)) * r.U16(6);
    } else if (length >= 4) {
      const uint32_t row = r.U16(0);
      uint32_t col = r.U16(2);
      uint32_t cells = 1;
      if (type == kMulRk || type == kMulBlank) {
        if (length < 6) continue;
        const uint32_t last = r.U16(length - 2);
        if (last < col) continue;
        cells = last - col + 1;
        col = last;
      }
      counts.present += cells;
      current.hasCells = true;
      current.lastRow = std::max(current.lastRow, row);
      current.lastCol = std::max(current.lastCol, col);
    }
  }
  counts.reserved += current.Reserved();
  return counts;
}

void RequireXlsWithinBounds(const QString& path, const xls::WorkbookStream& workbook) {
  const XlsCellCounts counts = CountXlsCells(workbook);
  const QString name = QFileInfo(path).fileName();
  if (counts.reserved > kXlsMaxReservedCells)
    throw WorkbookError(QStringLiteral("文件“%1”的工作表声明了 %2 个单元格，超过了可以读取的 %3 个。")
                            .arg(name, QString::number(counts.reserved), QString::number(kXlsMaxReservedCells)));
  if (counts.present > kXlsMaxPresentCells)
    throw WorkbookError(QStringLiteral("文件“%1”含有 %2 个单元格，超过了可以读取的 %3 个。")
                            .arg(name, QString::number(counts.present), QString::number(kXlsMaxPresentCells)));
}

}  // namespace ui
