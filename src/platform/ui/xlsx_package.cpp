/*
 * Opens a zip archive through libzip and hands out its parts as read-only streams for the XML
 * reader, holding them to limits while they are unpacked. The first read settles the encoding, and
 * from then on the consumer gets UTF-8 whatever the part was written in. Bytes are counted as
 * libzip delivers them, then their markup is stepped through in its UTF-8 form, both before the
 * consumer sees them. The package's byte and tag counters are passed to every stream, so parts add
 * up across the book, and no stream may outlive its package.
 */
#include "platform/ui/xlsx_package.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "platform/ui/workbook_readers.h"

namespace ui {

// Takes over `file`, which the destructor closes. The part may unpack to `kMaxPartRatio` times its
// packed size, but a small part is allowed `kRatioFreeBytes` in any case and none more than
// `kMaxPartBytes`.
XlsxPartStream::XlsxPartStream(zip_file_t* file, qint64 packedBytes, UnpackedBytes& book, QString fileName,
                               QString part)
    : file_(file),
      book_(book),
      limit_(std::min(kMaxPartBytes, std::max(kRatioFreeBytes, packedBytes * kMaxPartRatio))),
      fileName_(std::move(fileName)),
      part_(std::move(part)) {
  open(QIODevice::ReadOnly);
}

XlsxPartStream::~XlsxPartStream() { zip_fclose(file_); }

// Returns -1 so that a read can pass it straight on. A reason set here is shown to the user as it
// stands; `failed_` without a reason ends as the general message about a damaged file.
qint64 XlsxPartStream::Refuse(QString reason) {
  failed_ = true;
  refusal_ = std::move(reason);
  return -1;
}

// Despite the name, the bytes that arrive and are counted are unpacked ones. The limits are tested
// after the read, so the piece that crosses one is dropped by returning -1. Returns 0 at the end
// of the part.
qint64 XlsxPartStream::ReadPacked(char* data, qint64 maxSize) {
  const zip_int64_t got = zip_fread(file_, data, zip_uint64_t(maxSize));
  if (got < 0) {
    failed_ = true;
    return -1;
  }
  read_ += got;
  book_.read += got;
  // `limit_` is never above `kMaxPartBytes`, so a total beyond that is told as a size and anything
  // lower as a ratio.
  if (read_ > limit_)
    return Refuse(read_ > kMaxPartBytes
                      ? QStringLiteral("文件“%1”中的“%2”解压后超过 %3 MB，不能读取。").arg(fileName_, part_, QString::number(kMaxPartBytes >> 20))
                      : QStringLiteral("文件“%1”中的“%2”解压后超过压缩时的 %3 倍，不像是电子表格，不能读取。")
                            .arg(fileName_, part_, QString::number(kMaxPartRatio)));
  if (book_.read > book_.limit)
    return Refuse(book_.read > kMaxPartBytes
                      ? QStringLiteral("文件“%1”解压后超过 %2 MB，不能读取。").arg(fileName_, QString::number(kMaxPartBytes >> 20))
                      : QStringLiteral("文件“%1”解压后超过压缩时的 %2 倍，不像是电子表格，不能读取。")
                            .arg(fileName_, QString::number(kMaxPartRatio)));
  return got;
}

// Must see every byte once and in order, since `shape_` carries its state from piece to piece. The
// tag total is tested after the whole piece, so it may overshoot within one.
bool XlsxPartStream::Follow(const char* data, qint64 size) {
  switch (shape_.See(data, size, book_.tags)) {
    case MarkupShape::Passed::Nothing:
      break;
    case MarkupShape::Passed::TextRun:
      Refuse(QStringLiteral("文件“%1”中的“%2”含有超过 %3 MB 的一段文字，不能读取。").arg(fileName_, part_, QString::number(kMaxTextRun >> 20)));
      return false;
    case MarkupShape::Passed::Attributes:
      Refuse(QStringLiteral("文件“%1”中的“%2”有带着超过 %3 个属性的元素，不像是电子表格，不能读取。")
                 .arg(fileName_, part_, QString::number(kMaxAttributes)));
      return false;
    case MarkupShape::Passed::Depth:
      Refuse(QStringLiteral("文件“%1”中的“%2”的元素嵌套超过 %3 层，不像是电子表格，不能读取。")
                 .arg(fileName_, part_, QString::number(kMaxDepth)));
      return false;
    case MarkupShape::Passed::Dtd:
      Refuse(QStringLiteral("文件“%1”中的“%2”含有文档类型定义（DTD），不像是电子表格，不能读取。").arg(fileName_, part_));
      return false;
  }
  if (book_.tags > kMaxBookTags) {
    Refuse(QStringLiteral("文件“%1”含有超过 %2 个 XML 标记，不像是电子表格，不能读取。").arg(fileName_, QString::number(kMaxBookTags)));
    return false;
  }
  return true;
}

// The decoder remembers half a character between calls, so pieces must be passed in order and the
// result may be empty. Callers have to test `failed_` afterwards.
QByteArray XlsxPartStream::FromUtf16(const char* data, qint64 size) {
  const QString text = (*utf16_)(QByteArrayView(data, size));
  if (utf16_->hasError()) failed_ = true;
  return text.toUtf8();
}

// Runs once, before the first byte is handed out, and leaves in `pending_` all that it read ahead,
// under a declaration of its own.
bool XlsxPartStream::Begin() {
  begun_ = true;
  // The encoding is told from the first four bytes, as the XML reader tells it.
  QByteArray head;
  char buffer[4096];
  qint64 got = 1;
  while (head.size() < 4 && (got = ReadPacked(buffer, 4 - head.size())) > 0) head.append(buffer, qsizetype(got));
  if (got < 0) return false;
  // The '<' hint tells UTF-16 without a byte-order mark: 3C 00 3F 00 is little-endian. No answer
  // counts as UTF-8.
  const std::optional<QStringConverter::Encoding> told = QStringConverter::encodingForData(head, u'<');
  const bool wide = told && *told != QStringConverter::Utf8;
  const QString refusal =
      QStringLiteral("文件“%1”中的“%2”不是以 UTF-8 或 UTF-16 编码的，不像是电子表格，不能读取。").arg(fileName_, part_);
  if (wide && *told != QStringConverter::Utf16 && *told != QStringConverter::Utf16LE &&
      *told != QStringConverter::Utf16BE) {
    Refuse(refusal);
    return false;
  }
  // The part so far in UTF-8, without a byte-order mark.
  QByteArray text;
  if (wide) {
    utf16_.emplace(*told);
    text = FromUtf16(head.constData(), head.size());
  } else {
    text = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
  }
  // True means bytes were read, not that `text` grew: half a character adds nothing yet. Hence the
  // loops below test the text itself.
  const auto more = [&] {
    got = ReadPacked(buffer, sizeof buffer);
    if (got > 0) text += wide ? FromUtf16(buffer, got) : QByteArray(buffer, qsizetype(got));
    return got > 0;
  };
  // Six bytes are "<?xml" and the one after it, which tells a declaration from "<?xml-stylesheet".
  // A shorter part simply ends the loop.
  while (text.size() < 6 && more()) {
  }
  if (got < 0 || failed_) return false;
  // A declaration ("<?xml" and a space) is read whole; it may name only the encoding the part is in.
  qsizetype body = 0;
  static const QByteArray kSpaces(" \t\r\n", 4);
  if (text.startsWith("<?xml") && text.size() > 5 && kSpaces.contains(text[5])) {
    constexpr qsizetype kLongestDeclaration = 4096;
    qsizetype end = -1;
    while ((end = text.indexOf("?>")) < 0 && text.size() < kLongestDeclaration && more()) {
    }
    if (got < 0 || failed_) return false;
    if (end < 0) {
      failed_ = true;
      return false;
    }
    static const QRegularExpression kEncoding(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([^\"']*)\\1"));
    const QRegularExpressionMatch match = kEncoding.match(QString::fromUtf8(text.left(end)));
    const QString named = match.hasMatch() ? match.captured(2).toUpper() : QString();
    const bool utf16 = named == u"UTF-16" || named == u"UTF-16LE" || named == u"UTF-16BE";
    if (!named.isEmpty() && named != u"UTF-8" && !utf16) {
      Refuse(refusal);
      return false;
    }
    // UTF-16 named over bytes of UTF-8, or the other way round: no reader can take both.
    if (!named.isEmpty() && utf16 != wide) {
      failed_ = true;
      return false;
    }
    body = end + 2;
  }
  // The text is UTF-8 by now, so a declaration still naming UTF-16 would mislead the reader.
  pending_ = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + text.mid(body);
  return Follow(pending_.constData(), pending_.size());
}

qint64 XlsxPartStream::readData(char* data, qint64 maxSize) {
  if (failed_ || (!begun_ && !Begin())) return -1;
  // A part in UTF-16 goes to the reader decoded, in pieces of about the size asked for (a piece
  // of half a character decodes to nothing yet).
  while (utf16_ && pendingAt_ == pending_.size()) {
    QByteArray packed(qsizetype(std::min<qint64>(maxSize, 65536)), Qt::Uninitialized);
    const qint64 got = ReadPacked(packed.data(), packed.size());
    if (got <= 0) {
      // A byte left over is half a character.
      if (got == 0 && read_ % 2 != 0) failed_ = true;
      return failed_ ? -1 : got;
    }
    pending_ = FromUtf16(packed.constData(), got);
    pendingAt_ = 0;
    if (failed_ || !Follow(pending_.constData(), pending_.size())) return -1;
  }
  // Already followed when it was put in `pending_`. Decoding can lengthen a piece: 4096 bytes of
  // UTF-16 may become 6144 of UTF-8, given out as 4096 and then 2048.
  if (pendingAt_ < pending_.size()) {
    const qint64 count = std::min<qint64>(maxSize, pending_.size() - pendingAt_);
    std::memcpy(data, pending_.constData() + pendingAt_, size_t(count));
    pendingAt_ += qsizetype(count);
    return count;
  }
  // Reached only by UTF-8 parts, once the bytes read ahead are used up.
  const qint64 got = ReadPacked(data, maxSize);
  if (got <= 0) return got;
  return Follow(data, got) ? got : -1;
}

// A state machine over single bytes that may stop and resume anywhere, even inside a tag. For `<a
// b="/">` it counts one tag, one attribute and one level; the slash is inside the value, so the
// element stays open.
MarkupShape::Passed MarkupShape::See(const char* data, qint64 size, qint64& tags) {
  static const QByteArray kComment("--"), kCData("[CDATA["), kDoctype("DOCTYPE");
  for (qint64 i = 0; i < size; ++i) {
    const char c = data[i];
    // Where a tag (or a stretch stepped through whole) ends, a new run begins.
    bool ended = false;
    switch (state_) {
      case State::Text:
        if (c == '<') {
          state_ = State::Open;
          ++tags;
          run_ = 0;
        }
        break;
      case State::Open:
        if (c == '/') {
          state_ = State::EndTag;
        } else if (c == '?') {
          state_ = State::Instruction;
          last_ = 0;
        } else if (c == '!') {
          state_ = State::Bang;
          bang_.clear();
        } else if (c == '>') {
          ended = true;
        } else {
          state_ = State::StartTag;
          attributes_ = 0;
          last_ = c;
          if (++depth_ > kMaxDepth) return Passed::Depth;
        }
        break;
      case State::StartTag:
        if (c == '"' || c == '\'') {
          state_ = State::Value;
          quote_ = c;
        } else if (c == '=') {
          if (++attributes_ > kMaxAttributes) return Passed::Attributes;
        } else if (c == '>') {
          if (last_ == '/') --depth_;
          ended = true;
        }
        last_ = c;
        break;
      case State::Value:
        if (c == quote_) state_ = State::StartTag;
        last_ = c;
        break;
      case State::EndTag:
        if (c == '>') {
          // A stray end tag must not take the depth below zero, or later elements could nest
          // deeper than the limit.
          depth_ = std::max(0, depth_ - 1);
          ended = true;
        }
        break;
      case State::Bang:
        // `bang_` grows only while it still begins one of the three openings, so it stays at seven
        // characters or fewer.
        bang_ += c;
        if (bang_ == kComment) {
          state_ = State::Comment;
          // Cleared so that the opening dashes don't count towards the closing ones: "<!-->" is
          // still open.
          last_ = beforeLast_ = 0;
        } else if (bang_ == kCData) {
          state_ = State::CData;
          last_ = beforeLast_ = 0;
        } else if (bang_.compare(kDoctype, Qt::CaseInsensitive) == 0) {
          return Passed::Dtd;
        } else if (!kComment.startsWith(bang_) && !kCData.startsWith(bang_) &&
                   !kDoctype.startsWith(bang_.toUpper())) {
          state_ = State::Declaration;
          ended = c == '>';
        }
        break;
      case State::Comment:
      case State::CData:
        ended = c == '>' && last_ == beforeLast_ && last_ == (state_ == State::Comment ? '-' : ']');
        beforeLast_ = last_;
        last_ = c;
        break;
      case State::Instruction:
        ended = c == '>' && last_ == '?';
        last_ = c;
        break;
      case State::Declaration:
        ended = c == '>';
        break;
    }
    // The run counts every character since the last end or '<', so a long tag, value, comment or
    // CDATA section is stopped like long text.
    if (ended) {
      state_ = State::Text;
      run_ = 0;
    } else if (++run_ > kMaxTextRun) {
      return Passed::TextRun;
    }
  }
  return Passed::Nothing;
}

XlsxPackage::XlsxPackage(const QString& path) : fileName_(QFileInfo(path).fileName()) {
  const qint64 fileBytes = QFileInfo(path).size();
  // The file size is capped before multiplying, which keeps the product bounded however large the
  // file is.
  unpacked_.limit = std::min(kMaxPartBytes, std::max(kBookRatioFreeBytes, std::min(fileBytes, kMaxPartBytes) * kMaxPartRatio));
  int error = 0;
  zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip_) Damaged();
}

XlsxPackage::~XlsxPackage() { zip_discard(zip_); }

void XlsxPackage::Damaged() const { ThrowDamaged(fileName_); }

// Returns null when the archive has no such part, leaving the caller to decide whether it is
// required. Each call starts the part afresh, and its bytes count towards the book again.
std::unique_ptr<XlsxPartStream> XlsxPackage::Open(const QString& part) const {
  const QByteArray utf8 = part.toUtf8();
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(zip_, utf8.constData(), 0, &stat) != 0) return nullptr;
  // The ratio limit rests on the packed size, which means something only when libzip marks it
  // valid.
  if (!(stat.valid & ZIP_STAT_COMP_SIZE)) Damaged();
  zip_file_t* file = zip_fopen(zip_, utf8.constData(), 0);
  if (!file) Damaged();
  return std::make_unique<XlsxPartStream>(file, qint64(std::min<zip_uint64_t>(stat.comp_size, kMaxPartBytes)),
                                          unpacked_, fileName_, part);
}

}  // namespace ui
