#include <gtest/gtest.h>

#include "entry/bill_canvas.h"
#include "template/model/template_row.h"

namespace {

template_model::TemplateRow Blank(double width, double height, double zoom) {
  template_model::TemplateRow row;
  row.blank = true;
  row.pageWidth = width;
  row.pageHeight = height;
  row.zoom = zoom;
  return row;
}

TEST(BillCanvas, SizeFromThePageOrThePicture) {
  struct Case {
    template_model::TemplateRow row;
    double twipsWidth, twipsHeight;
    int pixelWidth, pixelHeight;
  };
  template_model::TemplateRow picture;
  picture.pixelWidth = 1000;
  picture.pixelHeight = 1400;
  const Case cases[] = {
      {Blank(210, 297, 100), 12600, 17820, 840, 1188},
      {Blank(210, 297, 50), 6300, 8910, 420, 594},
      {picture, 15000, 21000, 1000, 1400},
  };
  for (const Case& c : cases) {
    const entry::CanvasTwips canvas = entry::CanvasOf(c.row);
    EXPECT_DOUBLE_EQ(canvas.width, c.twipsWidth);
    EXPECT_DOUBLE_EQ(canvas.height, c.twipsHeight);
    EXPECT_EQ(canvas.Pixels(), QSize(c.pixelWidth, c.pixelHeight));
  }
}

TEST(BillCanvas, PictureBoxRoundsTwipsThenDropsTheFraction) {
  // 7.5 twips rounds to 8 (halves to even), 8 ÷ 15 is 0; 29.9 → 30 → 2 pixels.
  EXPECT_EQ((entry::CanvasTwips{7.5, 29.9}.Pixels()), QSize(0, 2));
  EXPECT_EQ((entry::CanvasTwips{22.5, 44.9}.Pixels()), QSize(1, 3));  // 22 and 45 twips
}

TEST(BillCanvas, PlacementRules) {
  struct Case {
    int W, H, w, h;
    QPoint at;
  } cases[] = {
      {10000, 8000, 9900, 7900, {0, 0}},        // fits in neither side with 210 to spare
      {10000, 8000, 12000, 6000, {0, 1000}},     // wider, height fits: left edge, centred vertically
      {10000, 8000, 6000, 9000, {2000, 0}},      // taller, width fits: top edge, centred horizontally
      {10000, 8000, 6000, 4000, {2000, 2000}},   // smaller both ways: centred
      {10000, 8000, 9790, 7790, {105, 105}},     // exactly 210 to spare counts as fitting
      {10000, 8000, 10100, 7791, {0, 0}},        // wider, height 209 short of the spare: corner
  };
  for (const Case& c : cases) EXPECT_EQ(entry::CanvasPosition(c.W, c.H, c.w, c.h), c.at) << c.W << " " << c.w << " " << c.h;
}

}  // namespace
