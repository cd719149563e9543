// How many cells an .xls file makes its reader hold, counted from the workbook stream's records
// before freexl sees the file: freexl sets aside a cell for every row and column a sheet's
// DIMENSION record declares (16 bytes each, all touched), however few cells the sheet holds, so
// that a sheet declaring 65,536 rows by 256 columns takes some 270 MB at once.

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstdint>

#include "platform/ui/workbook_readers.h"

namespace ui {

namespace {

// Drops a reference of a GObject when it goes out of scope.
template <class T>
struct Owned {
  T* object = nullptr;
  ~Owned() {
    if (object) g_object_unref(object);
  }
};

constexpr uint16_t kBof = 0x0809;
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

// The workbook stream of a compound file ("Workbook" in BIFF8, "Book" in BIFF5), or nullptr.
GsfInput* WorkbookStream(GsfInfile* compound) {
  for (int i = 0; i < gsf_infile_num_children(compound); ++i) {
    const QString name = QString::fromUtf8(gsf_infile_name_by_index(compound, i));
    if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)
      return gsf_infile_child_by_index(compound, i);
  }
  return nullptr;
}

}  // namespace

XlsCellCounts CountXlsCells(const QString& path) {
  XlsCellCounts counts;
  Owned<GsfInput> file{gsf_input_stdio_new(QFile::encodeName(path).constData(), nullptr)};
  if (!file.object) return counts;
  Owned<GsfInfile> compound{gsf_infile_msole_new(file.object, nullptr)};
  if (!compound.object) return counts;
  Owned<GsfInput> stream{WorkbookStream(compound.object)};
  if (!stream.object) return counts;

  bool biff8 = true;
  bool first = true;
  Substream current;
  for (;;) {
    const guint8* header = gsf_input_read(stream.object, 4, nullptr);
    if (!header) break;
    const uint16_t type = qFromLittleEndian<uint16_t>(header);
    const uint16_t length = qFromLittleEndian<uint16_t>(header + 2);
    const bool wanted = type == kBof || type == kDimension || type == kMulRk || type == kMulBlank || IsSingleCell(type);
    if (!wanted) {
      if (gsf_input_seek(stream.object, length, G_SEEK_CUR)) break;
      continue;
    }
    const guint8* body = length ? gsf_input_read(stream.object, length, nullptr) : header;
    if (!body) break;
    if (type == kBof) {
      if (first && length >= 2) biff8 = qFromLittleEndian<uint16_t>(body) == 0x0600;
      first = false;
      counts.reserved += current.Reserved();
      current = {};
    } else if (type == kDimension) {
      // freexl takes the row and column after the last used ones as the counts.
      if (biff8 && length >= 12)
        current.declared += uint64_t(qFromLittleEndian<uint32_t>(body + 4)) * qFromLittleEndian<uint16_t>(body + 10);
      else if (!biff8 && length >= 8)
        current.declared += uint64_t(qFromLittleEndian<uint16_t>(body + 2)) * qFromLittleEndian<uint16_t>(body + 6);
    } else if (length >= 4) {
      const uint32_t row = qFromLittleEndian<uint16_t>(body);
      uint32_t col = qFromLittleEndian<uint16_t>(body + 2);
      uint32_t cells = 1;
      if (type == kMulRk || type == kMulBlank) {
        if (length < 6) continue;
        const uint32_t last = qFromLittleEndian<uint16_t>(body + length - 2);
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

void RequireXlsWithinBounds(const QString& path) {
  const XlsCellCounts counts = CountXlsCells(path);
  const QString name = QFileInfo(path).fileName();
  if (counts.reserved > kXlsMaxReservedCells)
    throw WorkbookError(QStringLiteral("文件“%1”的工作表声明了 %2 个单元格，超过了可以读取的 %3 个。")
                            .arg(name)
                            .arg(counts.reserved)
                            .arg(kXlsMaxReservedCells));
  if (counts.present > kXlsMaxPresentCells)
    throw WorkbookError(QStringLiteral("文件“%1”含有 %2 个单元格，超过了可以读取的 %3 个。")
                            .arg(name)
                            .arg(counts.present)
                            .arg(kXlsMaxPresentCells));
}

}  // namespace ui
