// Writing a sheet as an Excel 97-2003 workbook: the BIFF8 records of the workbook stream, in an
// OLE2 compound file made by libgsf. The shared strings (SST) stand in the workbook globals,
// before the sheets whose cells point into them, and the globals' sheet entries hold each sheet's
// position in the stream. So the rows are read once, their strings and cell records go to two
// temporary files, and the stream is put together when every size is known.

#include <QFile>
#include <QTemporaryFile>
#include <QtEndian>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include "platform/ui/workbook.h"
#include "platform/ui/workbook_readers.h"

namespace ui {

namespace {

constexpr int kMaxRows = 65536, kMaxCols = 256;
constexpr int kMaxRecordData = 8224;  // a longer record goes on in CONTINUE records
constexpr int kMaxString = 32767;
constexpr uint16_t kCellXf = 15;      // the first cell format after the 15 style formats
constexpr qint64 kChunk = 1 << 16;

void Put8(QByteArray& b, uint8_t v) { b += char(v); }
void Put16(QByteArray& b, uint16_t v) {
  char raw[2];
  qToLittleEndian(v, raw);
  b.append(raw, 2);
}
void Put32(QByteArray& b, uint32_t v) {
  char raw[4];
  qToLittleEndian(v, raw);
  b.append(raw, 4);
}
void PutDouble(QByteArray& b, double v) {
  char raw[8];
  qToLittleEndian(v, raw);
  b.append(raw, 8);
}
// A string with an 8-bit length, stored as UTF-16.
void PutShortString(QByteArray& b, const QString& text) {
  Put8(b, uint8_t(text.size()));
  Put8(b, 1);
  for (const QChar c : text) Put16(b, c.unicode());
}
QByteArray Record(uint16_t type, const QByteArray& data) {
  QByteArray b;
  Put16(b, type);
  Put16(b, uint16_t(data.size()));
  return b + data;
}

QString TempFailure() { return QStringLiteral("临时文件不能写入（磁盘已满或没有写入权限）。"); }

// Records appended to a temporary file through a buffer.
class Spool {
 public:
  Spool() {
    if (!file_.open()) throw WorkbookError(TempFailure());
  }
  void Add(uint16_t type, const QByteArray& data) { Append(Record(type, data)); }
  void Append(const QByteArray& bytes) {
    buffer_ += bytes;
    size_ += bytes.size();
    if (buffer_.size() >= kChunk) Flush();
  }
  qint64 Size() const { return size_; }
  void Flush() {
    if (!buffer_.isEmpty() && file_.write(buffer_) != buffer_.size()) throw WorkbookError(TempFailure());
    buffer_.clear();
  }
  QFile& File() { return file_; }

 private:
  QTemporaryFile file_;
  QByteArray buffer_;
  qint64 size_ = 0;
};

// The shared strings: the SST record, which opens with the string counts (known only at the
// end, so it is kept back), then CONTINUE records; a string cut at a record's end goes on
// behind a new option byte. No string is looked up again: each cell has its own entry.
class SharedStrings {
 public:
  SharedStrings() { current_.reserve(kMaxRecordData); }
  uint32_t Add(const QString& text) {
    if (current_.size() + 3 + 2 > Room()) Next(false);
    Put16(current_, uint16_t(text.size()));
    Put8(current_, 1);
    for (const QChar c : text) {
      if (current_.size() + 2 > Room()) Next(true);
      Put16(current_, c.unicode());
    }
    return count_++;
  }
  // The SST record with its counts; the CONTINUE records follow in Continued().
  QByteArray First() const {
    QByteArray data;
    Put32(data, count_);
    Put32(data, count_);
    data += first_ ? *first_ : current_;
    return Record(0x00FC, data);
  }
  QByteArray Last() const { return first_ ? Record(0x003C, current_) : QByteArray(); }
  Spool& Continued() { return continued_; }
  qint64 Size() const { return First().size() + continued_.Size() + Last().size(); }

 private:
  int Room() const { return first_ ? kMaxRecordData : kMaxRecordData - 8; }
  void Next(bool midString) {
    if (!first_) first_ = current_;
    else continued_.Add(0x003C, current_);
    current_.clear();
    if (midString) Put8(current_, 1);
  }

