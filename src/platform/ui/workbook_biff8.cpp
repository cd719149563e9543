// Writing a sheet as an Excel 97-2003 workbook: the BIFF8 records of the workbook stream, in an
// OLE2 compound file made by libgsf. The shared strings (SST) stand in the workbook globals,
// before the sheets whose cells point into them, and the globals' sheet entries hold each sheet's
// position in the stream. So the rows are read once, their strings and cell records go to two
// temporary files, and the stream is put together when every size is known.

#include <QStringList>

#include "platform/data/held_files.h"
#include "platform/ui/workbook.h"
#include "platform/ui/workbook_biff8_parts.h"
#include "platform/ui/workbook_readers.h"

namespace ui {

namespace {

using namespace biff8;

constexpr int kMaxRows = 65536, kMaxCols = 256;
constexpr int kMaxString = 32767;
constexpr uint16_t kCellXf = 15;      // the first cell format after the 15 style formats

QByteArray Bof(uint16_t kind) {
  QByteArray b;
  Put16(b, 0x0600);  // BIFF8
  Put16(b, kind);    // 5 workbook globals, 0x10 worksheet
  Put16(b, 0x0DBB);
  Put16(b, 0x07CC);
  Put32(b, 0);
  Put32(b, 6);
  return Record(0x0809, b);
}

QByteArray Xf(bool style, uint16_t format = 0) {
  QByteArray b;
  Put16(b, 0);                        // font 0
  Put16(b, format);                   // number format, 0 "General"
  Put16(b, style ? 0xFFF5 : 0x0001);  // a style, or a locked cell of style 0
  Put8(b, 0x20);                      // aligned to the bottom
  Put8(b, 0);
  Put8(b, 0);
  // A cell's own attributes: font, alignment, border, pattern, protection, and its number format
  // when it has one.
  Put8(b, style ? 0 : (format ? 0xFC : 0xF8));
  Put32(b, 0);
  Put32(b, 0);
  Put16(b, 0x20C0);
  return Record(0x00E0, b);
}

// The cell formats of an export: XF 15 for texts and numbers in "General", then one XF for each
// number or date format the columns use, with its FORMAT record.
class CellFormats {
 public:
  explicit CellFormats(const std::vector<SheetColumn>& columns) {
    for (const SheetColumn& column : columns) {
      if (column.kind == SheetColumn::Kind::Number && column.decimals >= 0) Add(NumberFormat(column));
      if (column.kind == SheetColumn::Kind::Date) {
        Add(kDate);
        Add(kDateTime);
      }
    }
  }
  // The XF of a number in `column`, of a date, of a date with its time of day.
  uint16_t Number(const SheetColumn& column) const {
    return column.decimals >= 0 ? XfOf(NumberFormat(column)) : kCellXf;
  }
  uint16_t Date(bool withTime) const { return XfOf(withTime ? kDateTime : kDate); }
  // The FORMAT records, then the cell XFs after the general one.
  QByteArray FormatRecords() const {
    QByteArray out;
    for (qsizetype i = 0; i < formats_.size(); ++i) {
      QByteArray b;
      Put16(b, uint16_t(kFirstFormat + i));
      Put16(b, uint16_t(formats_[i].size()));
      Put8(b, 1);
      for (const QChar c : formats_[i]) Put16(b, c.unicode());
      out += Record(0x041E, b);
    }
    return out;
  }
  QByteArray XfRecords() const {
    QByteArray out;
    for (qsizetype i = 0; i < formats_.size(); ++i) out += Xf(false, uint16_t(kFirstFormat + i));
    return out;
  }

 private:
  static constexpr uint16_t kFirstFormat = 164;  // the first number format a workbook defines
  static inline const QString kDate = QStringLiteral("yyyy-mm-dd");
  static inline const QString kDateTime = QStringLiteral("yyyy-mm-dd hh:mm:ss");

