#include "template/model/stored_picture.h"

#include "template/model/element_row.h"

namespace template_model {

namespace {

// Kilobytes as the designer's question counts them: a part of one counts as one.
QString Kilobytes(qint64 bytes) { return QString::number((bytes + 1023) / 1024); }

}  // namespace

QString PictureTooLarge(const QString& what, qint64 bytes, qint64 bound) {
  return QStringLiteral("%1容量为%2KB，大于模板可以存放的%3KB").arg(what, Kilobytes(bytes), Kilobytes(bound));
}

QString StoredPictureRefusal(const QString& column, qint64 bytes) {
  return bytes <= kMaxStoredPictureBytes ? QString() : PictureTooLarge(column, bytes, kMaxStoredPictureBytes);
}

QString ElementPictureRefusal(const QString& element, qint64 bytes) {
  return bytes <= ElementRow::kMaxPictureBytes
             ? QString()
             : PictureTooLarge(QStringLiteral("控件\"%1\"的图片").arg(element), bytes, ElementRow::kMaxPictureBytes);
}

}  // namespace template_model
