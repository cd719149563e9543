#pragma once
// The zip package of an .xlsx file, its parts streamed through libzip a block at a time. A part
// may not unpack to more than kMaxPartBytes, nor (beyond the first kRatioFreeBytes) to more than
// kMaxPartRatio times its packed size, nor hold a run of kMaxTextRun bytes without markup (the
// XML reader would gather such a run into one string); and all the parts read from one file
// together may not unpack to more than kMaxPartBytes, nor (beyond the first kBookRatioFreeBytes)
// to more than kMaxPartRatio times the file's size, nor hold more than kMaxBookTags tags (each
// costs the XML reader its time, some tenths of a microsecond, however short), however many
// parts share them. Nor may an element carry more than kMaxAttributes attributes (the XML reader
// checks each against all before it, a time growing with the square of their number), nor stand
// deeper than kMaxDepth elements (each level costs it memory), nor hold a document type
// definition (its entities and default attributes would grow the markup after it was counted;
// the format allows none). The markup is followed as it streams past, before the XML reader sees
// it. A file that tries is refused, naming the file (and the part), before it can take the memory
// or the time it asks for.
//
// The XML reader is handed every part in UTF-8, the markup as it was followed: a part in UTF-16
// (told by its byte-order mark or first bytes, as the reader would tell it) is decoded first, and
// the part's own XML declaration gives way to one naming UTF-8. A part that declares any other
// encoding (the format allows UTF-8 and UTF-16 only) is refused.

#include <zip.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <memory>
#include <optional>

namespace ui {

constexpr qint64 kMaxPartBytes = qint64(1) << 30;
constexpr qint64 kMaxPartRatio = 100;
constexpr qint64 kRatioFreeBytes = qint64(1) << 20;
constexpr qint64 kMaxTextRun = qint64(1) << 20;
constexpr qint64 kBookRatioFreeBytes = qint64(64) << 20;
// Six for each of the most cells a workbook may hold (a cell of an inline text takes six).
constexpr qint64 kMaxBookTags = 12582912;
// Far above what a spreadsheet program writes (a dozen on a row or a cell format, some twenty
// namespaces on a part's first element; a cell lies five deep).
constexpr int kMaxAttributes = 100;
constexpr int kMaxDepth = 256;

// The shape of a part's markup, followed byte by byte: the elements open, the attributes of the
// one being read, and the run of bytes since the last tag began or ended (a '>' within an
// attribute's value ends nothing). Comments, CDATA sections, processing instructions and
// declarations are stepped through whole; a document type declaration is refused.
class MarkupShape {
 public:
  enum class Passed { Nothing, TextRun, Attributes, Depth, Dtd };
  // Follows `size` more bytes, counting each tag begun in `tags`; says which bound they pass.
  Passed See(const char* data, qint64 size, qint64& tags);

 private:
  enum class State { Text, Open, StartTag, Value, EndTag, Bang, Comment, CData, Instruction, Declaration };
  State state_ = State::Text;
  char quote_ = 0;
  char last_ = 0, beforeLast_ = 0;
  QByteArray bang_;  // after "<!", until it says what follows (at most "DOCTYPE")
  int depth_ = 0;
  int attributes_ = 0;
  qint64 run_ = 0;
};

// What the parts of one file have unpacked so far, and the most they may.
struct UnpackedBytes {
  qint64 read = 0;
  qint64 limit = 0;
  qint64 tags = 0;  // the '<' read
};

// One part, read once from the start; a read past a bound fails and Refusal() says why.
class XlsxPartStream : public QIODevice {
 public:
  XlsxPartStream(zip_file_t* file, qint64 packedBytes, UnpackedBytes& book, QString fileName, QString part);
  ~XlsxPartStream() override;
  bool isSequential() const override { return true; }
  // Empty while the part keeps within its bounds.
  QString Refusal() const { return refusal_; }
  bool Failed() const { return failed_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  // Sets the refusal; -1 for readData.
  qint64 Refuse(QString reason);
  // Up to `maxSize` bytes of the part as it is packed, counted against the bounds; 0 at its end,
  // -1 past a bound or when it cannot be unpacked.
  qint64 ReadPacked(char* data, qint64 maxSize);
  // Follows the markup of bytes about to go to the XML reader; false (the part refused) past a bound.
  bool Follow(const char* data, qint64 size);
  // Reads the part's first bytes and its declaration: the encoding, and the beginning of what the
  // XML reader gets in `pending_`. False when the part is refused or damaged.
  bool Begin();
  // `size` bytes of a UTF-16 part as UTF-8; fails the part on bytes that are no UTF-16.
  QByteArray FromUtf16(const char* data, qint64 size);

  zip_file_t* file_;
  UnpackedBytes& book_;
  qint64 limit_;
  qint64 read_ = 0;
  MarkupShape shape_;
  bool failed_ = false;
  bool begun_ = false;
  std::optional<QStringDecoder> utf16_;  // for a part in UTF-16
  QByteArray pending_;                   // for the XML reader, from pendingAt_ on
  qsizetype pendingAt_ = 0;
  QString fileName_;
  QString part_;
  QString refusal_;
};

class XlsxPackage {
 public:
  // Throws WorkbookError, naming the file, when it is no zip archive.
  explicit XlsxPackage(const QString& path);
  ~XlsxPackage();
  XlsxPackage(const XlsxPackage&) = delete;
  XlsxPackage& operator=(const XlsxPackage&) = delete;

  // The part as a stream opened for reading; null when the package has no such part.
  std::unique_ptr<XlsxPartStream> Open(const QString& part) const;
  // The file's name as the messages give it.
  QString FileName() const { return fileName_; }
  // "文件“name”已损坏。"
  [[noreturn]] void Damaged() const;

 private:
  zip_t* zip_ = nullptr;
  QString fileName_;
  // Counted by every part opened; the parts read one after another, never at once.
  mutable UnpackedBytes unpacked_;
};

}  // namespace ui