  std::optional<QByteArray> first_;
  QByteArray current_;
  Spool continued_;
  uint32_t count_ = 0;
};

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

QByteArray Xf(bool style) {
  QByteArray b;
  Put16(b, 0);                        // font 0
  Put16(b, 0);                        // number format "General"
  Put16(b, style ? 0xFFF5 : 0x0001);  // a style, or a locked cell of style 0
  Put8(b, 0x20);                      // aligned to the bottom
  Put8(b, 0);
  Put8(b, 0);
  Put8(b, style ? 0 : 0xF8);
  Put32(b, 0);
  Put32(b, 0);
  Put16(b, 0x20C0);
  return Record(0x00E0, b);
}

// The globals up to the sheet entries: codepage, window, fonts, formats and the normal style.
QByteArray GlobalsHead() {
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
  for (int i = 0; i < 15; ++i) out += Xf(true);
  out += Xf(false);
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

// The compound file on the target path; every failure names the file and the reason.
class CompoundFile {
 public:
  explicit CompoundFile(const QString& path) : path_(path) {
    GError* error = nullptr;
    file_ = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    if (!file_) {
      const QString reason = error ? QString::fromUtf8(error->message) : QString();
      if (error) g_error_free(error);
      throw WorkbookError(QStringLiteral("不能写入文件“%1”：%2").arg(path, reason));
    }
    compound_ = gsf_outfile_msole_new(file_);
    stream_ = gsf_outfile_new_child(compound_, "Workbook", FALSE);
  }
  ~CompoundFile() {
    if (!closed_) {
      // Abandoned after a failure: the half-written file is dropped, never renamed into place.
      gsf_output_set_error(file_, 0, "abandoned");
      gsf_output_close(stream_);
      gsf_output_close(GSF_OUTPUT(compound_));
    }
    if (stream_) g_object_unref(stream_);
    if (compound_) g_object_unref(compound_);
    if (file_) g_object_unref(file_);
  }
  void Write(const QByteArray& bytes) {
    if (!bytes.isEmpty() && !gsf_output_write(stream_, size_t(bytes.size()), reinterpret_cast<const guint8*>(bytes.constData())))
      Fail();
  }
  void Copy(QFile& from, qint64 begin, qint64 end) {
    if (!from.seek(begin)) throw WorkbookError(TempFailure());
    for (qint64 at = begin; at < end;) {
      const QByteArray chunk = from.read(std::min(kChunk, end - at));
      if (chunk.isEmpty()) throw WorkbookError(TempFailure());
      Write(chunk);
      at += chunk.size();
    }
  }
  void Close() {
    closed_ = true;
    const bool closed = gsf_output_close(stream_);
    const bool finished = gsf_output_close(GSF_OUTPUT(compound_));
    if (!closed || !finished) Fail();
  }

 private:
  [[noreturn]] void Fail() {
    const GError* error = gsf_output_error(file_);
    const QString reason = error ? QString::fromUtf8(error->message) : QStringLiteral("磁盘已满或文件不能写入。");
    throw WorkbookError(QStringLiteral("不能写入文件“%1”：%2").arg(path_, reason));
  }

  QString path_;
  GsfOutput* file_ = nullptr;
  GsfOutfile* compound_ = nullptr;
  GsfOutput* stream_ = nullptr;
  bool closed_ = false;
};

}  // namespace

void WriteXlsWorkbook(const QString& path, const SheetRows& sheet, const std::vector<int>& columnWidths) {
  if (sheet.cols > kMaxCols) throw WorkbookError(QStringLiteral("Excel 97-2003 工作表最多 256 列。"));

  // One pass over the rows: strings to the shared strings, cell records to the cell spool.
  SharedStrings strings;
  Spool cells;
  std::vector<SheetPart> parts;
  std::vector<QString> texts(size_t(std::max(sheet.cols, 0)));
  std::vector<QString> header;
  const auto addRow = [&](const std::vector<QString>& row, int at) {
    for (int c = 0; c < sheet.cols; ++c) {
      const QString text = row[size_t(c)].left(kMaxString);
      if (text.isEmpty()) continue;
      QByteArray cell;
      Put16(cell, uint16_t(at));
      Put16(cell, uint16_t(c));
      Put16(cell, kCellXf);
      if (const std::optional<double> number = ExactNumber(text)) {
        PutDouble(cell, *number);
        cells.Add(0x0203, cell);  // NUMBER
      } else {
        Put32(cell, strings.Add(text));
        cells.Add(0x00FD, cell);  // LABELSST
      }
    }
  };
  for (int r = 0; r < sheet.rows; ++r) {
    std::fill(texts.begin(), texts.end(), QString());
    sheet.row(r, texts);
    if (r == 0) header = texts;
    if (parts.empty() || parts.back().rows == kMaxRows) {
      if (!parts.empty()) parts.back().cellsTo = cells.Size();
      parts.push_back({0, cells.Size(), 0});
      if (r > 0) addRow(header, parts.back().rows++);  // a further sheet begins with the header
    }
    addRow(texts, parts.back().rows++);
  }
  if (parts.empty()) parts.push_back({0, 0, 0});
  parts.back().cellsTo = cells.Size();
  cells.Flush();
  strings.Continued().Flush();

  // Every size is known now: the globals with the sheets' positions, then the sheets.
  const QByteArray head = GlobalsHead();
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

SheetRows RowsOf(const WorkbookSheet& sheet) {
  return {sheet.RowCount(), sheet.ColCount(), [&sheet](int row, std::vector<QString>& texts) {
            for (size_t c = 0; c < texts.size(); ++c) texts[c] = sheet.Text(row, int(c));
          }};
}

void WriteXlsWorkbook(const QString& path, const WorkbookSheet& sheet, const std::vector<int>& columnWidths) {
  WriteXlsWorkbook(path, RowsOf(sheet), columnWidths);
}

}  // namespace ui
