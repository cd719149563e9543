#pragma once
// The one bound on the pictures a template keeps in the account set, its background (背景图片) and
// its icon (模板图标): the designer's 模板属性, 导入模板 and the online library's 下载 all judge a
// picture by it before they store anything. It holds an A4 page scanned in colour at 300 dpi kept
// as BMP (26 MB) or at 600 dpi as JPEG; a larger picture (an A4 page at 600 dpi as BMP is 104 MB)
// is refused with its size named, and can still be used from its file.

#include <QSize>
#include <QString>
#include <QtGlobal>

namespace template_model {

inline constexpr qint64 kMaxStoredPictureBytes = qint64(32) * 1024 * 1024;

// The sentence saying that a picture of `bytes` bytes (`what`: "背景图片", "控件\"图片1\"的图片") is
// larger than `bound` bytes, both in kilobytes: "背景图片容量为102000KB，大于模板可以存放的32768KB".
QString PictureTooLarge(const QString& what, qint64 bytes, qint64 bound);

// Empty when a picture of `bytes` bytes may be stored as `column` (背景图片 or 模板图标); otherwise
// PictureTooLarge for it and kMaxStoredPictureBytes.
QString StoredPictureRefusal(const QString& column, qint64 bytes);

// Empty when a picture element's picture (MImage) of `bytes` bytes may be stored; otherwise
// PictureTooLarge for "控件\"`element`\"的图片" and ElementRow::kMaxPictureBytes (it is decoded whole
// each time the element is built, and a larger one is never drawn).
QString ElementPictureRefusal(const QString& element, qint64 bytes);

// A picture file chosen as a template's background, as its header declares it: its size in
// pixels when that is above 0 each way, within the bound every picture keeps (picture_bounds.h)
// and held by the file's bytes; otherwise an invalid size and the refusal naming the file (no
// picture, or none whose size can be read; too large).
struct BackgroundFile {
  QSize size;
  QString refusal;
};
BackgroundFile MeasureBackgroundFile(const QString& path);

}  // namespace template_model
