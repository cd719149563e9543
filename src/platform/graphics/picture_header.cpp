#include "platform/graphics/picture_header.h"

#include <QIODevice>
#include <QImageReader>
#include <QList>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/graphics/picture_bounds.h"

namespace graphics {

namespace {

// Qt refuses to decode a picture of more than 128 MB by default, which a background scanned at
// 600 dpi exceeds (A3 is 7016 x 9921 pixels, 266 MB at 32 bits a pixel). The limit is raised to
// that and no further: a picture claiming more stays unreadable. Set before the first header is
// read; a read through ReadBounded (bounded_picture.h) lowers it for itself and sets it back.
void RaiseAllocationLimit() {
  static const bool raised = [] {
    QImageReader::setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024)));
    return true;
  }();
  Q_UNUSED(raised);
}

qint64 RoundUp(qint64 value, qint64 step) { return (value + step - 1) / step * step; }

// The bytes libjpeg keeps for a JPEG it must read whole before giving a row: one 16-bit
// coefficient for each sample of each component, in blocks of 8 x 8 rounded up to whole units of
// the component's sampling. It must when the picture comes in more than one scan: a progressive
// (or other non-baseline) JPEG, or a baseline one whose first scan lacks some of the components.
// A single-scan baseline JPEG is read a row of blocks at a time and holds nothing (0). -1 when
// the markers up to the first scan cannot be read.
qint64 JpegHeldBytes(QIODevice& device) {
  const auto byte = [&device]() -> int {
    char c;
    return device.getChar(&c) ? int(quint8(c)) : -1;
  };
  if (byte() != 0xFF || byte() != 0xD8) return -1;
  int frame = 0;  // the start-of-frame marker
  qint64 width = 0, height = 0;
  QList<QPair<int, int>> sampling;  // horizontal and vertical factor of each component
  for (;;) {
    int c = byte();
    while (c >= 0 && c != 0xFF) c = byte();  // stray bytes, which the decoder passes over
    int marker = byte();
    while (marker == 0xFF) marker = byte();  // fill bytes
    if (c < 0 || marker < 0 || marker == 0xD9) return -1;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a length
    const int high = byte(), low = byte();
    if (high < 0 || low < 0 || (high << 8 | low) < 2) return -1;
    const QByteArray body = device.read((high << 8 | low) - 2);
    if (body.size() != (high << 8 | low) - 2) return -1;
    const auto at = [&body](int i) { return int(quint8(body[i])); };
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      // Precision, height, width, the number of components, then three bytes for each.
      if (body.size() < 6 || body.size() < 6 + 3 * at(5)) return -1;
      frame = marker;
      height = at(1) << 8 | at(2);
      width = at(3) << 8 | at(4);
      sampling.clear();
      for (int c = 0; c < at(5); ++c) {
        const int factors = at(6 + 3 * c + 1);
        sampling.append({std::max(1, factors >> 4), std::max(1, factors & 15)});
      }
    } else if (marker == 0xDA) {
      if (frame == 0 || sampling.isEmpty() || body.isEmpty()) return -1;
      const bool singleScan = (frame == 0xC0 || frame == 0xC1 || frame == 0xC9) && at(0) >= sampling.size();
      if (singleScan) return 0;
      int hMax = 1, vMax = 1;
      for (const auto& [h, v] : sampling) hMax = std::max(hMax, h), vMax = std::max(vMax, v);
      qint64 bytes = 0;
      for (const auto& [h, v] : sampling) {
        const qint64 across = RoundUp(RoundUp(RoundUp(width * h, hMax) / hMax, 8) / 8, h);
        const qint64 down = RoundUp(RoundUp(RoundUp(height * v, vMax) / vMax, 8) / 8, v);
        bytes += across * down * 64 * 2;
      }
      return bytes;
    }
  }
}

