// Excel 97-2003 workbooks through freexl, which also tells date-formatted cells from numbers; the
// dates themselves are written from the cells' numbers, read apart, and formula cells (which
// freexl leaves empty) and Boolean and error cells (which it reads as numbers) from their
// records, read apart too. freexl reads a copy written from the checked workbook stream.

#include <freexl.h>

#include <QFile>
#include <QFileInfo>
#include <unordered_set>

#include "platform/automation/conversions.h"
#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_copy.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

// freexl's handle of the file at `path`; `fileName` names the file in messages (freexl may read a
// copy of it).
class XlsHandle {
 public:
  XlsHandle(const QString& path, QString fileName) : fileName_(std::move(fileName)) {
    const int rc = freexl_open(QFile::encodeName(path).constData(), &handle_);
    if (rc != FREEXL_OK || !handle_) {
      handle_ = nullptr;
      if (rc == FREEXL_INSUFFICIENT_MEMORY)
        throw WorkbookError(QStringLiteral("内存不足，无法读取文件“%1”。").arg(fileName_));
      ThrowDamaged(fileName_);
    }
  }
  ~XlsHandle() {
    if (handle_) freexl_close(handle_);
  }
  XlsHandle(const XlsHandle&) = delete;
  XlsHandle& operator=(const XlsHandle&) = delete;

  unsigned Info(unsigned short what) const {
    unsigned value = 0;
    Check(freexl_get_info(handle_, what, &value));
    return value;
  }
  void Check(int rc) const {
    if (rc != FREEXL_OK) ThrowDamaged(fileName_);
  }
  const void* get() const { return handle_; }

 private:
  QString fileName_;
  const void* handle_ = nullptr;
};

// A password-protected .xls keeps its record headers readable: its workbook stream opens with a
// BOF record followed at once by FILEPASS. freexl flags such a file only while the records after
// FILEPASS still parse; an encrypted file often makes it give up without a word.
bool HasFilePass(const xls::WorkbookStream& workbook) {
  GsfInput* const stream = workbook.Rewound();
  if (!stream) return false;
  xls::RecordReader records(stream);
  const std::optional<xls::Record> first = records.Next([](uint16_t) { return false; });
  if (!first || first->type != xls::kBof) return false;
  const std::optional<xls::Record> second = records.Next([](uint16_t) { return false; });
  return second && second->type == 0x002F;
}

// A cell's text; `number` is what its record holds (when freexl read a copy whose numbers are 0,
// only there): a date- or time-formatted cell reads from it as the .xlsx reader shows it.
QString CellText(const FreeXL_CellValue& cell, std::optional<double> number, bool date1904) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      if (number) return automation::NumberToString(*number);
      return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return automation::NumberToString(number.value_or(cell.value.double_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
      if (number) return SerialDateText(*number, date1904);
      return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_TIME:
      if (number) return SerialTimeText(*number);
      return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      return QString::fromUtf8(cell.value.text_value);
    default:
      return {};
  }
}

// What the looks taken at the workbook stream before freexl found: the copy freexl reads, the
// numbers of the number cells, and the cells whose texts are read apart (which hold a
// placeholder, nothing or a wrong value in freexl's reading).
struct XlsAsides {
  std::unique_ptr<QTemporaryFile> copy;
  XlsCellNumbers numbers;
  std::vector<XlsCellText> cells;
};

uint64_t CellKey(int sheet, int row, int col) {
  return uint64_t(uint16_t(sheet)) << 48 | uint64_t(uint32_t(row)) << 16 | uint16_t(col);
}

