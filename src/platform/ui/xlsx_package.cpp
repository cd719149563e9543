#include "platform/ui/xlsx_package.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/ui/workbook.h"

namespace ui {

XlsxPartStream::XlsxPartStream(zip_file_t* file, qint64 packedBytes, QString fileName, QString part)
    : file_(file),
      limit_(std::min(kMaxPartBytes, std::max(kRatioFreeBytes, packedBytes * kMaxPartRatio))),
      fileName_(std::move(fileName)),
      part_(std::move(part)) {
  open(QIODevice::ReadOnly);
}

XlsxPartStream::~XlsxPartStream() { zip_fclose(file_); }

qint64 XlsxPartStream::readData(char* data, qint64 maxSize) {
  if (failed_) return -1;
  const zip_int64_t got = zip_fread(file_, data, zip_uint64_t(maxSize));
  if (got < 0) {
    failed_ = true;
    return -1;
  }
  read_ += got;
  if (read_ > limit_) {
    failed_ = true;
    refusal_ = read_ > kMaxPartBytes
                   ? QStringLiteral("文件“%1”中的“%2”解压后超过 %3 MB，不能读取。").arg(fileName_, part_).arg(kMaxPartBytes >> 20)
                   : QStringLiteral("文件“%1”中的“%2”解压后超过压缩时的 %3 倍，不像是电子表格，不能读取。")
                         .arg(fileName_, part_)
                         .arg(kMaxPartRatio);
    return -1;
  }
  for (qint64 i = 0; i < got; ++i) {
    if (data[i] == '<' || data[i] == '>') run_ = 0;
    else if (++run_ > kMaxTextRun) {
      failed_ = true;
      refusal_ = QStringLiteral("文件“%1”中的“%2”含有超过 %3 MB 的一段文字，不能读取。")
                     .arg(fileName_, part_)
                     .arg(kMaxTextRun >> 20);
      return -1;
    }
  }
  return got;
}

XlsxPackage::XlsxPackage(const QString& path) : fileName_(QFileInfo(path).fileName()) {
  int error = 0;
  zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip_) Damaged();
}

XlsxPackage::~XlsxPackage() { zip_discard(zip_); }

void XlsxPackage::Damaged() const { throw WorkbookError(QStringLiteral("文件“%1”已损坏。").arg(fileName_)); }

std::unique_ptr<XlsxPartStream> XlsxPackage::Open(const QString& part) const {
  const QByteArray utf8 = part.toUtf8();
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(zip_, utf8.constData(), 0, &stat) != 0) return nullptr;
  if (!(stat.valid & ZIP_STAT_COMP_SIZE)) Damaged();
  zip_file_t* file = zip_fopen(zip_, utf8.constData(), 0);
  if (!file) Damaged();
  return std::make_unique<XlsxPartStream>(file, qint64(std::min<zip_uint64_t>(stat.comp_size, kMaxPartBytes)),
                                          fileName_, part);
}

}  // namespace ui
