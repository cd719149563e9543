#pragma once
// CGDIP: pictures that travel as bytes of a picture file: a bitmap saved as JPEG bytes, bytes
// drawn stretched into a rectangle, bytes turned back into a picture object.

#include <QByteArray>
#include <QImage>

#include "platform/automation/object.h"

namespace printing {

class DrawSurface;

class CGDIP {
 public:
  // The picture as JPEG file bytes. Quality is clamped to 0..100 in the caller's variable.
  QByteArray GetJpgArrayForm24Dib(const QImage& Img, int& Quality);
  // The picture as GIF file bytes when an image writer for GIF is installed; empty otherwise
  // (Qt's own plugins read GIF but do not write it).
  QByteArray GetGifArrayForm24Dib(const QImage& Img);
  // Decodes the bytes and draws the whole picture stretched into the rectangle (device units of
  // the surface). Always false, as callers expect; undecodable bytes draw nothing.
  bool ShowImageFormArray(const QByteArray& data, DrawSurface& surface, int dstX, int dstY, int dstWidth, int dstHeight);
  // A picture object from the bytes; no object when they cannot be decoded.
  automation::ObjectRef ArrayToPicture(const QByteArray& data);
};

}  // namespace printing
