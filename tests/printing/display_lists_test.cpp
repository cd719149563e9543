/*
 * Drawing calls on the preview form are collected in lists, and the items of the current page are
 * then painted into an image. Some tests look at the stored items and counts directly. Others set
 * the page size in millimetres, add items with a page number counted from 0, choose Zoom and
 * PageNO, call DrawPreview and look for dark pixels in PrvPic. The form is one shared instance, so
 * what a test leaves in it would reach the next one.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "elements/picture/picture_object.h"
#include "printing/frm_preview.h"

namespace {

using printing::FrmPreview;

// Reset runs on both sides of a test, which also protects users of the shared form outside this
// fixture. The second unnamed namespace below is the same one as here, so its test can use this
// class.
class DisplayLists : public ::testing::Test {
 protected:
  void SetUp() override { p.Reset(); }
  void TearDown() override { p.Reset(); }
  FrmPreview& p = FrmPreview::Instance();
  // Stores a text with a fixed box and font, so that a test varies just the wording, the page and
  // the two spacings.
  void Text(const QString& text, long page, double rowSpace = 0, double colSpace = 0) {
    p.DrawText(text, 10, 20, 30, 8, QStringLiteral("宋体"), 9, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, rowSpace,
               colSpace, 0, 0, QString(), page);
  }
};

TEST_F(DisplayLists, ClearDimEmptiesEveryListAndResetsThePages) {
  Text(QStringLiteral("甲"), 0);
  p.DrawCell(QStringLiteral("1"), 0, 0, 0, 0);
  p.DrawColHeader(QStringLiteral("A"), 1000, 0);
  p.PageCount = 3;
  p.PageNO = 2;
  p.PrintDlg = true;
  p.ClearDim();
  // A count cannot be negative, so one sum of 0 shows that each of the six lists is empty.
  EXPECT_EQ(p.TextCount() + p.PictureCount() + p.LineCount() + p.CircleCount() + p.CellCount() + p.ColHeaderCount(), 0);
  EXPECT_EQ(p.PageCount, 0);
  EXPECT_EQ(p.PageNO, 0);
  EXPECT_FALSE(p.PrintDlg);
}

TEST_F(DisplayLists, DistributedSpacingTakesTheRowSpaceArgument) {
  Text(QStringLiteral("甲"), 0, 2, 5);
  EXPECT_DOUBLE_EQ(p.TextItems()[0].RowSpace, 2);
  // The column spacing of 5 passed in is not kept: both fields take the 2 given as row spacing.
  EXPECT_DOUBLE_EQ(p.TextItems()[0].ColSpace, 2);
}

TEST_F(DisplayLists, PicturesKeepTheirMillimetresToTheFractionAndStayAlive) {
  // A weak pointer does not keep the picture alive. Once the inner block has dropped its own
  // reference, the list's is the one left, and ClearDim must release it.
  std::weak_ptr<automation::Object> watch;
  {
    automation::ObjectRef picture = elements::StdPicture::Create(QImage(4, 4, QImage::Format_RGB32));
    watch = picture;
    p.DrawPicture(picture, 10.5, 11.5, 20.4, 9.6, 0, 0, QStringLiteral("图片1"), 0);
  }
  EXPECT_DOUBLE_EQ(p.PictureItems()[0].X, 10.5);
  EXPECT_DOUBLE_EQ(p.PictureItems()[0].Y, 11.5);
  EXPECT_DOUBLE_EQ(p.PictureItems()[0].Width, 20.4);
  EXPECT_DOUBLE_EQ(p.PictureItems()[0].Height, 9.6);
  EXPECT_FALSE(watch.expired());
  p.ClearDim();
  EXPECT_TRUE(watch.expired());
}

TEST_F(DisplayLists, APageDrawsOnlyItsOwnItems) {
  p.SetCaption(printing::kContinuousCaption + QStringLiteral("收据"));
  p.PageWidth = 100;
  p.PageHeight = 40;
  p.ClearDim();
  // Set after ClearDim, which puts PageCount back to 0.
  p.PageCount = 2;
  p.DrawLine(10, 10, 90, 10, 0, 0, 1, false, 0, 0, QString(), 0);
  p.DrawLine(10, 30, 90, 30, 0, 0, 1, false, 0, 0, QString(), 1);
  auto darkRow = [&](double yMm) {
    const QImage& page = p.PrvPic();
    // Millimetres become pixels at 96 to the inch: 10 mm gives 38 and 30 mm gives 113. The loop
    // accepts a row on either side, so rounding in the drawing does not matter.
    const int y = int(yMm * 96 / 25.4 + 0.5);
    for (int dy = -1; dy <= 1; ++dy)
      if (qGray(page.pixel(page.width() / 2, y + dy)) < 128) return true;
    return false;
  };
  p.Zoom = 1;
  p.PageNO = 0;
  p.DrawPreview(false);
  EXPECT_TRUE(darkRow(10));
  EXPECT_FALSE(darkRow(30));
  p.PageNO = 1;
  p.DrawPreview(false);
  EXPECT_FALSE(darkRow(10));
  EXPECT_TRUE(darkRow(30));
}

TEST_F(DisplayLists, EqualHeadersAreStoredTwice) {
  p.DrawColHeader(QStringLiteral("金额"), 1000, 0);
  p.DrawColHeader(QStringLiteral("金额"), 1000, 0);
  EXPECT_EQ(p.ColHeaderCount(), 2);
}

// 210 mm is 210 x 1440 / 25.4 = 11905.5 twips, rounded to 11906; divided by 15 that is 793.7, so
// the image is 794 pixels wide.
TEST_F(DisplayLists, AnA4PreviewAtFullSizeIs11906TwipsWide) {
  p.SetCaption(printing::kContinuousCaption + QStringLiteral("收据"));
  p.PageWidth = 210;
  p.PageHeight = 297;
  p.Zoom = 1;
  p.DrawPreview(false);
  EXPECT_EQ(p.PrvPic().width(), 794);  // 11906 twips at 15 a pixel
  p.Zoom = 0.75;
  p.DrawPreview(false);
  EXPECT_EQ(p.ZoomPaneText(), QStringLiteral("显示比例:75%"));
}

}  // namespace

namespace {

// Dark pixels of the preview inside a rectangle given in millimetres (100 % zoom).
bool InkIn(const QImage& page, double x1, double y1, double x2, double y2) {
  const double px = 96 / 25.4;
  // Both edges are included, and valid() skips points outside the image, so a rectangle may reach
  // past the page.
  for (int y = int(y1 * px); y <= int(y2 * px); ++y)
    for (int x = int(x1 * px); x <= int(x2 * px); ++x)
      if (page.valid(x, y) && qGray(page.pixel(x, y)) < 128) return true;
  return false;
}

TEST_F(DisplayLists, AnAngledTextTurnsCounterClockwiseAboutItsTopLeftCorner) {
  p.SetCaption(printing::kContinuousCaption + QStringLiteral("收据"));
  p.PageWidth = 100;
  p.PageHeight = 80;
  p.ClearDim();
  p.PageCount = 1;
  // The 90 is the angle. Unturned, the box would cover 20 to 80 mm across and 50 to 60 mm down;
  // turned clockwise, the text would run down from the corner. The second rectangle below would
  // catch either.
  p.DrawText(QStringLiteral("HHHHHH"), 20, 50, 60, 10, QStringLiteral("宋体"), 12, false, false, false, false, 0, 0, 0, 90,
             0, 0, 0, 0, 0, 0, 0, QString(), 0);
  p.Zoom = 1;
  p.DrawPreview(false);
  EXPECT_TRUE(InkIn(p.PrvPic(), 20, 35, 25, 50));    // the text runs up the page from its corner
  EXPECT_FALSE(InkIn(p.PrvPic(), 15, 51, 80, 79));   // nothing below it
  EXPECT_FALSE(InkIn(p.PrvPic(), 26, 30, 80, 50));   // nor along the page to the right
}

}  // namespace
