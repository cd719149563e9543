#include "platform/graphics/picture_resolution.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

constexpr double kMetresPerInch = 0.0254;

// Scanners scan at 150 dpi and more. Under 100 dpi a file states a screen's resolution (72 or 96
// dpi, which drawing programs write whatever the picture is), which says nothing of paper; past a
// million dots a metre no device has it.
std::optional<QSizeF> Sound(double x, double y) {
  constexpr double kLeast = 100 / kMetresPerInch, kMost = 1e6;
  if (!(x >= kLeast && y >= kLeast && x < kMost && y < kMost)) return std::nullopt;
  return QSizeF(x, y);
}

// BITMAPINFOHEADER and its successors: biXPelsPerMeter and biYPelsPerMeter at 38 and 42.
std::optional<QSizeF> BmpResolution(QByteArrayView head) {
  if (head.size() < 46 || qFromLittleEndian<quint32>(head.constData() + 14) < 40) return std::nullopt;
  return Sound(qFromLittleEndian<qint32>(head.constData() + 38), qFromLittleEndian<qint32>(head.constData() + 42));
}

// The pHYs chunk, which comes before the first IDAT: pixels per unit across and down, and the
// unit (1: the metre; 0: an aspect ratio only).
std::optional<QSizeF> PngResolution(QIODevice& device) {
  if (device.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return std::nullopt;
  for (int chunks = 0; chunks < 64; ++chunks) {
    const QByteArray header = device.read(8);
    if (header.size() != 8) return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    const QByteArray type = header.mid(4);
    if (type == "IDAT" || type == "IEND" || length > (1u << 24)) return std::nullopt;
    const QByteArray body = device.read(qint64(length) + 4);  // the body and its CRC
    if (body.size() != qint64(length) + 4) return std::nullopt;
    if (type == "pHYs" && length == 9 && body[8] == 1)
      return Sound(qFromBigEndian<quint32>(body.constData()), qFromBigEndian<quint32>(body.constData() + 4));
  }
  return std::nullopt;
}

// The JFIF APP0 segment, which follows the start of image: units (1 dots per inch, 2 dots per
// centimetre, 0 an aspect ratio only), then the densities across and down.
std::optional<QSizeF> JpegResolution(QIODevice& device) {
  const QByteArray start = device.read(4);
  if (start.size() != 4 || quint8(start[0]) != 0xFF || quint8(start[1]) != 0xD8 || quint8(start[2]) != 0xFF ||
      quint8(start[3]) != 0xE0)
    return std::nullopt;
  const QByteArray length = device.read(2);
  if (length.size() != 2) return std::nullopt;
  const QByteArray body = device.read(qFromBigEndian<quint16>(length.constData()) - 2);
  if (body.size() < 12 || !body.startsWith(QByteArray("JFIF\0", 5))) return std::nullopt;
  const int units = quint8(body[7]);
  const double x = qFromBigEndian<quint16>(body.constData() + 8), y = qFromBigEndian<quint16>(body.constData() + 10);
  if (units == 1) return Sound(x / kMetresPerInch, y / kMetresPerInch);
  if (units == 2) return Sound(x * 100, y * 100);
  return std::nullopt;
}

}  // namespace

std::optional<QSizeF> StatedDotsPerMetre(QIODevice& device) {
  const qint64 at = device.pos();
  // The first bytes are read into a buffer of their own, whose size the header reads are checked against.
  char bytes[64];
  const QByteArrayView head(bytes, std::max<qint64>(0, device.peek(bytes, sizeof bytes)));
  std::optional<QSizeF> resolution;
  if (head.startsWith("BM")) resolution = BmpResolution(head);
  else if (head.startsWith("\x89PNG")) resolution = PngResolution(device);
  else if (head.startsWith("\xFF\xD8")) resolution = JpegResolution(device);
  device.seek(at);
  return resolution;
}

QSizeF SizeOnPaperMm(QSize pixels, QSizeF dotsPerMetre) {
  const auto mm = [](int dots, double perMetre) { return std::round(dots * 10000.0 / perMetre) / 10; };
  return QSizeF(mm(pixels.width(), dotsPerMetre.width()), mm(pixels.height(), dotsPerMetre.height()));
}

}  // namespace graphics