  // "0", "0.00", "#,##0.00" …: the places and the thousands the grid shows.
  static QString NumberFormat(const SheetColumn& column) {
    QString format = column.thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (column.decimals > 0) format += QLatin1Char('.') + QString(std::min(column.decimals, 30), QLatin1Char('0'));
    return format;
  }
  void Add(const QString& format) {
    if (!formats_.contains(format)) formats_.append(format);
  }
  uint16_t XfOf(const QString& format) const { return uint16_t(kCellXf + 1 + formats_.indexOf(format)); }

  QStringList formats_;
};

// The globals up to the sheet entries: codepage, window, fonts, formats and the normal style.
QByteArray GlobalsHead(const CellFormats& formats) {
  QByteArray out = Bof(0x0005);
  QByteArray codePage;
  Put16(codePage, 1200);  // UTF-16
  out += Record(0x0042, codePage);
  QByteArray window1;
  for (uint16_t v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) Put16(window1, v);
  out += Record(0x003D, window1);
  QByteArray font;
  for (uint16_t v : {200, 0, 0x7FFF, 400, 0}) Put16(font, v);
  for (int i = 0; i < 4; ++i) Put8(font, 0);
  PutShortString(font, QStringLiteral("宋体"));
  for (int i = 0; i < 5; ++i) out += Record(0x0031, font);  // font 4 is never used, as BIFF wants
  out += formats.FormatRecords();
  for (int i = 0; i < 15; ++i) out += Xf(true);
  out += Xf(false);
  out += formats.XfRecords();
  QByteArray style;
  Put16(style, 0x8000);
  Put8(style, 0);
  Put8(style, 0xFF);
  out += Record(0x0293, style);
  return out;
}

QByteArray BoundSheet(uint32_t position, int index) {
  QByteArray b;
  Put32(b, position);
  Put16(b, 0);
  PutShortString(b, QStringLiteral("Sheet%1").arg(index + 1));
  return Record(0x0085, b);
}

// A sheet's records before its cells.
QByteArray SheetHead(int rows, int cols, const std::vector<int>& widths) {
  QByteArray out = Bof(0x0010);
  QByteArray dimensions;
  Put32(dimensions, 0);
  Put32(dimensions, uint32_t(rows));
  Put16(dimensions, 0);
  Put16(dimensions, uint16_t(cols));
  Put16(dimensions, 0);
  out += Record(0x0200, dimensions);
  for (size_t c = 0; c < widths.size() && c < size_t(kMaxCols); ++c) {
    QByteArray colInfo;
    Put16(colInfo, uint16_t(c));
    Put16(colInfo, uint16_t(c));
    Put16(colInfo, uint16_t(std::clamp(widths[c], 0, 255) * 256));
    Put16(colInfo, kCellXf);
    Put16(colInfo, widths[c] <= 0 ? 1 : 0);  // width 0: hidden
    Put16(colInfo, 0);
    out += Record(0x007D, colInfo);
  }
  return out;
}

QByteArray SheetTail(bool first) {
  QByteArray window2;
  // The first sheet is the selected, active one.
  for (uint16_t v : {uint16_t(first ? 0x06B6 : 0x00B6), uint16_t(0), uint16_t(0), uint16_t(0x40), uint16_t(0),
                     uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0)})
    Put16(window2, v);
  return Record(0x023E, window2) + Record(0x000A, {});
}

struct SheetPart {
  int rows = 0;           // rows written, the header included
  qint64 cellsFrom = 0;   // its cell records in the cell spool
  qint64 cellsTo = 0;
};

}  // namespace

