#pragma once
// JPEG files of one flat mid grey written byte by byte, so that a test can have a picture of
// 20000 x 20000 pixels in a few hundred kilobytes without ever holding it decoded. Every
// coefficient is zero: each block is a one-bit code for "no change of the DC value" (and in a
// baseline scan a one-bit end-of-block), so the scans are runs of zero bytes. A progressive file
// carries only its DC scan, which a decoder accepts as a picture without detail.

#include <QByteArray>
#include <QList>

namespace test_support {

struct JpegShape {
  bool progressive = false;
  int components = 1;     // 1 (grey) or 3 (colour)
  int lumaSampling = 1;   // horizontal and vertical factor of the first component (2: 4:2:0)
  bool scanPerComponent = false;  // baseline only: each component in a scan of its own
};

// A marker segment: the marker, the length of what follows (itself included), the body.
inline QByteArray JpegSegment(int marker, const QByteArray& body) {
  QByteArray out("\xFF");
  out += char(marker);
  out += char((body.size() + 2) >> 8);
  out += char((body.size() + 2) & 0xFF);
  return out + body;
}

// The start of image and one flat quantisation table.
inline QByteArray JpegOpening() { return QByteArray("\xFF\xD8") + JpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1')); }

// A frame header's sample precision and size; the components follow.
inline QByteArray JpegFrameSize(int width, int height) {
  QByteArray frame;
  frame += char(8);
  frame += char(height >> 8), frame += char(height & 0xFF), frame += char(width >> 8), frame += char(width & 0xFF);
  return frame;
}

inline QByteArray FlatJpeg(int width, int height, const JpegShape& shape = {}) {
  const auto segment = JpegSegment;
  QByteArray out = JpegOpening();
  QByteArray frame = JpegFrameSize(width, height);
  frame += char(shape.components);
  QList<int> factors;
  for (int c = 0; c < shape.components; ++c) {
    const int f = c == 0 ? shape.lumaSampling : 1;
    factors << f;
    frame += char(c + 1), frame += char(f << 4 | f), frame += char(0);
  }
  out += segment(shape.progressive ? 0xC2 : 0xC0, frame);
  // One code of one bit ("0") for the symbol 0: DC "no change", AC "end of block".
  const QByteArray oneCode = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
  out += segment(0xC4, QByteArray(1, '\x00') + oneCode);
  out += segment(0xC4, QByteArray(1, '\x10') + oneCode);
  const int most = shape.lumaSampling;
  const auto blocks = [&](int f) {  // blocks of one component on its own
    return qint64(((width * f + most - 1) / most + 7) / 8) * (((height * f + most - 1) / most + 7) / 8);
  };
  const qint64 units = qint64((width + 8 * most - 1) / (8 * most)) * ((height + 8 * most - 1) / (8 * most));
  const auto scan = [&](const QList<int>& members, qint64 bits, bool dcOnly) {
    QByteArray head(1, char(members.size()));
    for (int c : members) head += char(c + 1), head += char(0);
    head += char(0), head += char(dcOnly ? 0 : 63), head += char(0);
    return segment(0xDA, head) + QByteArray((bits + 7) / 8, '\0');
  };
  int perUnit = 0;
  for (int f : factors) perUnit += f * f;
  if (shape.progressive) {
    QList<int> all;
    for (int c = 0; c < shape.components; ++c) all << c;
    out += scan(all, units * perUnit, true);
  } else if (shape.scanPerComponent) {
    for (int c = 0; c < shape.components; ++c) out += scan({c}, blocks(factors[c]) * 2, false);
  } else {
    QList<int> all;
    for (int c = 0; c < shape.components; ++c) all << c;
    out += scan(all, units * perUnit * 2, false);
  }
  return out + QByteArray("\xFF\xD9");
}

}  // namespace test_support
