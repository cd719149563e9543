// A BMP read straight to a thumbnail's size: the kinds scanners write (grey with a palette, 24 and
// 32 bits, bottom-up and top-down, rows padded), each coming out as the page looks, and every other
// kind of bytes left to Qt's reader with the device where it stood.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include "platform/graphics/bmp_reduced.h"
#include "platform/graphics/bounded_picture.h"
#include "platform/graphics/picture_cache.h"
#include "platform/graphics/picture_header.h"

namespace {

// The BMP a scanner writes of `page`: `bits` a pixel (8 with a grey palette), rows from the foot
// up unless `topDown`, each padded to four bytes.
QByteArray ScannerBmp(const QImage& page, int bits, bool topDown = false) {
  const int width = page.width(), height = page.height();
  const int rowBytes = (width * bits + 31) / 32 * 4;
  const int paletteBytes = bits == 8 ? 256 * 4 : 0;
  const int pixelsAt = 14 + 40 + paletteBytes;
  QByteArray bmp(pixelsAt + rowBytes * height, '\0');
  auto* b = reinterpret_cast<uchar*>(bmp.data());
  b[0] = 'B';
  b[1] = 'M';
  qToLittleEndian<quint32>(quint32(bmp.size()), b + 2);
  qToLittleEndian<quint32>(quint32(pixelsAt), b + 10);
  qToLittleEndian<quint32>(40, b + 14);
  qToLittleEndian<qint32>(width, b + 18);
  qToLittleEndian<qint32>(topDown ? -height : height, b + 22);
  qToLittleEndian<quint16>(1, b + 26);
  qToLittleEndian<quint16>(quint16(bits), b + 28);
  for (int i = 0; i < paletteBytes / 4; ++i) b[54 + i * 4] = b[55 + i * 4] = b[56 + i * 4] = uchar(i);
  for (int y = 0; y < height; ++y) {
    uchar* row = b + pixelsAt + qint64(topDown ? y : height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      const QRgb p = page.pixel(x, y);
      if (bits == 8) {
        row[x] = uchar(qGray(p));
      } else {
        uchar* at = row + x * (bits / 8);
        at[0] = uchar(qBlue(p));
        at[1] = uchar(qGreen(p));
        at[2] = uchar(qRed(p));
      }
    }
  }
  return bmp;
}

// A page of four coloured quarters, 400 × 600 (or `width` wide).
QImage Quarters(int width = 400) {
  QImage page(width, 600, QImage::Format_RGB32);
  QPainter p(&page);
  p.fillRect(0, 0, width / 2, 300, QColor(200, 30, 30));
  p.fillRect(width / 2, 0, width - width / 2, 300, QColor(30, 160, 60));
  p.fillRect(0, 300, width / 2, 300, QColor(40, 60, 190));
  p.fillRect(width / 2, 300, width - width / 2, 300, QColor(250, 250, 250));
  return page;
}

int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct QuarterCase {
  const char* what;
  int bits;
  bool topDown;
  int width;
  QSize shown;
};

class BmpReducedQuarters : public ::testing::TestWithParam<QuarterCase> {};

// Each quarter keeps its colour at the thumbnail's size (grey: its grey), in its own corner.
TEST_P(BmpReducedQuarters, TheThumbnailShowsThePageAsItIs) {
  const QuarterCase c = GetParam();
  const QImage page = Quarters(c.width);
  const QByteArray bmp = ScannerBmp(page, c.bits, c.topDown);
  QBuffer device;
  device.setData(bmp);
  device.open(QIODevice::ReadOnly);
  const std::optional<QImage> thumbnail = graphics::ReadBmpReduced(device, page.size(), c.shown);
  ASSERT_TRUE(thumbnail.has_value()) << c.what;
  EXPECT_EQ(thumbnail->size(), c.shown) << c.what;
  const int w = c.shown.width(), h = c.shown.height();
  const QPoint centres[] = {{w / 4, h / 4}, {w * 3 / 4, h / 4}, {w / 4, h * 3 / 4}, {w * 3 / 4, h * 3 / 4}};
  const QPoint onPage[] = {{c.width / 4, 150}, {c.width * 3 / 4, 150}, {c.width / 4, 450}, {c.width * 3 / 4, 450}};
  for (int i = 0; i < 4; ++i) {
    QRgb expected = page.pixel(onPage[i]);
    if (c.bits == 8) expected = qRgb(qGray(expected), qGray(expected), qGray(expected));
    EXPECT_LE(Distance(thumbnail->pixel(centres[i]), expected), 1) << c.what << ": quarter " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BmpReducedQuarters,
    ::testing::Values(QuarterCase{"24 bits, from the foot up, an eighth", 24, false, 400, {50, 75}},
                      QuarterCase{"24 bits, top down", 24, true, 400, {50, 75}},
                      QuarterCase{"32 bits", 32, false, 400, {50, 75}},
                      QuarterCase{"8 bits with a grey palette", 8, false, 400, {50, 75}},
                      QuarterCase{"rows padded (401 pixels of 3 bytes)", 24, false, 401, {50, 75}},
                      QuarterCase{"not a whole number of times smaller", 24, false, 400, {37, 55}},
                      QuarterCase{"the top-down page not a whole number of times smaller", 24, true, 400, {37, 55}}));

// Lines finer than a block (a scan's print, its rules) come out as their share of ink, never as
// whichever pixel happened to be picked.
TEST(BmpReduced, DetailFinerThanTheThumbnailIsAveraged) {
  QImage page(400, 600, QImage::Format_RGB32);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 400; ++x) page.setPixel(x, y, (x % 4 == 0) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  QBuffer device;
  device.setData(ScannerBmp(page, 24));
  device.open(QIODevice::ReadOnly);
  const std::optional<QImage> thumbnail = graphics::ReadBmpReduced(device, page.size(), {50, 75});
  ASSERT_TRUE(thumbnail.has_value());
  // A quarter of each block is ink: three quarters of white.
  for (const QPoint at : {QPoint(0, 0), QPoint(25, 37), QPoint(49, 74)})
    EXPECT_LE(Distance(thumbnail->pixel(at), qRgb(191, 191, 191)), 1) << at.x() << "," << at.y();
}

// Anything it does not read is left to Qt's reader, the device where it stood: another format, a
// compressed or short BMP, a size not at least halved, headers that say another size than the
// one the caller judged.
TEST(BmpReduced, OtherBytesAreLeftWhereTheyStood) {
  const QImage page = Quarters();
  QByteArray png;
  QBuffer pngOut(&png);
  pngOut.open(QIODevice::WriteOnly);
  page.save(&pngOut, "PNG");
  QByteArray compressed = ScannerBmp(page, 24);
  qToLittleEndian<quint32>(1, reinterpret_cast<uchar*>(compressed.data()) + 30);  // BI_RLE8
  const QByteArray whole = ScannerBmp(page, 24);
  const struct {
    const char* what;
    QByteArray bytes;
    QSize shown;
    QSize judged;
  } cases[] = {
      {"a PNG", png, {50, 75}, page.size()},
      {"a compressed BMP", compressed, {50, 75}, page.size()},
      {"a BMP whose pixels stop short", whole.left(whole.size() / 2), {50, 75}, page.size()},
      {"a size not halved", whole, {300, 450}, page.size()},
      {"no bytes", QByteArray(), {50, 75}, page.size()},
      {"another size than the one judged", whole, {50, 75}, page.size() / 2},
  };
  for (const auto& c : cases) {
    QBuffer device;
    device.setData(QByteArray(7, 'x') + c.bytes);
    device.open(QIODevice::ReadOnly);
    device.seek(7);
    EXPECT_FALSE(graphics::ReadBmpReduced(device, c.judged, c.shown).has_value()) << c.what;
    EXPECT_EQ(device.pos(), 7) << c.what;
  }
}

// The program's bounded decoding reads a scanned BMP this way: the same page at the size asked for.
TEST(BmpReduced, BoundedDecodingReadsAScannedBmpAtTheThumbnailsSize) {
  const QImage page = Quarters();
  QBuffer device;
  device.setData(ScannerBmp(page, 24));
  device.open(QIODevice::ReadOnly);
  const graphics::BoundedPicture decoded = graphics::DecodeWithin(device, {100, 100}, qint64(64) << 20, qint64(64) << 20);
  ASSERT_FALSE(decoded.image.isNull());
  EXPECT_EQ(decoded.image.size(), QSize(66, 100));
  EXPECT_LE(Distance(decoded.image.pixel(16, 25), page.pixel(100, 150)), 1);
  EXPECT_LE(Distance(decoded.image.pixel(50, 75), page.pixel(300, 450)), 1);
}

// A BMP's header as the program reads it on every road (the background of 模板属性, the canvas, a
// thumbnail, a picture decoded whole): a top-down page has its height as a size above 0 and comes
// out the right way up, and a header whose rows the bytes do not hold (one claiming 8000 × 8000 in
// 118 bytes) or of no height declares no picture, which nothing decodes.
TEST(BmpHeaders, GiveThePagesSizeOrNoneAndThePageComesOutAsItIs) {
  const QImage page = Quarters();
  const QByteArray bottomUp = ScannerBmp(page, 24), topDown = ScannerBmp(page, 24, true);
  QByteArray liar = ScannerBmp(QImage(1, 1, QImage::Format_RGB32), 24);
  qToLittleEndian<qint32>(8000, reinterpret_cast<uchar*>(liar.data()) + 18);
  qToLittleEndian<qint32>(8000, reinterpret_cast<uchar*>(liar.data()) + 22);
  liar.append(QByteArray(118 - liar.size(), '\0'));
  QByteArray noHeight = bottomUp;
  qToLittleEndian<qint32>(0, reinterpret_cast<uchar*>(noHeight.data()) + 22);
  const struct {
    const char* what;
    QByteArray bytes;
    QSize size;  // invalid: no picture
  } cases[] = {
      {"from the foot up", bottomUp, page.size()},
      {"top down", topDown, page.size()},
      {"top down without the last row's padding", ScannerBmp(Quarters(401), 24, true).chopped(1), QSize(401, 600)},
      {"a header claiming 8000 x 8000 in 118 bytes", liar, QSize()},
      {"a height of 0", noHeight, QSize()},
      {"top down, a row short", topDown.chopped(400 * 3), QSize()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QBuffer device;
    device.setData(c.bytes);
    device.open(QIODevice::ReadOnly);
    EXPECT_EQ(graphics::ReadPictureHeader(device).size, c.size);
    EXPECT_EQ(device.pos(), 0);
    const QImage whole = graphics::ReadPicture(c.bytes);
    const graphics::BoundedPicture thumbnail = graphics::DecodeWithin(device, {100, 100}, qint64(64) << 20, qint64(64) << 20);
    if (!c.size.isValid()) {
      EXPECT_TRUE(whole.isNull());
      EXPECT_TRUE(thumbnail.image.isNull());
      continue;
    }
    ASSERT_EQ(whole.size(), c.size);
    ASSERT_FALSE(thumbnail.image.isNull());
    // The red quarter at the top left, the white one at the foot right.
    EXPECT_LE(Distance(whole.pixel(10, 10), qRgb(200, 30, 30)), 1);
    EXPECT_LE(Distance(whole.pixel(c.size.width() - 10, 590), qRgb(250, 250, 250)), 1);
    EXPECT_LE(Distance(thumbnail.image.pixel(5, 5), qRgb(200, 30, 30)), 1);
  }
}

}  // namespace