void WriteXlsWorkbook(const QString& path, const SheetRows& sheet, const std::vector<int>& columnWidths) {
  if (data::IsHeldFile(path)) throw WorkbookError(data::HeldFileText(path));
  if (sheet.cols > kMaxCols) throw WorkbookError(QStringLiteral("Excel 97-2003 工作表最多 256 列。"));

  // One pass over the rows: strings to the shared strings, cell records to the cell spool.
  const CellFormats formats(sheet.columns);
  SharedStrings strings;
  Spool cells;
  std::vector<SheetPart> parts;
  std::vector<QString> texts(size_t(std::max(sheet.cols, 0)));
  std::vector<std::vector<QString>> headers;
  const auto addRow = [&](const std::vector<QString>& row, int at, bool heading) {
    for (int c = 0; c < sheet.cols; ++c) {
      const QString& text = row[size_t(c)];
      if (text.isEmpty()) continue;
      const SheetColumn column = size_t(c) < sheet.columns.size() ? sheet.columns[size_t(c)] : SheetColumn{};
      std::optional<double> value;
      uint16_t xf = kCellXf;
      if (!heading && column.kind == SheetColumn::Kind::Number) {
        value = ShownNumber(text);
        xf = formats.Number(column);
      } else if (!heading && column.kind == SheetColumn::Kind::Date) {
        if (const std::optional<DateCell> date = ShownDate(text)) {
          value = date->serial;
          xf = formats.Date(date->withTime);
        }
      }
      QByteArray cell;
      Put16(cell, uint16_t(at));
      Put16(cell, uint16_t(c));
      if (value) {
        Put16(cell, xf);
        PutDouble(cell, *value);
        cells.Add(0x0203, cell);  // NUMBER
      } else {
        Put16(cell, kCellXf);
        Put32(cell, strings.Add(text.left(kMaxString)));
        cells.Add(0x00FD, cell);  // LABELSST
      }
    }
  };
  const int headerRows = std::clamp(sheet.headerRows, 0, kMaxRows - 1);
  for (int r = 0; r < sheet.rows; ++r) {
    std::fill(texts.begin(), texts.end(), QString());
    sheet.row(r, texts);
    if (r < headerRows) headers.push_back(texts);
    if (parts.empty() || parts.back().rows == kMaxRows) {
      if (!parts.empty()) parts.back().cellsTo = cells.Size();
      parts.push_back({0, cells.Size(), 0});
      // A further sheet begins with the header rows.
      if (r > 0)
        for (const std::vector<QString>& header : headers) addRow(header, parts.back().rows++, true);
    }
    addRow(texts, parts.back().rows++, r < headerRows);
  }
  if (parts.empty()) parts.push_back({0, 0, 0});
  parts.back().cellsTo = cells.Size();
  cells.Flush();
  strings.Continued().Flush();

  // Every size is known now: the globals with the sheets' positions, then the sheets.
  const QByteArray head = GlobalsHead(formats);
  qint64 boundSheets = 0;
  for (size_t i = 0; i < parts.size(); ++i) boundSheets += BoundSheet(0, int(i)).size();
  qint64 position = head.size() + boundSheets + strings.Size() + 4;  // + EOF
  QByteArray entries;
  std::vector<QByteArray> sheetHeads;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (position > qint64(UINT32_MAX)) throw WorkbookError(QStringLiteral("工作簿太大，Excel 97-2003 格式不能保存。"));
    entries += BoundSheet(uint32_t(position), int(i));
    sheetHeads.push_back(SheetHead(parts[i].rows, sheet.cols, columnWidths));
    position += sheetHeads.back().size() + (parts[i].cellsTo - parts[i].cellsFrom) + SheetTail(i == 0).size();
  }
  CompoundFile out(path);
  out.Write(head + entries + strings.First());
  out.Copy(strings.Continued().File(), 0, strings.Continued().Size());
  out.Write(strings.Last() + Record(0x000A, {}));
  for (size_t i = 0; i < parts.size(); ++i) {
    out.Write(sheetHeads[i]);
    out.Copy(cells.File(), parts[i].cellsFrom, parts[i].cellsTo);
    out.Write(SheetTail(i == 0));
  }
  out.Close();
}

SheetRows RowsOf(const WorkbookSheet& sheet, std::vector<SheetColumn> columns, int headerRows) {
  return {sheet.RowCount(), sheet.ColCount(),
          [&sheet](int row, std::vector<QString>& texts) {
            for (size_t c = 0; c < texts.size(); ++c) texts[c] = sheet.Text(row, int(c));
          },
          std::move(columns), headerRows};
}

void WriteXlsWorkbook(const QString& path, const WorkbookSheet& sheet, const std::vector<int>& columnWidths) {
  WriteXlsWorkbook(path, RowsOf(sheet), columnWidths);
}

}  // namespace ui
