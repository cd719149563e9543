#pragma once
// The largest picture a template, a script or a stored row can make the program allocate. A painter
// addresses at most 32,767 pixels a side, and a picture of more than 272 MB of pixels (an A3 page
// scanned at 600 dpi is 266 MB) is refused, as the picture reader refuses it.

#include <QSize>
#include <QtGlobal>

namespace graphics {

inline constexpr qint64 kMaxPictureSide = 32767;
// A JPEG is decoded once for each of its scans, each pass over every block of the whole picture.
// Cameras, scanners and the usual progressive encoders write at most a few dozen; a file of
// hundreds takes seconds to decode however small it is, and is refused, as server-side decoders
// refuse it.
inline constexpr int kMostJpegScans = 100;
// However few its scans, a JPEG read whole passes over every block of the picture once a scan, and
// a picture is decoded on the interface thread: the blocks of all the scans together are bounded,
// by what an A3 page scanned in colour at 600 dpi takes in the ten scans of the usual progressive
// encoders, with some to spare (a picture of 8000 x 8000 in 100 scans passes over 100 million).
inline constexpr qint64 kMostJpegScanBlocks = 24'000'000;
inline constexpr qint64 kMaxPictureBytes = qint64(272) * 1024 * 1024;

// Whether a picture of width x height pixels at four bytes a pixel may be made; sizes arrive as
// 64-bit numbers so that a sum of huge margins is judged before it overflows.
inline bool IsAllowedPictureSize(qint64 width, qint64 height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height * 4 <= kMaxPictureBytes;
}

// An element keeps a drawn surface of at most this many pixels each way (two metres of sheet at four
// pixels a millimetre): the part of a larger element beyond it lies off every page and every
// screen and is not drawn.
inline constexpr int kMaxSurfaceSide = 8192;

// The size of the surface kept for an element of `size` pixels: at least 1 and at most
// kMaxSurfaceSide each way.
inline QSize BoundedSurfaceSize(const QSize& size) {
  return {qBound(1, size.width(), kMaxSurfaceSide), qBound(1, size.height(), kMaxSurfaceSide)};
}

}  // namespace graphics
