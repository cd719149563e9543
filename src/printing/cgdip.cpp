/*
 * Turns pictures into JPEG or GIF file bytes and, through graphics::ReadPicture, turns file bytes
 * back into an image that is either drawn or wrapped as a picture object, with no state kept
 * between calls.
 */
#include "printing/cgdip.h"

#include <algorithm>

#include <QBuffer>
#include <QImageWriter>

#include "elements/picture/picture_object.h"
#include "platform/graphics/picture_cache.h"
#include "printing/draw_surface.h"

namespace printing {

QByteArray CGDIP::GetJpgArrayForm24Dib(const QImage& Img, int& Quality) {
  // Clamping comes before the null check, so the caller's variable is corrected even for a null
  // picture: 150 comes back as 100.
  Quality = std::clamp(Quality, 0, 100);
  if (Img.isNull()) return {};
  return graphics::EncodeJpeg(Img.convertToFormat(QImage::Format_RGB888), Quality);
}

QByteArray CGDIP::GetGifArrayForm24Dib(const QImage& Img) {
  // value(0) gives an empty name when no writer handles the type, which the next line tests.
  const QByteArray format = QImageWriter::imageFormatsForMimeType("image/gif").value(0);
  if (Img.isNull() || format.isEmpty()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Bytes already written to the buffer are dropped on failure, so no partial file is returned.
  if (!writer.write(Img.convertToFormat(QImage::Format_RGB888))) return {};
  return bytes;
}

bool CGDIP::ShowImageFormArray(const QByteArray& data, DrawSurface& surface, int dstX, int dstY, int dstWidth,
                               int dstHeight) {
  const QImage picture = graphics::ReadPicture(data);
  if (!picture.isNull()) surface.DrawImage(dstX, dstY, dstWidth, dstHeight, picture);
  return false;
}

automation::ObjectRef CGDIP::ArrayToPicture(const QByteArray& data) {
  const QImage picture = graphics::ReadPicture(data);
  if (picture.isNull()) return nullptr;
  return elements::StdPicture::Create(picture);
}

}  // namespace printing
