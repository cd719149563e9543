#pragma once
// The backup file of an account set (.PIB) and the class that writes and reads it.
//
// Layout of the file: the uncompressed length as a signed 32-bit little-endian integer, then
// one zlib stream (RFC 1950) as compress2 writes it. Nothing else: no magic, no version.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace frame {

// A file that cannot be read or written; carries a message for the user.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const QString& message);
  QString Message() const { return QString::fromUtf8(what()); }
};

// The buffer size either direction prepares for n bytes: n + 1% + 12, rounded half to even.
int64_t CompressionCapacity(int64_t n);

class clsCryptoAPI {
 public:
  // After a compression: the stream's length and the input's; after a decompression: the
  // input stream's length and the length the caller passed.
  int32_t ValueCompressedSize() const { return compressedSize_; }
  int32_t ValueDecompressedSize() const { return decompressedSize_; }

  // Replace TheData by its zlib stream / by the bytes of its stream; return zlib's code
  // (0 success, -2 bad level, -3 damaged stream, -4 no memory, -5 buffer too small).
  int32_t CompressByteArray(QByteArray& TheData, int16_t CompressionLevel);
  int32_t DecompressByteArray(QByteArray& TheData, int32_t OriginalSize);

  // Write FilePathOut as the backup layout of FilePathIn, or as the bytes of the backup
  // FilePathIn. The output is written to a temporary file that replaces FilePathOut only
  // when everything succeeded, so a failure never costs an existing file. A missing, empty
  // or unreadable input, or an output that cannot be written, throws FileError.
  // DecompressFile inflates in small pieces straight into the output, never holding the whole
  // content: it refuses (-3) a file shorter than its length field, a stored length that is
  // negative or larger than any zlib stream of that size can yield, and a stream that does not
  // yield exactly the stored length; it stops (-5) as soon as the stream yields more than the
  // stored length allows, and throws FileError when the disk has less room than the stored length.
  int32_t CompressFile(const QString& FilePathIn, const QString& FilePathOut, int16_t CompressionLevel);
  int32_t DecompressFile(const QString& FilePathIn, const QString& FilePathOut);

 private:
  int32_t compressedSize_ = 0;
  int32_t decompressedSize_ = 0;
};

}  // namespace frame
