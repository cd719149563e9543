#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <optional>

#include "elements/picture/image_placement.h"

namespace elements {

// Draws a picture into the box (x, y, width, height) of a surface, in the surface's pixels, placed
// by mode, random flag and rate, then rotated about the surface origin and shifted. The picture
// comes from a file or from the bytes of a whole picture file; both are decoded once and cached.
// A missing or unreadable picture (a WMF file, an empty byte block) draws nothing. Returns the
// rectangle the picture was drawn into (before rotation and shift), or nothing.
//
// Callers that only place and stretch leave the last five arguments at 0.
std::optional<QRect> DrawImageFile(QPainter& surface, const QString& path, int x, int y, int width, int height,
                                   int16_t mode, int16_t random = 0, int16_t rate = 0, int16_t rotation = 0,
                                   int16_t shiftX = 0, int16_t shiftY = 0);
std::optional<QRect> DrawImageStream(QPainter& surface, const QByteArray& bytes, int x, int y, int width,
                                     int height, int16_t mode, int16_t random = 0, int16_t rate = 0,
                                     int16_t rotation = 0, int16_t shiftX = 0, int16_t shiftY = 0);

// The same onto any paint device (an image, a pixmap, a printer).
std::optional<QRect> DrawImageFile(QPaintDevice& surface, const QString& path, const QRect& box,
                                   const ImagePlacement& placement);
std::optional<QRect> DrawImageStream(QPaintDevice& surface, const QByteArray& bytes, const QRect& box,
                                     const ImagePlacement& placement);

// Draws an already decoded picture the same way; `random` supplies the random placement.
std::optional<QRect> DrawPicture(QPainter& surface, const QImage& picture, const QRect& box,
                                 const ImagePlacement& placement, const RandomUnit& random = {});

} // namespace elements
