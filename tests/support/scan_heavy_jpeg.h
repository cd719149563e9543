#pragma once
// A progressive JPEG of one flat grey written byte by byte, in the most scans an encoder can be
// told to write: the DC values in one scan, then each of the 63 AC coefficients in a band of its
// own, first at a coarse bit and then refined one bit at a time (1 + 63 × 14 = 883 scans). Every
// coefficient is zero, so each AC scan is a few runs of blocks without one, some bytes; a decoder
// still passes over every block of the whole picture once a scan, which takes seconds for a
// picture of 4000 x 4000 in a file of a few tens of kilobytes.

#include <QByteArray>
#include <QtGlobal>

#include "support/flat_jpeg.h"

namespace test_support {

inline QByteArray ScanHeavyJpeg(int width, int height, int bands = 63, int refinements = 13) {
  const auto segment = JpegSegment;
  QByteArray out = JpegOpening();
  QByteArray frame = JpegFrameSize(width, height);
  frame += char(1), frame += char(1), frame += char(0x11), frame += char(0);
  out += segment(0xC2, frame);
  // DC: one code of one bit ("0") for the symbol 0, "no change", a bit for each block. AC: one code
  // of one bit for the symbol r << 4, a run of 2^r blocks and more without a coefficient whose
  // length follows in r bits; a few such runs cover every block of a band.
  const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
  int r = 0;
  while (r < 14 && (qint64(2) << r) <= blocks) ++r;
  const qint64 longest = (qint64(2) << r) - 1;
  const qint64 pieces = (blocks + longest - 1) / longest;
  const QByteArray dcCode = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
  const QByteArray acCode = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, char(r << 4));
  out += segment(0xC4, QByteArray(1, '\x00') + dcCode);
  out += segment(0xC4, QByteArray(1, '\x10') + acCode);
  QByteArray runs;  // the coded runs, each 0xFF byte followed by a stuffed 0
  {
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](quint32 value, int length) {
      for (int i = length - 1; i >= 0; --i) {
        bits = bits << 1 | ((value >> i) & 1);
        if (++count == 8) {
          runs += char(bits & 0xFF);
          if ((bits & 0xFF) == 0xFF) runs += '\0';
          bits = 0;
          count = 0;
        }
      }
    };
    for (qint64 i = 0; i < pieces; ++i) {
      const qint64 run = blocks / pieces + (i < blocks % pieces ? 1 : 0);
      put(0, 1);
      put(quint32(run - (qint64(1) << r)), r);
    }
    while (count != 0) put(1, 1);  // filled with one bits to a whole byte
  }
  const QByteArray dcCoded((blocks + 7) / 8, '\0');
  const auto scan = [&](int first, int last, int high, int low) {
    QByteArray head;
    head += char(1), head += char(1), head += char(0);
    head += char(first), head += char(last), head += char(high << 4 | low);
    return segment(0xDA, head) + (first == 0 ? dcCoded : runs);
  };
  out += scan(0, 0, 0, 0);
  for (int k = 1; k <= bands; ++k) {
    out += scan(k, k, 0, refinements);
    for (int bit = refinements; bit > 0; --bit) out += scan(k, k, bit, bit - 1);
  }
  return out + QByteArray("\xFF\xD9");
}

// The same picture with a comment after its first scan and one stray byte after the comment: a
// decoder passes over the byte (with a warning) and goes on to decode every scan after it.
inline QByteArray WithStrayByteAfterFirstScan(QByteArray jpeg) {
  const qsizetype second = jpeg.indexOf(QByteArray("\xFF\xDA", 2), jpeg.indexOf(QByteArray("\xFF\xDA", 2)) + 2);
  if (second < 0) return jpeg;
  jpeg.insert(second, JpegSegment(0xFE, QByteArray("scanned")) + QByteArray(1, '\x2A'));
  return jpeg;
}

}  // namespace test_support