// The scans of a JPEG, counted as the decoder finds them: from one marker it passes over any
// bytes up to the next 0xFF (a stray byte between segments, or a scan's coded data), then over
// fill bytes; a 0xFF followed by 0 is a stuffed byte of coded data and a restart marker belongs to
// its scan. Each marker with a length is skipped whole (a thumbnail in the EXIF block, a comment
// holding what look like markers), up to the end of the picture or of the bytes.
int JpegScans(QIODevice& device) {
  const QByteArray bytes = device.readAll();
  const auto at = [&bytes](qsizetype i) { return int(quint8(bytes[i])); };
  int scans = 0;
  qsizetype i = 2;  // past the start-of-image marker
  for (;;) {
    // The coded data of a scan is nearly all of a JPEG: found as memchr finds a byte, not byte by byte.
    if (i < bytes.size()) {
      const void* next = std::memchr(bytes.constData() + i, 0xFF, size_t(bytes.size() - i));
      i = next ? static_cast<const char*>(next) - bytes.constData() : bytes.size();
    }
    while (i < bytes.size() && at(i) == 0xFF) ++i;
    if (i >= bytes.size()) return scans;
    const int marker = at(i++);
    if (marker == 0xD9) return scans;
    if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (i + 1 >= bytes.size()) return scans;
    const int length = at(i) << 8 | at(i + 1);
    i += std::max(length, 2);  // the segment, its length included
    if (marker == 0xDA && ++scans > kMostJpegScans) return scans;
  }
}

// Whether Qt's PNG reader reads the picture to a smaller size a row at a time: only a
// non-interlaced picture of 8-bit RGB, grey with alpha or RGBA (measured: an 8000 x 8000 one takes
// 4 MB read at 640 x 640, while grey, palette, 16-bit and interlaced ones are decoded whole first).
bool PngReadsInRows(QIODevice& device) {
  const QByteArray head = device.read(29);  // signature, IHDR's length and type, its 13 bytes
  if (head.size() < 29 || head.mid(12, 4) != "IHDR") return false;
  const int depth = quint8(head[24]), colour = quint8(head[25]), interlace = quint8(head[28]);
  return depth == 8 && (colour == 2 || colour == 4 || colour == 6) && interlace == 0;
}

// The size of the PNG the first picture of an icon (ICO or CUR) holds, which is what the icon
// reader decodes, whatever the icon's directory says of it; invalid when that picture is no PNG.
QSize IconPngSize(QIODevice& device) {
  const qint64 start = device.pos();
  const QByteArray directory = device.peek(6 + 16);  // the icon's head and its first entry
  if (directory.size() < 22) return {};
  const auto word = [&directory](int at) {
    return quint32(quint8(directory[at])) | quint32(quint8(directory[at + 1])) << 8 |
           quint32(quint8(directory[at + 2])) << 16 | quint32(quint8(directory[at + 3])) << 24;
  };
  const quint32 offset = word(6 + 12);
  if (!device.seek(start + offset)) return {};
  const QByteArray head = device.peek(24);  // signature, IHDR's length and type, width, height
  if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1A\n") || head.mid(12, 4) != "IHDR") return {};
  const auto big = [&head](int at) {
    return qint64(quint8(head[at])) << 24 | qint64(quint8(head[at + 1])) << 16 | qint64(quint8(head[at + 2])) << 8 |
           qint64(quint8(head[at + 3]));
  };
  const qint64 width = big(16), height = big(20);
  if (width <= 0 || height <= 0) return {};
  return QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX)));
}

