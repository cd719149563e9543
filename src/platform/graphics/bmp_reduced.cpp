#include "platform/graphics/bmp_reduced.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <vector>

namespace graphics {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr quint32 kUncompressed = 0;  // BI_RGB

struct BmpLayout {
  qint64 pixelsAt = 0;  // from the start of the file
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  qint64 rowBytes = 0;      // each row padded to four bytes
  std::vector<QRgb> palette;  // 8 bits a pixel
};

// The layout of a BMP this reader reads, from its headers; nothing for any other.
std::optional<BmpLayout> ReadLayout(const QByteArray& head) {
  if (head.size() < kFileHeaderBytes + 40 || !head.startsWith("BM")) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
  const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes + at); };
  const auto s32 = [&](int at) { return qFromLittleEndian<qint32>(bytes + at); };
  const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes + at); };
  BmpLayout layout;
  layout.pixelsAt = u32(10);
  const quint32 infoBytes = u32(14);
  const qint32 width = s32(18), height = s32(22);
  layout.bitsPerPixel = u16(28);
  // OS/2 headers (12 bytes) and compressed pixels are left to Qt's reader.
  if (infoBytes < 40 || u16(26) != 1 || u32(30) != kUncompressed) return std::nullopt;
  if (width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min()) return std::nullopt;
  if (layout.bitsPerPixel != 8 && layout.bitsPerPixel != 24 && layout.bitsPerPixel != 32) return std::nullopt;
  layout.width = width;
  layout.height = height < 0 ? -height : height;
  layout.topDown = height < 0;
  layout.rowBytes = (qint64(width) * layout.bitsPerPixel + 31) / 32 * 4;
  if (layout.bitsPerPixel == 8) {
    const quint32 used = u32(46);
    const qint64 colours = used == 0 ? 256 : qint64(used);
    const qint64 paletteAt = kFileHeaderBytes + qint64(infoBytes);
    if (colours > 256 || paletteAt + colours * 4 > head.size()) return std::nullopt;
    for (qint64 i = 0; i < colours; ++i) {
      const uchar* entry = bytes + paletteAt + i * 4;
      layout.palette.push_back(qRgb(entry[2], entry[1], entry[0]));
    }
    layout.palette.resize(256, qRgb(0, 0, 0));
  }
  if (layout.pixelsAt < kFileHeaderBytes + qint64(infoBytes)) return std::nullopt;
  return layout;
}

}  // namespace

std::optional<QImage> ReadBmpReduced(QIODevice& device, const QSize& size, const QSize& shown) {
  const qint64 start = device.pos();
  const std::optional<BmpLayout> found = ReadLayout(device.peek(kFileHeaderBytes + 124 + 256 * 4));
  // Only the size the memory bounds were judged on is read: headers this reader takes otherwise
  // than Qt's could claim any row length.
  if (!found || shown.isEmpty() || QSize(found->width, found->height) != size) return std::nullopt;
  const BmpLayout& bmp = *found;
  // One factor both ways keeps the proportions; the last few rows and columns it leaves over
  // (fewer than a block) are not read.
  const int k = std::min(bmp.width / shown.width(), bmp.height / shown.height());
  if (k < 2) return std::nullopt;
  const int reducedWidth = bmp.width / k, reducedHeight = bmp.height / k;
  QImage reduced(reducedWidth, reducedHeight, QImage::Format_RGB32);
  if (reduced.isNull()) return std::nullopt;
  auto giveUp = [&]() -> std::optional<QImage> {
    device.seek(start);
    return std::nullopt;
  };
  // A bottom-up BMP stores the rows left over at the picture's foot first.
  const qint64 leftOver = bmp.height - qint64(reducedHeight) * k;
  if (!device.seek(start + bmp.pixelsAt + (bmp.topDown ? 0 : leftOver * bmp.rowBytes))) return giveUp();
  const int bytesPerPixel = bmp.bitsPerPixel / 8;
  const quint64 blockPixels = quint64(k) * quint64(k);
  std::vector<quint64> sums(size_t(reducedWidth) * 3);
  QByteArray row(bmp.rowBytes, Qt::Uninitialized);
  for (int block = 0; block < reducedHeight; ++block) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int line = 0; line < k; ++line) {
      if (device.read(row.data(), bmp.rowBytes) != bmp.rowBytes) return giveUp();
      const auto* pixel = reinterpret_cast<const uchar*>(row.constData());
      for (int x = 0; x < reducedWidth * k; ++x, pixel += bytesPerPixel) {
        quint64* sum = &sums[size_t(x / k) * 3];
        if (bmp.bitsPerPixel == 8) {
          const QRgb colour = bmp.palette[*pixel];
          sum[0] += quint64(qRed(colour));
          sum[1] += quint64(qGreen(colour));
          sum[2] += quint64(qBlue(colour));
        } else {
          sum[0] += pixel[2];
          sum[1] += pixel[1];
          sum[2] += pixel[0];
        }
      }
    }
    auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(bmp.topDown ? block : reducedHeight - 1 - block));
    for (int x = 0; x < reducedWidth; ++x) {
      const quint64* sum = &sums[size_t(x) * 3];
      out[x] = qRgb(int((sum[0] + blockPixels / 2) / blockPixels), int((sum[1] + blockPixels / 2) / blockPixels),
                    int((sum[2] + blockPixels / 2) / blockPixels));
    }
  }
  if (reduced.size() == shown) return reduced;
  return reduced.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace graphics
