// Writing one sheet as an Excel 97-2003 workbook: the BIFF8 records of the workbook stream, in
// an OLE2 compound file made by libgsf. Every cell is a shared string (LABELSST), so a cell
// holds exactly the text the caller gives.

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include "platform/ui/workbook.h"

namespace ui {

namespace {

constexpr int kMaxRows = 65536, kMaxCols = 256;
constexpr int kMaxRecordData = 8224;  // a longer record goes on in CONTINUE records
constexpr uint16_t kCellXf = 15;      // the first cell format after the 15 style formats

class Records {
 public:
  void Add(uint16_t type, const QByteArray& data) {
    Put16(bytes_, type);
    Put16(bytes_, uint16_t(data.size()));
    bytes_ += data;
  }
  int Size() const { return int(bytes_.size()); }
  const QByteArray& Bytes() const { return bytes_; }
  // Patches a 32-bit value written earlier (a sheet's stream position).
  void Patch32(int offset, uint32_t value) { qToLittleEndian(value, bytes_.data() + offset); }

  static void Put8(QByteArray& b, uint8_t v) { b += char(v); }
  static void Put16(QByteArray& b, uint16_t v) {
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
  }
  static void Put32(QByteArray& b, uint32_t v) {
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
  }
  // A string with an 8-bit (short) or 16-bit length, always stored as UTF-16.
  static void PutString(QByteArray& b, const QString& text, bool shortLength) {
    if (shortLength) Put8(b, uint8_t(text.size()));
    else Put16(b, uint16_t(text.size()));
    Put8(b, 1);
    for (const QChar c : text) Put16(b, c.unicode());
  }

 private:
  QByteArray bytes_;
};

QByteArray Bof(uint16_t kind) {
  QByteArray b;
  Records::Put16(b, 0x0600);  // BIFF8
  Records::Put16(b, kind);    // 5 workbook globals, 0x10 worksheet
  Records::Put16(b, 0x0DBB);
  Records::Put16(b, 0x07CC);
  Records::Put32(b, 0);
  Records::Put32(b, 6);
  return b;
}

QByteArray Xf(bool style) {
  QByteArray b;
  Records::Put16(b, 0);                      // font 0
  Records::Put16(b, 0);                      // number format "General"
  Records::Put16(b, style ? 0xFFF5 : 0x0001);  // a style, or a locked cell of style 0
  Records::Put8(b, 0x20);                    // aligned to the bottom
  Records::Put8(b, 0);
  Records::Put8(b, 0);
  Records::Put8(b, style ? 0 : 0xF8);
  Records::Put32(b, 0);
  Records::Put32(b, 0);
  Records::Put16(b, 0x20C0);
  return b;
}

// The shared strings: the SST record, then CONTINUE records; a string cut at a record's end goes
// on behind a new option byte.
void AddSharedStrings(Records& out, const QStringList& strings, uint32_t total) {
  QList<QByteArray> records{QByteArray()};
  Records::Put32(records.back(), total);
  Records::Put32(records.back(), uint32_t(strings.size()));
  for (const QString& s : strings) {
    if (records.back().size() + 3 + 2 > kMaxRecordData) records << QByteArray();
    Records::Put16(records.back(), uint16_t(s.size()));
    Records::Put8(records.back(), 1);
    for (qsizetype i = 0; i < s.size(); ++i) {
      if (records.back().size() + 2 > kMaxRecordData) {
        records << QByteArray();
        Records::Put8(records.back(), 1);
      }
      Records::Put16(records.back(), s.at(i).unicode());
    }
  }
  for (qsizetype i = 0; i < records.size(); ++i) out.Add(i == 0 ? 0x00FC : 0x003C, records[i]);
}

void WriteCompoundFile(const QString& path, const QByteArray& stream) {
  GError* error = nullptr;
  GsfOutput* file = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
  if (!file) {
    const QString reason = error ? QString::fromUtf8(error->message) : QString();
    if (error) g_error_free(error);
    throw WorkbookError(QStringLiteral("不能写入文件“%1”：%2").arg(path, reason));
  }
  GsfOutfile* compound = gsf_outfile_msole_new(file);
  g_object_unref(file);
  GsfOutput* workbook = gsf_outfile_new_child(compound, "Workbook", FALSE);
  const bool written = gsf_output_write(workbook, size_t(stream.size()), reinterpret_cast<const guint8*>(stream.constData()));
  const bool closed = gsf_output_close(workbook);
  g_object_unref(workbook);
  const bool finished = gsf_output_close(GSF_OUTPUT(compound));
  g_object_unref(compound);
  if (!written || !closed || !finished) throw WorkbookError(QStringLiteral("不能写入文件“%1”。").arg(path));
}

}  // namespace

void WriteXlsWorkbook(const QString& path, const WorkbookSheet& sheet, const std::vector<int>& columnWidths) {
  const int rows = sheet.RowCount(), cols = sheet.ColCount();
  if (rows > kMaxRows || cols > kMaxCols)
    throw WorkbookError(QStringLiteral("Excel 97-2003 工作表最多 65536 行、256 列。"));

  // Shared strings, each text once.
  QStringList strings;
  QHash<QString, uint32_t> index;
  uint32_t total = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const QString text = sheet.Text(r, c).left(32767);
      if (text.isEmpty()) continue;
      ++total;
      if (!index.contains(text)) {
        index.insert(text, uint32_t(strings.size()));
        strings << text;
      }
    }

