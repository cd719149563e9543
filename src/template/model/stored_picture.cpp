/*
 * Judges pictures before a template takes them: by byte count for those kept in the account set,
 * by pixel size for a background file. The two byte checks differ in their bound and share
 * PictureTooLarge for the sentence. A background file is measured from its header, without
 * decoding its pixels. In every refusal an empty text means that the picture is accepted.
 */
#include "template/model/stored_picture.h"

#include <QFile>
#include <QFileInfo>

#include "platform/data/held_files.h"
#include "platform/graphics/picture_bounds.h"
#include "platform/graphics/picture_header.h"
#include "template/model/element_row.h"

namespace template_model {

namespace {

// Kilobytes as the designer's question counts them: a part of one counts as one.
QString Kilobytes(qint64 bytes) { return QString::number((bytes + 1023) / 1024); }

}  // namespace

QString PictureTooLarge(const QString& what, qint64 bytes, qint64 bound) {
  return QStringLiteral("%1容量为%2KB，大于模板可以存放的%3KB").arg(what, Kilobytes(bytes), Kilobytes(bound));
}

// A size equal to the bound passes. One byte more, 33554433, is rounded up to 32769KB, so the
// message still shows a figure above 32768KB.
QString StoredPictureRefusal(const QString& column, qint64 bytes) {
  return bytes <= kMaxStoredPictureBytes ? QString() : PictureTooLarge(column, bytes, kMaxStoredPictureBytes);
}

QString ElementPictureRefusal(const QString& element, qint64 bytes) {
  return bytes <= ElementRow::kMaxPictureBytes
             ? QString()
             : PictureTooLarge(QStringLiteral("控件\"%1\"的图片").arg(element), bytes, ElementRow::kMaxPictureBytes);
}

BackgroundFile MeasureBackgroundFile(const QString& path) {
  // A database this program has open is no picture, and a reader's descriptor would drop its locks.
  if (data::IsHeldFile(path)) return {QSize(), data::HeldFileText(path)};
  QFile file(path);
  graphics::PictureHeader header;
  // A file that does not open leaves the header as constructed and meets the size check below. The
  // suffix is lower-cased so that JPG and jpg reach the reader alike.
  if (file.open(QIODevice::ReadOnly)) header = graphics::ReadPictureHeader(file, QFileInfo(path).suffix().toLower().toLatin1());
  const QSize size = header.size;
  if (!size.isValid() || size.isEmpty())
    return {QSize(), QStringLiteral("图片文件\"%1\"无法读取，或读不出它的大小，不能作为背景图片。").arg(path)};
  if (!graphics::IsAllowedPictureSize(size.width(), size.height()))
    return {QSize(), QStringLiteral("图片文件\"%1\"的大小为%2×%3像素，超过了图片的最大大小（每边最多%4像素，共最多%5像素），"
                                    "不能作为背景图片。")
                         .arg(path, QString::number(size.width()), QString::number(size.height()),
                              QString::number(graphics::kMaxPictureSide), QString::number(graphics::kMaxPictureBytes / 4))};
  return {size, QString()};
}

}  // namespace template_model
