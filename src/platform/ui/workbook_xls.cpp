// Excel 97-2003 workbooks through freexl, which also tells date-formatted cells from numbers; the
// dates themselves are written from the cells' numbers, read apart, and formula cells (which
// freexl leaves empty) from their cached results, read apart too.

#include <freexl.h>

#include <QFile>
#include <QFileInfo>

#include "platform/automation/conversions.h"
#include "platform/ui/workbook_readers.h"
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
// BOF record followed at once by FILEPASS. Streams begin on 64-byte boundaries of the file (its
// 512-byte sectors, or the 64-byte sectors of its mini stream), so only those places are read.
// freexl flags such a file only while the records after FILEPASS still parse; an encrypted file
// often makes it give up without a word.
bool HasFilePass(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
  const auto byte = [data](qsizetype at) { return data[at]; };
  for (qsizetype at = 512; at + 26 <= bytes.size(); at += 64) {
    if (byte(at) != 0x09 || byte(at + 1) != 0x08) continue;
    const int length = byte(at + 2) | byte(at + 3) << 8;
    if (length < 8 || length > 20) continue;
    const qsizetype next = at + 4 + length;
    if (byte(next) == 0x2F && byte(next + 1) == 0x00) return true;
  }
  return false;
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

// What the looks taken at the workbook stream before freexl found.
struct XlsAsides {
  XlsLongTexts longTexts;
  XlsCellNumbers numbers;
  std::vector<XlsCellText> formulas;
};

// The stream is read once for all the looks, and let go before freexl reads the file.
XlsAsides LookAside(const QString& path) {
  XlsAsides found;
  const xls::WorkbookStream workbook(path);
  RequireXlsWithinBounds(path, workbook);
  RequireXlsStringsWhole(workbook);
  found.longTexts = FindXlsLongTexts(workbook);
  if (found.longTexts.copy)
    found.numbers = FindXlsCellNumbers(xls::WorkbookStream(found.longTexts.copy->fileName(), workbook.FileName()));
  else found.numbers = FindXlsCellNumbers(workbook);
  found.formulas = FindXlsFormulaCells(workbook, found.numbers.date1904);
  return found;
}

}  // namespace

Workbook ReadXls(const QString& path) {
  if (HasFilePass(path)) throw WorkbookError(QStringLiteral("文件有密码保护。"));
  const XlsAsides asides = LookAside(path);
  const XlsLongTexts& longTexts = asides.longTexts;
  const XlsCellNumbers& numbers = asides.numbers;
  const std::vector<XlsCellText>& formulas = asides.formulas;
  const QString whole = longTexts.copy ? longTexts.copy->fileName() : path;
  const QString fileName = QFileInfo(path).fileName();
  XlsHandle xls(numbers.copy ? numbers.copy->fileName() : whole, fileName);
  if (xls.Info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) throw WorkbookError(QStringLiteral("文件有密码保护。"));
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
        if (cell.type == FREEXL_CELL_NULL) continue;
        if (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT) {
          if (!cell.value.text_value) continue;
          const QUtf8StringView text(cell.value.text_value);
          budget.Take(text.size());
          sheet.SetUtf8(int(r), c, text);
          continue;
        }
        const bool numbered = cell.type == FREEXL_CELL_INT || cell.type == FREEXL_CELL_DOUBLE ||
                              cell.type == FREEXL_CELL_DATE || cell.type == FREEXL_CELL_DATETIME ||
                              cell.type == FREEXL_CELL_TIME;
        const std::optional<double> number = numbered ? numbers.Find(s, int(r), c) : std::nullopt;
        const QString text = CellText(cell, number, numbers.date1904);
        budget.Take(text);
        sheet.SetText(int(r), c, text);
      }
    }
    // These cells held a placeholder or nothing: what they show now counts in full.
    for (const std::vector<XlsCellText>* apart : {&longTexts.cells, &formulas})
      for (const XlsCellText& cell : *apart)
        if (cell.sheet == s) {
          budget.Take(cell.text);
          sheet.SetText(cell.row, cell.col, cell.text);
        }
    book.sheets.push_back(std::move(sheet));
  }
  return book;
}

}  // namespace ui
