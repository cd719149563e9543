#pragma once
// Workbook: the sheets of a spreadsheet file as texts, read from .xls (freexl) or .xlsx (libzip
// and Qt's XML reader) and written as .xlsx (libxlsxwriter). The format is told by the file's
// content, never by its name.
//
// Cells come out as the user sees them: numbers as VB's CStr writes them, date-formatted serials
// as "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss", formulas by their cached value, and a merged range's
// value in its top-left cell only. Rows and columns count from 0 here. A sheet keeps only the
// cells that hold a text, and never more rows or columns than the .xlsx format allows.

#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/ui/sparse_texts.h"

namespace ui {

// The most rows and columns a sheet holds (the limits of the .xlsx format, above those of .xls).
constexpr int kWorkbookMaxRows = 1048576;
constexpr int kWorkbookMaxCols = 16384;

class WorkbookSheet {
 public:
  QString name;

  // The used size: up to the last row and column that hold a text.
  int RowCount() const { return rows_; }
  int ColCount() const { return cols_; }
  QString Text(int row, int col) const { return cells_.Text(row, col); }
  // An empty text never grows the used size; a cell beyond the limits above is refused
  // (std::out_of_range).
  void SetText(int row, int col, const QString& text);
  // The same from UTF-8 bytes.
  void SetUtf8(int row, int col, QUtf8StringView text);
  const SparseTexts& Cells() const { return cells_; }

 private:
  void Grow(int row, int col);

  SparseTexts cells_;
  int rows_ = 0;
  int cols_ = 0;
};

struct Workbook {
  std::vector<WorkbookSheet> sheets;
};

enum class WorkbookFormat { NotWorkbook, Xls, Xlsx, EncryptedXlsx };

// What the first bytes (and, for a compound file, its stream names) say the file is.
WorkbookFormat RecogniseWorkbook(const QString& path);

// A file that cannot be read as a workbook; what() and Reason() say why, in words for the user.
class WorkbookError : public std::runtime_error {
 public:
  explicit WorkbookError(const QString& reason);
  QString Reason() const { return reason_; }

 private:
  QString reason_;
};

// Every sheet of the workbook; throws WorkbookError, naming the file, for a damaged, protected or
// foreign file, for one that holds more than a workbook may, and for one that needs more memory
// than there is.
Workbook ReadWorkbook(const QString& path);
// Writes the sheets as an .xlsx file; a text that CStr gives back from a number is written as a
// number. Throws WorkbookError when the file cannot be written.
void WriteWorkbook(const QString& path, const Workbook& workbook);

// How the data cells of an exported column are written: as texts, as numbers with the number
// format the grid shows them in, or as dates with a date format, so that a spreadsheet adds up
// the numbers and sorts the dates. A cell of a number or date column whose text is no number or
// date (a label on a total row, a dash) is written as the text it is.
struct SheetColumn {
  enum class Kind { Text, Number, Date };
  Kind kind = Kind::Text;
  int decimals = -1;       // Number: places shown; -1 as many as the number has
  bool thousands = false;  // Number: "," between the thousands
};

// A sheet handed to a writer one row at a time, so that the writer never holds it whole: `texts`
// comes sized to `cols` and empty, and `row` fills it with the texts of row r (0 the header).
// The first `headerRows` rows are headings, texts in every column; `columns` gives each column's
// kind (a column without an entry holds texts).
struct SheetRows {
  int rows = 0;
  int cols = 0;
  std::function<void(int row, std::vector<QString>& texts)> row;
  std::vector<SheetColumn> columns{};
  int headerRows = 1;
};

// Writes a sheet as an Excel 97-2003 workbook (.xls: BIFF8 records in an OLE2 compound file),
// asking for each row once, in order, and keeping in memory no more than a row and a few buffers
// (the records wait in temporary files until the shared strings are known). Each cell is written
// by its column's kind; an empty text not at all. The format holds 65,536 rows a sheet: longer
// sheets go on in Sheet2, Sheet3 …, each beginning with the header rows again. columnWidths (in
// characters, 0 hidden) size the first columns of every sheet. At most 256 columns. Throws
// WorkbookError, naming the file and the reason, when it cannot be written.
void WriteXlsWorkbook(const QString& path, const SheetRows& sheet, const std::vector<int>& columnWidths = {});
void WriteXlsWorkbook(const QString& path, const WorkbookSheet& sheet, const std::vector<int>& columnWidths = {});
// A sheet in memory handed over row by row, with the kinds of its columns and its header rows.
SheetRows RowsOf(const WorkbookSheet& sheet, std::vector<SheetColumn> columns = {}, int headerRows = 1);

// The text of a spreadsheet date serial (1900 system, with its phantom 29 February 1900, or the
// 1904 system): "yyyy-mm-dd", with " hh:nn:ss" when there is a time of day.
// A serial no date stands for (before day 0, after 9999-12-31) reads as the number it is, and
// one that is no number at all (infinite, not a number) as "#NUM!", the spreadsheet's error.
QString SerialDateText(double serial, bool date1904);
// The time of day of a serial, "hh:nn:ss" to the nearest second, as a time-formatted cell shows;
// a serial out of the dates' range reads as above.
QString SerialTimeText(double serial);

}  // namespace ui
