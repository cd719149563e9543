#include "elements/picture/draw_image.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

#include "platform/graphics/picture_cache.h"

namespace elements {

namespace {

ImagePlacement Placement(int16_t mode, int16_t random, int16_t rate, int16_t rotation, int16_t shiftX, int16_t shiftY)
{
    return {mode, random, rate, rotation, shiftX, shiftY};
}

template <typename Source>
std::optional<QRect> DrawOnDevice(QPaintDevice& device, const Source& source, const QRect& box,
                                  const ImagePlacement& placement)
{
    const QImage picture = graphics::PictureCache::Instance().Load(source);
    if (picture.isNull())
        return std::nullopt;
    QPainter painter(&device);
    if (!painter.isActive())
        return std::nullopt;
    return DrawPicture(painter, picture, box, placement);
}

// What of a picture placed in `box` can show on the surface: a picture fitted to the box shows
// no more pixels than the box has on the device, so it is decoded no larger (a thumbnail of a
// background scanned at 600 dpi takes a few megabytes, not hundreds). Other placements show the
// picture at its own size: invalid, the whole picture.
QSize ShownWithin(const QPainter& surface, const QRect& box, const ImagePlacement& placement)
{
    const bool fitted = (placement.mode == ImageFit && placement.rate == 0) || placement.mode == ImageFitNoEnlarge;
    if (!fitted || box.isEmpty() || placement.rotation != 0)
        return {};
    const QTransform device = surface.deviceTransform();
    if (device.type() > QTransform::TxScale)
        return {};
    const double scale = std::max({1.0, std::abs(device.m11()), std::abs(device.m22())});
    return QSize(int(std::ceil(box.width() * scale)), int(std::ceil(box.height() * scale)));
}

} // namespace

std::optional<QRect> DrawPicture(QPainter& surface, const QImage& picture, const QRect& box,
                                 const ImagePlacement& placement, const RandomUnit& random)
{
    if (picture.isNull() || !surface.isActive())
        return std::nullopt;
    const auto target = PlaceImage(picture.size(), box, placement,
                                   random ? random : ClockSeededRandom());
    if (!target)
        return std::nullopt;

    surface.save();
    // Rotation first, then the shift: a point p lands at rotate(p) + shift.
    QTransform turn;
    turn.rotate(placement.rotation);
    surface.setTransform(turn * QTransform::fromTranslate(placement.shiftX, placement.shiftY), true);
    surface.setRenderHint(QPainter::SmoothPixmapTransform);
    if (surface.transform().type() <= QTransform::TxTranslate) {
        // Plain placement (thumbnails, backgrounds): draw a cached copy already at the drawn size.
        surface.drawImage(target->topLeft(), graphics::PictureCache::Instance().Scaled(picture, target->size()));
    } else {
        surface.drawImage(QRectF(*target), picture);
    }
    surface.restore();
    return target;
}

std::optional<QRect> DrawImageFile(QPainter& surface, const QString& path, int x, int y, int width, int height,
                                   int16_t mode, int16_t random, int16_t rate, int16_t rotation, int16_t shiftX,
                                   int16_t shiftY)
{
    const ImagePlacement placement = Placement(mode, random, rate, rotation, shiftX, shiftY);
    const QRect box(x, y, width, height);
    return DrawPicture(surface, graphics::PictureCache::Instance().Load(path, ShownWithin(surface, box, placement)),
                       box, placement);
}

std::optional<QRect> DrawImageStream(QPainter& surface, const QByteArray& bytes, int x, int y, int width,
                                     int height, int16_t mode, int16_t random, int16_t rate, int16_t rotation,
                                     int16_t shiftX, int16_t shiftY)
{
    const ImagePlacement placement = Placement(mode, random, rate, rotation, shiftX, shiftY);
    const QRect box(x, y, width, height);
    return DrawPicture(surface, graphics::PictureCache::Instance().Load(bytes, ShownWithin(surface, box, placement)),
                       box, placement);
}

std::optional<QRect> DrawImageFile(QPaintDevice& surface, const QString& path, const QRect& box,
                                   const ImagePlacement& placement)
{
    return DrawOnDevice(surface, path, box, placement);
}

std::optional<QRect> DrawImageStream(QPaintDevice& surface, const QByteArray& bytes, const QRect& box,
                                     const ImagePlacement& placement)
{
    return DrawOnDevice(surface, bytes, box, placement);
}

} // namespace elements
