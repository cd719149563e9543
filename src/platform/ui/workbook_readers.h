#pragma once
// The readers behind ReadWorkbook, one per file format, each throwing WorkbookError; and what the
// writers share.

#include <QTemporaryFile>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/workbook.h"

namespace ui {

namespace xls {
class WorkbookStream;  // workbook_xls_records.h: an .xls file's workbook stream, read once
}

Workbook ReadXls(const QString& path);

// "文件“name”已损坏。": one wording for a file of either format that breaks it.
[[noreturn]] void ThrowDamaged(const QString& fileName);
// "文件“name”不是电子表格。" and "文件“name”有密码保护。"
[[noreturn]] void ThrowNotWorkbook(const QString& fileName);
[[noreturn]] void ThrowProtected(const QString& fileName);

// What one workbook may unpack into its cells, counted across all its sheets as they are read. A
// small file can claim far more than it holds (one long shared string shown by every cell,
// hundreds of parts each packed a thousandfold); such a file is refused, naming it, before it
// takes the memory or the time it asks for. The bounds are those of an .xls file, above what an
// office workbook holds: 2,097,152 cells are 65,536 rows by 32 columns, and 64 MB of cell text
// is thirty characters a cell of them.
constexpr qint64 kBookMaxCells = 2097152;
constexpr qint64 kBookMaxTextBytes = qint64(64) << 20;
// The most characters (UTF-16 code units) a spreadsheet program holds in a cell; a cell claiming
// more is refused, naming the file, the sheet and the cell, rather than cut short unseen.
constexpr qsizetype kCellMaxChars = 32767;
class CellBudget {
 public:
  explicit CellBudget(QString fileName) : fileName_(std::move(fileName)) {}
  // Counts one cell read (sheet by its name, row and column from 0); throws WorkbookError past
  // a bound.
  void Take(const QString& sheet, int row, int col, QStringView text) {
    if (text.size() > kCellMaxChars) RefuseCell(sheet, row, col);
    Take(Utf8Length(text));
  }
  void Take(const QString& sheet, int row, int col, QUtf8StringView text) {
    if (text.size() > kCellMaxChars && Utf16Length(text) > kCellMaxChars) RefuseCell(sheet, row, col);
    Take(text.size());
  }
  // Counts `utf8Bytes` more of cell text read apart from any cell (shared strings, as they are
  // read, before a cell shows them).
  void TakeText(qint64 utf8Bytes) {
    if ((textOnly_ += utf8Bytes) > kBookMaxTextBytes) Refuse();
  }
  [[noreturn]] void RefuseCell(const QString& sheet, int row, int col) const;
  static qint64 Utf8Length(QStringView text);
  static qint64 Utf16Length(QUtf8StringView text);

