#pragma once
// The pieces of Excel 97-2003 files that the writer and the reader's repair of long texts share:
// little-endian fields, BIFF8 records, the shared-string table cut into CONTINUE records, record
// spools in temporary files and the OLE2 compound file a workbook stream is written into.

#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <QtEndian>
#include <cstdint>
#include <optional>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include "platform/ui/workbook.h"

namespace ui::biff8 {

constexpr int kMaxRecordData = 8224;  // a longer record goes on in CONTINUE records
constexpr qint64 kChunk = 1 << 16;

inline void Put8(QByteArray& b, uint8_t v) { b += char(v); }
inline void Put16(QByteArray& b, uint16_t v) {
  char raw[2];
  qToLittleEndian(v, raw);
  b.append(raw, 2);
}
inline void Put32(QByteArray& b, uint32_t v) {
  char raw[4];
  qToLittleEndian(v, raw);
  b.append(raw, 4);
}
inline void PutDouble(QByteArray& b, double v) {
  char raw[8];
  qToLittleEndian(v, raw);
  b.append(raw, 8);
}
// A string with an 8-bit length, stored as UTF-16.
inline void PutShortString(QByteArray& b, const QString& text) {
  Put8(b, uint8_t(text.size()));
  Put8(b, 1);
  for (const QChar c : text) Put16(b, c.unicode());
}
inline QByteArray Record(uint16_t type, const QByteArray& data) {
  QByteArray b;
  Put16(b, type);
  Put16(b, uint16_t(data.size()));
  return b + data;
}

inline QString TempFailure() { return QStringLiteral("临时文件不能写入（磁盘已满或没有写入权限）。"); }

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

}  // namespace ui::biff8