// The stream is read once for all the looks, and let go before freexl reads the copy made of it.
XlsAsides LookAside(const QString& path) {
  XlsAsides found;
  const xls::WorkbookStream workbook(path);
  const QString name = workbook.FileName();
  if (!workbook.Stream()) {
    if (workbook.CompoundFile() && !workbook.Unreadable()) ThrowNotWorkbook(name);
    ThrowDamaged(name);
  }
  if (HasFilePass(workbook)) ThrowProtected(name);
  RequireXlsWithinBounds(path, workbook);
  RequireXlsRecordsWhole(workbook);
  RequireXlsStringsWhole(workbook);
  XlsLongTexts longTexts = FindXlsLongTexts(workbook);
  if (longTexts.copy)
    found.numbers = FindXlsCellNumbers(xls::WorkbookStream(longTexts.copy->fileName(), name));
  else found.numbers = FindXlsCellNumbers(workbook);
  found.cells = std::move(longTexts.cells);
  for (XlsCellText& cell : FindXlsResultCells(workbook, found.numbers.date1904)) found.cells.push_back(std::move(cell));
  found.copy = found.numbers.copy ? std::move(found.numbers.copy)
               : longTexts.copy   ? std::move(longTexts.copy)
                                  : xls::CopyWorkbookStream(workbook);
  return found;
}

}  // namespace

Workbook ReadXls(const QString& path) {
  const QString fileName = QFileInfo(path).fileName();
  // A cell past the last row or column a sheet holds breaks the format (freexl takes the size of
  // a sheet without DIMENSION from its cells, and the cells read apart are read as they stand).
  const auto requireInside = [&fileName](int row, int col) {
    if (row < 0 || col < 0 || row >= kWorkbookMaxRows || col >= kWorkbookMaxCols) ThrowDamaged(fileName);
  };
  const XlsAsides asides = LookAside(path);
  const XlsCellNumbers& numbers = asides.numbers;
  // A cell read apart is read there alone, and counted once.
  std::unordered_set<uint64_t> apart;
  for (const XlsCellText& cell : asides.cells) apart.insert(CellKey(cell.sheet, cell.row, cell.col));
  XlsHandle xls(asides.copy->fileName(), fileName);
  if (xls.Info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) ThrowProtected(fileName);
  Workbook book;
  CellBudget budget(fileName);
  const unsigned count = xls.Info(FREEXL_BIFF_SHEET_COUNT);
  for (unsigned short s = 0; s < count; ++s) {
    WorkbookSheet sheet;
    const char* name = nullptr;
    xls.Check(freexl_get_worksheet_name(xls.get(), s, &name));
    sheet.name = QString::fromUtf8(name);
    xls.Check(freexl_select_active_worksheet(xls.get(), s));
    unsigned rows = 0;
    unsigned short cols = 0;
    xls.Check(freexl_worksheet_dimensions(xls.get(), &rows, &cols));
    for (unsigned r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue cell;
        xls.Check(freexl_get_cell_value(xls.get(), r, c, &cell));
        if (cell.type == FREEXL_CELL_NULL || (!apart.empty() && apart.count(CellKey(s, int(r), c)))) continue;
        requireInside(int(r), c);
        if (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT) {
          if (!cell.value.text_value) continue;
          const QUtf8StringView text(cell.value.text_value);
          budget.Take(sheet.name, int(r), c, text);
          sheet.SetUtf8(int(r), c, text);
          continue;
        }
        const bool numbered = cell.type == FREEXL_CELL_INT || cell.type == FREEXL_CELL_DOUBLE ||
                              cell.type == FREEXL_CELL_DATE || cell.type == FREEXL_CELL_DATETIME ||
                              cell.type == FREEXL_CELL_TIME;
        const std::optional<double> number = numbered ? numbers.Find(s, int(r), c) : std::nullopt;
        const QString text = CellText(cell, number, numbers.date1904);
        budget.Take(sheet.name, int(r), c, text);
        sheet.SetText(int(r), c, text);
      }
    }
    for (const XlsCellText& cell : asides.cells)
      if (cell.sheet == s) {
        requireInside(cell.row, cell.col);
        budget.Take(sheet.name, cell.row, cell.col, cell.text);
        sheet.SetText(cell.row, cell.col, cell.text);
      }
    book.sheets.push_back(std::move(sheet));
  }
  return book;
}

}  // namespace ui
