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
                      ? QStringLiteral("文件“%1”中的“%2”解压后超过 %3 MB，不能读取。").arg(fileName_, part_).arg(kMaxPartBytes >> 20)
                      : QStringLiteral("文件“%1”中的“%2”解压后超过压缩时的 %3 倍，不像是电子表格，不能读取。")
                            .arg(fileName_, part_)
                            .arg(kMaxPartRatio));
  if (book_.read > book_.limit)
    return Refuse(book_.read > kMaxPartBytes
                      ? QStringLiteral("文件“%1”解压后超过 %2 MB，不能读取。").arg(fileName_).arg(kMaxPartBytes >> 20)
                      : QStringLiteral("文件“%1”解压后超过压缩时的 %2 倍，不像是电子表格，不能读取。")
                            .arg(fileName_)
                            .arg(kMaxPartRatio));
  for (qint64 i = 0; i < got; ++i) {
    if (data[i] == '<') {
      run_ = 0;
      ++book_.tags;
    } else if (data[i] == '>') {
      run_ = 0;
    } else if (++run_ > kMaxTextRun) {
      return Refuse(QStringLiteral("文件“%1”中的“%2”含有超过 %3 MB 的一段文字，不能读取。")
                        .arg(fileName_, part_)
                        .arg(kMaxTextRun >> 20));
    }
  }
  if (book_.tags > kMaxBookTags)
    return Refuse(QStringLiteral("文件“%1”含有超过 %2 个 XML 标记，不像是电子表格，不能读取。").arg(fileName_).arg(kMaxBookTags));
  return got;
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
