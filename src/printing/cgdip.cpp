#include "printing/cgdip.h"

#include <algorithm>

#include "elements/picture/picture_object.h"
#include "platform/graphics/picture_cache.h"
#include "printing/draw_surface.h"

namespace printing {

QByteArray CGDIP::GetJpgArrayForm24Dib(const QImage& Img, int& Quality) {
  Quality = std::clamp(Quality, 0, 100);
  if (Img.isNull()) return {};
  return graphics::EncodeJpeg(Img.convertToFormat(QImage::Format_RGB888), Quality);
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
