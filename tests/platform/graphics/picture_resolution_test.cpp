// The size on paper of a scanned form, from the resolution its file states: an A4 page scanned at
// 300 dpi is 210 x 297 mm, whichever format the scanner wrote; a file that states no resolution,
// or a screen's, has no size on paper.
#include "platform/graphics/picture_resolution.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace {

constexpr int kA4At300DpiWidth = 2480, kA4At300DpiHeight = 3508;

// The bytes of a white page of that size written in `format` stating `dotsPerMetre`.
QByteArray Page(const char* format, int width, int height, int dotsPerMetre) {
  QImage page(width, height, QImage::Format_RGB32);
  page.fill(Qt::white);
  page.setDotsPerMeterX(dotsPerMetre);
  page.setDotsPerMeterY(dotsPerMetre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(page.save(&buffer, format));
  return bytes;
}

// The same bytes with the statement of the resolution taken out, as files without one have it.
QByteArray WithoutResolution(QByteArray bytes) {
  if (bytes.startsWith("BM")) {
    bytes.replace(38, 8, QByteArray(8, '\0'));  // biXPelsPerMeter, biYPelsPerMeter
  } else if (bytes.startsWith("\x89PNG")) {
    const qsizetype at = bytes.indexOf("pHYs") - 4;
    bytes.remove(at, 4 + 4 + 9 + 4);  // the whole chunk: length, type, body, CRC
  } else {
    bytes[2 + 2 + 2 + 7] = 0;  // JFIF units: an aspect ratio only
  }
  return bytes;
}

std::optional<QSizeF> Stated(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const std::optional<QSizeF> resolution = graphics::StatedDotsPerMetre(buffer);
  EXPECT_EQ(buffer.pos(), 0) << "the device is left where it stood";
  return resolution;
}

class ScannedPageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScannedPageTest, AnA4ScanAt300DpiIsA4OnPaper) {
  const QByteArray page = Page(GetParam(), kA4At300DpiWidth, kA4At300DpiHeight, 11811);  // 300 dpi
  const std::optional<QSizeF> resolution = Stated(page);
  ASSERT_TRUE(resolution.has_value());
  EXPECT_EQ(graphics::SizeOnPaperMm(QSize(kA4At300DpiWidth, kA4At300DpiHeight), *resolution), QSizeF(210, 297));
}

TEST_P(ScannedPageTest, AFileStatingNoResolutionOrAScreensHasNoSizeOnPaper) {
  EXPECT_FALSE(Stated(WithoutResolution(Page(GetParam(), 400, 300, 11811))).has_value()) << "none stated";
  EXPECT_FALSE(Stated(Page(GetParam(), 400, 300, 3780)).has_value()) << "96 dpi, a screen's";
  EXPECT_TRUE(Stated(Page(GetParam(), 400, 300, 5906)).has_value()) << "150 dpi, a scanner's";
}

INSTANTIATE_TEST_SUITE_P(Formats, ScannedPageTest, ::testing::Values("BMP", "PNG", "JPEG"));

TEST(SizeOnPaper, IsTakenToATenthOfAMillimetre) {
  // A cheque form scanned at 200 dpi (7874 dots a metre): 1417 x 551 pixels.
  EXPECT_EQ(graphics::SizeOnPaperMm(QSize(1417, 551), QSizeF(7874, 7874)), QSizeF(180, 70));
  // A strip of 100 pixels at 300 dpi: 8.466 mm.
  EXPECT_EQ(graphics::SizeOnPaperMm(QSize(100, 100), QSizeF(11811, 11811)), QSizeF(8.5, 8.5));
}

TEST(StatedResolution, AnythingButAPictureStatesNone) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("BM"), QByteArray("not a picture at all"),
                                  QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray("\xFF\xD8\xFF\xE0\x00", 5)})
    EXPECT_FALSE(Stated(bytes).has_value()) << bytes.toHex().toStdString();
}

}  // namespace
