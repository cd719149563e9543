#include "frame/compressed_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QtEndian>
#include <cmath>
#include <algorithm>
#include <limits>
#include <vector>
#include <zlib.h>

#include "platform/data/held_files.h"
#include "platform/system/system_error_text.h"

namespace frame {

namespace {

// Deflate never packs more than 1032 bytes into one byte of its output (RFC 1951's longest
// match per shortest code); a stored length beyond that ratio cannot be genuine.
constexpr int64_t kMaxInflateRatio = 1032;
// The piece of stream read, and of output written, at a time while a backup is restored.
constexpr size_t kStreamChunk = 64 * 1024;

// The failure of `file`'s last call on `path`, with its reason in Chinese.
[[noreturn]] void FailReading(const QFileDevice& file, const QString& path) {
  throw FileError(QStringLiteral("不能读取文件“%1”：%2").arg(path, system_layer::FileErrorText(file)));
}
[[noreturn]] void FailWriting(const QFileDevice& file, const QString& path) {
  throw FileError(QStringLiteral("不能写入文件“%1”：%2").arg(path, system_layer::FileErrorText(file)));
}

// A database this program has open is neither read nor written as a plain file: a descriptor
// of ours would drop its connections' locks.
void RefuseHeld(const QString& path) {
  if (data::IsHeldFile(path)) throw FileError(data::HeldFileText(path));
}

QByteArray ReadWholeFile(const QString& path) {
  RefuseHeld(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    FailReading(file, path);
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    FailReading(file, path);
  return bytes;
}

void WriteWholeFile(const QString& path, const QByteArray& head, const QByteArray& body) {
  RefuseHeld(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size() || file.write(body) != body.size() ||
      !file.commit())
    FailWriting(file, path);
}

}  // namespace

FileError::FileError(const QString& message) : std::runtime_error(message.toStdString()) {}

int64_t CompressionCapacity(int64_t n) {
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  return int64_t(std::nearbyint(double(n) + double(n) * 0.01 + 12.0));
}

int32_t clsCryptoAPI::CompressByteArray(QByteArray& TheData, int16_t CompressionLevel) {
  const int64_t n = TheData.size();
  decompressedSize_ = int32_t(n);
  QByteArray out(CompressionCapacity(n), Qt::Uninitialized);
  uLongf length = uLongf(out.size());
  const int code = compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                             reinterpret_cast<const Bytef*>(TheData.constData()), uLong(n), CompressionLevel);
  if (code != Z_OK) return code;
  out.truncate(qsizetype(length));
  TheData = out;
  compressedSize_ = int32_t(length);
  return code;
}

int32_t clsCryptoAPI::DecompressByteArray(QByteArray& TheData, int32_t OriginalSize) {
  decompressedSize_ = OriginalSize;
  compressedSize_ = int32_t(TheData.size());
  if (OriginalSize < 0 || int64_t(OriginalSize) > int64_t(TheData.size()) * kMaxInflateRatio + 64)
    return Z_DATA_ERROR;
  QByteArray out(CompressionCapacity(OriginalSize), Qt::Uninitialized);
  uLongf length = uLongf(out.size());
  const int code = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                              reinterpret_cast<const Bytef*>(TheData.constData()), uLong(TheData.size()));
  if (code != Z_OK) return code;
  out.truncate(qsizetype(length));
  TheData = out;
  return code;
}

int32_t clsCryptoAPI::CompressFile(const QString& FilePathIn, const QString& FilePathOut, int16_t CompressionLevel) {
  QByteArray data = ReadWholeFile(FilePathIn);
  if (data.isEmpty()) throw FileError(QStringLiteral("文件“%1”是空的。").arg(FilePathIn));
  if (data.size() > std::numeric_limits<int32_t>::max())
    throw FileError(QStringLiteral("文件“%1”太大。").arg(FilePathIn));
  const int32_t length = int32_t(data.size());
  const int32_t code = CompressByteArray(data, CompressionLevel);
  if (code != Z_OK) return code;
  QByteArray head(4, '\0');
  qToLittleEndian<qint32>(length, head.data());
  WriteWholeFile(FilePathOut, head, data);
  return code;
}

int32_t clsCryptoAPI::DecompressFile(const QString& FilePathIn, const QString& FilePathOut) {
  // The stream is inflated piece by piece straight into the output file: the stored length is
  // checked against the stream's size and the free disk space first, and the output is never
  // let grow past it, so a forged length costs neither memory nor disk.
  RefuseHeld(FilePathIn);
  RefuseHeld(FilePathOut);
  QFile in(FilePathIn);
  if (!in.open(QIODevice::ReadOnly))
    FailReading(in, FilePathIn);
  char head[4];
  if (in.read(head, 4) != 4) return Z_DATA_ERROR;
  const int32_t length = qFromLittleEndian<qint32>(head);
  const int64_t streamSize = in.size() - 4;
  decompressedSize_ = length;
  compressedSize_ = int32_t(std::min<int64_t>(streamSize, std::numeric_limits<int32_t>::max()));
  if (length < 0 || int64_t(length) > streamSize * kMaxInflateRatio + 64) return Z_DATA_ERROR;
  const QString folder = QFileInfo(FilePathOut).absolutePath();
  if (const qint64 free = QStorageInfo(folder).bytesAvailable(); free >= 0 && free < length)
    throw FileError(QStringLiteral("磁盘空间不足：恢复需要%1字节，“%2”只有%3字节可用。").arg(QString::number(length), folder, QString::number(free)));

  QSaveFile out(FilePathOut);
  if (!out.open(QIODevice::WriteOnly))
    FailWriting(out, FilePathOut);
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return Z_MEM_ERROR;
  // What the stream may yield before it is refused as longer than the stored length allows.
  const int64_t allowed = CompressionCapacity(length);
  std::vector<Bytef> input(kStreamChunk), output(kStreamChunk);
  int64_t produced = 0;
  int code = Z_OK;
  while (code == Z_OK) {
    if (zs.avail_in == 0) {
      const qint64 got = in.read(reinterpret_cast<char*>(input.data()), qint64(input.size()));
      if (got < 0) {
        inflateEnd(&zs);
        FailReading(in, FilePathIn);
      }
      if (got == 0) {
        code = Z_DATA_ERROR;  // the stream ends before its end mark
        break;
      }
      zs.next_in = input.data();
      zs.avail_in = uInt(got);
    }
    zs.next_out = output.data();
    zs.avail_out = uInt(output.size());
    code = inflate(&zs, Z_NO_FLUSH);
    if (code == Z_NEED_DICT || code == Z_BUF_ERROR) code = Z_DATA_ERROR;
    if (code != Z_OK && code != Z_STREAM_END) break;
    const int64_t chunk = int64_t(output.size() - zs.avail_out);
    if (produced + chunk > allowed) {
      code = Z_BUF_ERROR;
      break;
    }
    // Bytes past the stored length are never written; such a stream fails below.
    const int64_t kept = std::min<int64_t>(chunk, std::max<int64_t>(0, int64_t(length) - produced));
    if (kept > 0 && out.write(reinterpret_cast<const char*>(output.data()), kept) != kept) {
      inflateEnd(&zs);
      FailWriting(out, FilePathOut);
    }
    produced += chunk;
  }
  inflateEnd(&zs);
  if (code != Z_STREAM_END) return code;
  if (produced != length) return Z_DATA_ERROR;
  if (!out.commit()) FailWriting(out, FilePathOut);
  return Z_OK;
}

}  // namespace frame
