#include "frame/compressed_file.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>
#include <limits>
#include <zlib.h>

namespace frame {

namespace {

// Deflate never packs more than 1032 bytes into one byte of its output (RFC 1951's longest
// match per shortest code); a stored length beyond that ratio cannot be genuine.
constexpr int64_t kMaxInflateRatio = 1032;

QByteArray ReadWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("不能读取文件“%1”：%2").arg(path, file.errorString()));
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw FileError(QStringLiteral("不能读取文件“%1”：%2").arg(path, file.errorString()));
  return bytes;
}

void WriteWholeFile(const QString& path, const QByteArray& head, const QByteArray& body) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size() || file.write(body) != body.size() ||
      !file.commit())
    throw FileError(QStringLiteral("不能写入文件“%1”：%2").arg(path, file.errorString()));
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
  const QByteArray file = ReadWholeFile(FilePathIn);
  if (file.size() < 4) return Z_DATA_ERROR;
  const int32_t length = qFromLittleEndian<qint32>(file.constData());
  QByteArray data = file.mid(4);
  const int32_t code = DecompressByteArray(data, length);
  if (code != Z_OK) return code;
  if (data.size() != length) return Z_DATA_ERROR;
  WriteWholeFile(FilePathOut, {}, data);
  return code;
}

}  // namespace frame