// The size an uncompressed BMP (BI_RGB or BI_BITFIELDS, a header of 40 bytes or more) holds from
// where the device stands: its height positive when its rows are stored top down (a negative
// height); invalid when the file stops before its last row's pixels (the padding of the last row
// may be missing), so that a header claiming 8000 x 8000 in 118 bytes declares no picture. Any
// other BMP (OS/2, compressed) gives `declared` back as the reader read it.
QSize BmpSize(QIODevice& device, const QSize& declared) {
  const QByteArray head = device.peek(14 + 40);
  if (head.size() < 14 + 40) return declared;
  const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
  const auto u32 = [bytes](int at) {
    return quint32(bytes[at]) | quint32(bytes[at + 1]) << 8 | quint32(bytes[at + 2]) << 16 | quint32(bytes[at + 3]) << 24;
  };
  const qint64 width = qint32(u32(18)), height = qint32(u32(22));
  const int bits = bytes[28] | bytes[29] << 8;
  const quint32 compression = u32(30);
  if (u32(14) < 40 || (compression != 0 && compression != 3)) return declared;
  if (width <= 0 || height == 0 || bits <= 0 || bits > 32) return {};
  const qint64 rows = height < 0 ? -height : height;
  const qint64 rowBytes = (width * bits + 31) / 32 * 4;
  const qint64 lastRow = (width * bits + 7) / 8;
  if (qint64(u32(10)) + rowBytes * (rows - 1) + lastRow > device.size() - device.pos()) return {};
  if (width > INT_MAX || rows > INT_MAX) return {};
  return QSize(int(width), int(rows));
}

}  // namespace

PictureHeader ReadPictureHeader(QIODevice& device, const QByteArray& format) {
  RaiseAllocationLimit();
  const qint64 start = device.pos();
  PictureHeader header;
  {
    QImageReader reader(&device, format);
    header.size = reader.size();
  }
  device.seek(start);
  // Known by their first bytes, as the reader knows them whatever the file is called.
  const QByteArray magic = device.peek(8);
  if (magic.startsWith("\xFF\xD8")) {
    header.readsInRows = true;  // libjpeg reads to an eighth of each side or more
    header.heldBytes = JpegHeldBytes(device);
    device.seek(start);
    header.scans = JpegScans(device);
    // A JPEG read whole before giving a row holds a coefficient (two bytes) of each of its 64 a block.
    if (header.heldBytes > 0) header.scanBlocks = header.heldBytes / 128 * header.scans;
  } else if (magic == "\x89PNG\r\n\x1A\n") {
    header.readsInRows = PngReadsInRows(device);
  } else if (magic.startsWith("BM") && header.size.width() > 0 && header.size.height() != 0) {
    header.size = BmpSize(device, header.size);
  } else if (magic.startsWith(QByteArray("\0\0\1\0", 4)) || magic.startsWith(QByteArray("\0\0\2\0", 4))) {
    // An icon decodes the PNG it holds whole, at the PNG's own size.
    const QSize inner = IconPngSize(device);
    if (!inner.isEmpty()) header.size = inner;
  }
  device.seek(start);
  return header;
}

qint64 DecodingBytes(const PictureHeader& header, const QSize& readAt) {
  if (!header.size.isValid() || header.size.isEmpty() || header.heldBytes < 0 || readAt.isEmpty()) return -1;
  const qint64 area = qint64(header.size.width()) * header.size.height();
  const qint64 output = qint64(readAt.width()) * readAt.height() * 4;
  // Read to the smallest of the decoder's steps that still covers readAt (at most four times its
  // area, at least an eighth of each side of the whole), or else decoded whole; either perhaps
  // into fewer bytes a pixel first and then converted to four for scaling (measured: a grey JPEG
  // of 30000 x 30000 read at 640 x 640 takes 82 MB).
  const qint64 decoded = header.readsInRows && readAt != header.size
                             ? std::max(area / 64, 4 * qint64(readAt.width()) * readAt.height())
                             : area;
  return header.heldBytes + decoded * 8 + output;
}

bool HasTooManyScans(const PictureHeader& header) {
  return header.scans > kMostJpegScans || header.scanBlocks > kMostJpegScanBlocks;
}

bool MayDecodeWhole(const PictureHeader& header) {
  return header.size.isValid() && IsAllowedPictureSize(header.size.width(), header.size.height()) &&
         header.heldBytes >= 0 && header.heldBytes <= kMaxPictureBytes && !HasTooManyScans(header);
}

}  // namespace graphics
