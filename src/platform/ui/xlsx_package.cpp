#include "platform/ui/xlsx_package.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/ui/workbook_readers.h"

namespace ui {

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

qint64 XlsxPartStream::Refuse(QString reason) {
  failed_ = true;
  refusal_ = std::move(reason);
  return -1;
}

qint64 XlsxPartStream::readData(char* data, qint64 maxSize) {
  if (failed_) return -1;
  const zip_int64_t got = zip_fread(file_, data, zip_uint64_t(maxSize));
  if (got < 0) {
    failed_ = true;
    return -1;
  }
  read_ += got;
  book_.read += got;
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
  switch (shape_.See(data, got, book_.tags)) {
    case MarkupShape::Passed::Nothing:
      break;
    case MarkupShape::Passed::TextRun:
      return Refuse(QStringLiteral("文件“%1”中的“%2”含有超过 %3 MB 的一段文字，不能读取。")
                        .arg(fileName_, part_, QString::number(kMaxTextRun >> 20)));
    case MarkupShape::Passed::Attributes:
      return Refuse(QStringLiteral("文件“%1”中的“%2”有带着超过 %3 个属性的元素，不像是电子表格，不能读取。")
                        .arg(fileName_, part_, QString::number(kMaxAttributes)));
    case MarkupShape::Passed::Depth:
      return Refuse(QStringLiteral("文件“%1”中的“%2”的元素嵌套超过 %3 层，不像是电子表格，不能读取。")
                        .arg(fileName_, part_, QString::number(kMaxDepth)));
  }
  if (book_.tags > kMaxBookTags)
    return Refuse(QStringLiteral("文件“%1”含有超过 %2 个 XML 标记，不像是电子表格，不能读取。").arg(fileName_, QString::number(kMaxBookTags)));
  return got;
}

MarkupShape::Passed MarkupShape::See(const char* data, qint64 size, qint64& tags) {
  static const QByteArray kComment("--"), kCData("[CDATA[");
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
          depth_ = std::max(0, depth_ - 1);
          ended = true;
        }
        break;
      case State::Bang:
        bang_ += c;
        if (bang_ == kComment) {
          state_ = State::Comment;
          last_ = beforeLast_ = 0;
        } else if (bang_ == kCData) {
          state_ = State::CData;
          last_ = beforeLast_ = 0;
        } else if (!kComment.startsWith(bang_) && !kCData.startsWith(bang_)) {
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
  unpacked_.limit = std::min(kMaxPartBytes, std::max(kBookRatioFreeBytes, std::min(fileBytes, kMaxPartBytes) * kMaxPartRatio));
  int error = 0;
  zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip_) Damaged();
}

XlsxPackage::~XlsxPackage() { zip_discard(zip_); }

void XlsxPackage::Damaged() const { ThrowDamaged(fileName_); }

std::unique_ptr<XlsxPartStream> XlsxPackage::Open(const QString& part) const {
  const QByteArray utf8 = part.toUtf8();
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(zip_, utf8.constData(), 0, &stat) != 0) return nullptr;
  if (!(stat.valid & ZIP_STAT_COMP_SIZE)) Damaged();
  zip_file_t* file = zip_fopen(zip_, utf8.constData(), 0);
  if (!file) Damaged();
  return std::make_unique<XlsxPartStream>(file, qint64(std::min<zip_uint64_t>(stat.comp_size, kMaxPartBytes)),
                                          unpacked_, fileName_, part);
}

}  // namespace ui