 private:
  void Take(qint64 utf8Bytes) {
    if (++cells_ > kBookMaxCells || (bytes_ += utf8Bytes) > kBookMaxTextBytes) Refuse();
  }
  [[noreturn]] void Refuse() const;
  QString fileName_;
  qint64 cells_ = 0;
  qint64 bytes_ = 0;
  qint64 textOnly_ = 0;
};

// What a cell's number format shows of a serial: the number itself, a date (with its time of
// day when it has one), or a time of day alone.
enum class SerialKind { Number, Date, Time };
SerialKind FormatKind(const QString& code);  // a format code ("yyyy-mm-dd", "[Red]0.00")
SerialKind BuiltInKind(int id);              // a built-in format by its number

// A cell of an .xls file whose text is read apart from freexl: sheet by its index, row and
// column from 0.
struct XlsCellText {
  int sheet = 0;
  int row = 0;
  int col = 0;
  QString text;
};

// The cells an .xls file makes freexl hold: `reserved`, the rows by columns its sheets declare
// (freexl sets aside and clears a cell for each, 16 bytes, however few the sheet holds), and
// `present`, those its records hold. Nothing is counted in a file that is no compound file with
// a workbook stream (the reader refuses such a file before it looks).
struct XlsCellCounts {
  uint64_t reserved = 0;
  uint64_t present = 0;
};
XlsCellCounts CountXlsCells(const xls::WorkbookStream& workbook);
// The most a workbook may bring of each: 64 MB of freexl's cells (65,536 rows by 64 columns),
// and the cells of 65,536 rows by 32 columns.
constexpr uint64_t kXlsMaxReservedCells = 4194304;
constexpr uint64_t kXlsMaxPresentCells = 2097152;
// Throws WorkbookError, naming the file at `path`, for one that brings more.
void RequireXlsWithinBounds(const QString& path, const xls::WorkbookStream& workbook);

// Throws WorkbookError, naming the file, for an .xls file one of whose strings declares more
// characters than its record holds: a cell's text (LABEL, RSTRING), a formula's text result
// (STRING, which may go on in CONTINUE records), a sheet's name (BOUNDSHEET) or a number
// format's code (FORMAT). freexl takes the declared length on trust and reads past its record.
void RequireXlsStringsWhole(const xls::WorkbookStream& workbook);
// Throws WorkbookError, naming the file, for an .xls file one of whose records is shorter than
// what freexl reads of it (it reads at fixed places whatever the record's length), or that holds a
// record of an Excel before 95.
void RequireXlsRecordsWhole(const xls::WorkbookStream& workbook);

// The texts of an .xls file's shared strings that freexl cannot read whole (it reads on past the
// record after the one a string begins in). Without such strings nothing is found and no copy is
// made; with them, `copy` is the file for freexl to read, those strings cut short in it, and `cells`
// gives each cell that shows one (sheet by its index, row and column from 0) its whole text.
struct XlsLongTexts {
  using Cell = XlsCellText;
  std::vector<Cell> cells;
  std::unique_ptr<QTemporaryFile> copy;
};
XlsLongTexts FindXlsLongTexts(const xls::WorkbookStream& workbook);

// The formula cells of an .xls file (freexl gives them no value), each with its cached result
// as the spreadsheet shows it: a number (a date or time when its format shows one, of the
// workbook's date system `date1904`), a text, True or False, an error such as "#DIV/0!", or
// nothing; and its Boolean and error cells (freexl reads them as numbers), True, False or the
// error, as the .xlsx reader reads them.
std::vector<XlsCellText> FindXlsResultCells(const xls::WorkbookStream& workbook, bool date1904);

// The numbers of an .xls file's number cells (freexl gives formula cells no value), by sheet
// index, row and column from 0, and the workbook's date system: freexl writes a wrong date for
// many serials, so the reader shows date- and time-formatted cells from these numbers. freexl
// also counts its way to a date one day at a time (three million steps for 9999-12-31): where the
// numbers would cost it long, `copy` is the file for freexl to read, its number cells all 0, and
// every number cell reads from here. Nothing is found in a file that is no compound file with a
// workbook stream (the reader refuses such a file before it looks).
class XlsCellNumbers {
 public:
  bool date1904 = false;
  std::unique_ptr<QTemporaryFile> copy;
  void Add(int sheet, int row, int col, double number);
  void Seal();  // after the last Add, before Find
  std::optional<double> Find(int sheet, int row, int col) const;

 private:
  static uint64_t Key(int sheet, int row, int col);
  struct Cell {
    uint64_t key;
    double number;
  };
  std::vector<Cell> cells_;
};
XlsCellNumbers FindXlsCellNumbers(const xls::WorkbookStream& workbook);

Workbook ReadXlsx(const QString& path);

// The number a text stands for when CStr writes that number back the same way: the .xlsx writer
// stores such a text as a number, and a reader gives back the very same text.
std::optional<double> ExactNumber(const QString& text);

// The number a grid shows as `text` ("1,280.50", "-3", "0.5", "1.5E+20"); none for a text that
// is no number.
std::optional<double> ShownNumber(const QString& text);
// The date serial (1900 system) of a date a grid shows as "yyyy-mm-dd", with " hh:nn:ss" or
// " hh:nn" when it has a time of day; none for a text that is no date from 1900-01-01 on.
struct DateCell {
  double serial = 0;
  bool withTime = false;
};
std::optional<DateCell> ShownDate(const QString& text);

}  // namespace ui
