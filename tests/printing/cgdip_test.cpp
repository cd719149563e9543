#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "printing/cgdip.h"
#include "printing/draw_surface.h"

namespace {

struct QualityCase {
  int asked, kept;
};

class JpegQuality : public ::testing::TestWithParam<QualityCase> {};

TEST_P(JpegQuality, IsClampedInTheCallersVariable) {
  printing::CGDIP helper;
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  int quality = GetParam().asked;
  const QByteArray bytes = helper.GetJpgArrayForm24Dib(picture, quality);
  EXPECT_EQ(quality, GetParam().kept);
  EXPECT_TRUE(bytes.startsWith("\xFF\xD8")) << "a JPEG file";
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, JpegQuality,
                         ::testing::Values(QualityCase{150, 100}, QualityCase{-5, 0}, QualityCase{75, 75}));

TEST(ShowImageFormArray, StretchesTheWholePictureIntoTheRectangle) {
  printing::CGDIP helper;
  QImage picture(100, 50, QImage::Format_RGB32);
  picture.fill(Qt::black);
  int quality = 100;
  const QByteArray bytes = helper.GetJpgArrayForm24Dib(picture, quality);
  QImage target(60, 60, QImage::Format_RGB32);
  target.setDotsPerMeterX(3780);
  target.setDotsPerMeterY(3780);
  target.fill(Qt::white);
  {
    QPainter painter(&target);
    printing::DrawSurface surface(painter, true);
    EXPECT_FALSE(helper.ShowImageFormArray(bytes, surface, 10, 10, 30, 30));
    EXPECT_FALSE(helper.ShowImageFormArray("no picture", surface, 0, 0, 5, 5));
  }
  EXPECT_LT(qGray(target.pixel(11, 38)), 64);  // the square is filled to its corners
  EXPECT_LT(qGray(target.pixel(38, 11)), 64);
  EXPECT_GT(qGray(target.pixel(45, 20)), 200);
  EXPECT_GT(qGray(target.pixel(2, 2)), 200);   // the undecodable bytes drew nothing
}

TEST(ArrayToPicture, GivesNoObjectForBytesThatAreNoPicture) {
  printing::CGDIP helper;
  EXPECT_EQ(helper.ArrayToPicture("no picture"), nullptr);
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  int quality = 90;
  EXPECT_NE(helper.ArrayToPicture(helper.GetJpgArrayForm24Dib(picture, quality)), nullptr);
}

}  // namespace

namespace {

// With a GIF writer installed the bytes are a GIF file that reads back at the picture's size;
// without one (Qt's own plugins only read GIF) the answer is empty, never a file of another kind.
TEST(GetGifArrayForm24Dib, GivesAGifFileOrNothing) {
  printing::CGDIP helper;
  QImage picture(6, 3, QImage::Format_RGB32);
  picture.fill(Qt::green);
  const QByteArray bytes = helper.GetGifArrayForm24Dib(picture);
  if (!bytes.isEmpty()) {
    EXPECT_TRUE(bytes.startsWith("GIF8"));
    EXPECT_EQ(QImage::fromData(bytes).size(), picture.size());
  }
  EXPECT_TRUE(helper.GetGifArrayForm24Dib(QImage()).isEmpty());
}

}  // namespace