  Records out;
  out.Add(0x0809, Bof(0x0005));
  QByteArray codePage;
  Records::Put16(codePage, 1200);  // UTF-16
  out.Add(0x0042, codePage);
  QByteArray window1;
  for (uint16_t v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) Records::Put16(window1, v);
  out.Add(0x003D, window1);
  QByteArray font;
  for (uint16_t v : {200, 0, 0x7FFF, 400, 0}) Records::Put16(font, v);
  for (int i = 0; i < 4; ++i) Records::Put8(font, 0);
  Records::PutString(font, QStringLiteral("宋体"), true);
  for (int i = 0; i < 5; ++i) out.Add(0x0031, font);  // font 4 is never used, as BIFF wants
  for (int i = 0; i < 15; ++i) out.Add(0x00E0, Xf(true));
  out.Add(0x00E0, Xf(false));
  QByteArray style;
  Records::Put16(style, 0x8000);
  Records::Put8(style, 0);
  Records::Put8(style, 0xFF);
  out.Add(0x0293, style);
  QByteArray boundSheet;
  Records::Put32(boundSheet, 0);  // the sheet's position, patched below
  Records::Put16(boundSheet, 0);
  Records::PutString(boundSheet, QStringLiteral("Sheet1"), true);
  const int positionAt = out.Size() + 4;
  out.Add(0x0085, boundSheet);
  AddSharedStrings(out, strings, total);
  out.Add(0x000A, {});

  out.Patch32(positionAt, uint32_t(out.Size()));
  out.Add(0x0809, Bof(0x0010));
  QByteArray dimensions;
  Records::Put32(dimensions, 0);
  Records::Put32(dimensions, uint32_t(rows));
  Records::Put16(dimensions, 0);
  Records::Put16(dimensions, uint16_t(cols));
  Records::Put16(dimensions, 0);
  out.Add(0x0200, dimensions);
  for (size_t c = 0; c < columnWidths.size() && c < size_t(kMaxCols); ++c) {
    QByteArray colInfo;
    Records::Put16(colInfo, uint16_t(c));
    Records::Put16(colInfo, uint16_t(c));
    Records::Put16(colInfo, uint16_t(std::clamp(columnWidths[c], 0, 255) * 256));
    Records::Put16(colInfo, kCellXf);
    Records::Put16(colInfo, columnWidths[c] <= 0 ? 1 : 0);  // width 0: hidden
    Records::Put16(colInfo, 0);
    out.Add(0x007D, colInfo);
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const QString text = sheet.Text(r, c).left(32767);
      if (text.isEmpty()) continue;
      QByteArray cell;
      Records::Put16(cell, uint16_t(r));
      Records::Put16(cell, uint16_t(c));
      Records::Put16(cell, kCellXf);
      Records::Put32(cell, index.value(text));
      out.Add(0x00FD, cell);
    }
  QByteArray window2;
  for (uint16_t v : {0x06B6, 0, 0, 0x40, 0, 0, 0, 0, 0}) Records::Put16(window2, v);
  out.Add(0x023E, window2);
  out.Add(0x000A, {});
  WriteCompoundFile(path, out.Bytes());
}

}  // namespace ui
