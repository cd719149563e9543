/*
 * Checks how the designer's canvas scale follows a template's page, picture and zoom. The first
 * tables compare text zoom, printed-size zoom and the factors between two page states with values
 * worked out by hand. Later tests apply such factors to element rows: pixel columns must change,
 * print columns must stay. The last ones chain many zooms, feeding each result into the next step,
 * to show that rounding does not build up and that a grid's columns still add up to its width.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <random>

#include "template/model/canvas_scale.h"
#include "template/model/new_element.h"

using automation::Variant;
using template_model::CanvasFollow;
using template_model::ElementRow;
using template_model::TemplateRow;

namespace {

// An A4 page scanned at `dpi`: 210 x 297 mm, as many pixels as the scanner gives.
TemplateRow A4Scan(double dpi, double zoom) {
  // The pixel counts are whole numbers: at 300 dpi, 210 mm is 2480.3 and becomes 2480, and 297 mm
  // is 3507.9 and becomes 3508. Expected factors below are built from these rounded counts.
  TemplateRow t;
  t.pageWidth = 210;
  t.pageHeight = 297;
  t.pixelWidth = std::round(210 / 25.4 * dpi);
  t.pixelHeight = std::round(297 / 25.4 * dpi);
  t.zoom = zoom;
  return t;
}

// Sets no pixel size, as there is no picture; the expected values below count 4 canvas pixels a
// millimetre at 100 %.
TemplateRow Blank(double zoom) {
  TemplateRow t;
  t.blank = true;
  t.pageWidth = 210;
  t.pageHeight = 297;
  t.zoom = zoom;
  return t;
}

struct TextZoomCase {
  const char* what;
  TemplateRow templ;
  double expected;  // a 9 pt letter prints 3.175 mm high; this many times 12 screen pixels covers as much of the canvas
};

class TextZoomTable : public ::testing::TestWithParam<TextZoomCase> {};

TEST_P(TextZoomTable, ShowsAPointAsMuchOfTheCanvasAsItPrintsOfThePage) {
  const TextZoomCase& c = GetParam();
  // The tolerance covers the rounded pixel counts: 2480 pixels over 210 mm give about 3.1246 where
  // the exact resolution gives 3.125.
  EXPECT_NEAR(template_model::TextZoom(c.templ, 96), c.expected, 0.002) << c.what;
}

// 3.175 mm of a 9 pt letter over k canvas pixels a millimetre, against its 12 pixels on a 96 dpi screen.
INSTANTIATE_TEST_SUITE_P(
    Scans, TextZoomTable,
    ::testing::Values(TextZoomCase{"a 300 dpi scan shown pixel for pixel: text three times its screen size", A4Scan(300, 100), 3.125},
                      TextZoomCase{"a 300 dpi scan at 32 %: the page at its printed size, text as on screen", A4Scan(300, 32), 1.0},
                      TextZoomCase{"a 600 dpi scan at 100 %", A4Scan(600, 100), 6.25},
                      TextZoomCase{"a 96 dpi scan pixel for pixel: as on screen", A4Scan(96, 100), 1.0},
                      TextZoomCase{"a blank page at 100 %: 4 pixels a millimetre", Blank(100), 4 * 25.4 / 96},
                      TextZoomCase{"a blank page at 50 %", Blank(50), 2 * 25.4 / 96}));

// A zoom of 0 leaves no scale to compute with, so the text must come out at exactly its screen
// size and not at nothing.
TEST(TextZoom, IsOneForATemplateWithoutAScale) {
  TemplateRow none = A4Scan(300, 0);
  EXPECT_EQ(template_model::TextZoom(none, 96), 1);
}

// The zoom is screen dpi over scan dpi in percent: 96 / 300 is 32 %, 96 / 200 is 48 %.
TEST(PrintedSizeZoom, ShowsAScanAtItsPrintedSizeOnTheScreen) {
  EXPECT_EQ(template_model::PrintedSizeZoom(300, 96), 32);
  EXPECT_EQ(template_model::PrintedSizeZoom(600, 96), 16);
  EXPECT_EQ(template_model::PrintedSizeZoom(200, 96), 48);
  EXPECT_EQ(template_model::PrintedSizeZoom(96, 96), 100);
  EXPECT_EQ(template_model::PrintedSizeZoom(0, 96), 100);  // no resolution: as the picture is
}

// When `follows` is false, the factors and keepsPrintPlaces are not compared, so those cases carry
// 1, 1, true as mere fillers.
struct FollowCase {
  const char* what;
  TemplateRow before, after;
  bool follows;
  double fx, fy;
  bool keepsPrintPlaces;
};

class FollowTable : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowTable, ScalesTheScreenGeometryWithThePage) {
  const FollowCase& c = GetParam();
  const std::optional<CanvasFollow> follow = template_model::FollowOfCanvas(c.before, c.after);
  // Has to be an ASSERT: a wrong answer on whether there is a follow must stop here, before the
  // factors are read.
  ASSERT_EQ(follow.has_value(), c.follows) << c.what;
  if (!follow) return;
  EXPECT_NEAR(follow->fx, c.fx, 1e-6) << c.what;  // a vertical scale is kept in single precision
  EXPECT_NEAR(follow->fy, c.fy, 1e-6) << c.what;
  EXPECT_EQ(follow->keepsPrintPlaces, c.keepsPrintPlaces) << c.what;
}

// Changes the millimetres only and leaves the pixel counts, which makes it the same picture
// declared to be another page size.
TemplateRow WithPage(TemplateRow t, double width, double height) {
  t.pageWidth = width;
  t.pageHeight = height;
  return t;
}

// For scans the factor is the ratio of pixels times the ratio of zooms; print places hold only if
// pixels per millimetre grow by the same factor. From 210 mm at 50 % to 200 mm at 100 % the
// picture doubles, but a millimetre grows by 2 × 210 / 200 = 2.1, so the places are lost. Going
// from a blank page to a 300 dpi scan at 32 %, a millimetre shrinks from 4 pixels to about 3.78, a
// factor near 0.945.
INSTANTIATE_TEST_SUITE_P(
    Changes, FollowTable,
    ::testing::Values(
        FollowCase{"缩放 60 → 80 on a scan: everything a third larger, still on its box", A4Scan(300, 60), A4Scan(300, 80), true,
                   80.0 / 60, 80.0 / 60, true},
        FollowCase{"缩放 100 → 32", A4Scan(300, 100), A4Scan(300, 32), true, 0.32, 0.32, true},
        FollowCase{"缩放 on a blank page", Blank(100), Blank(50), true, 0.5, 0.5, true},
        FollowCase{"nothing changed", A4Scan(300, 60), A4Scan(300, 60), false, 1, 1, true},
        FollowCase{"only the page size of a scan: the elements stay on the picture", A4Scan(300, 60),
                   WithPage(A4Scan(300, 60), 200, 290), false, 1, 1, true},
        FollowCase{"the same page scanned at 600 dpi for 300: the elements stay on the form and at their millimetres", A4Scan(300, 50), A4Scan(600, 50), true,
                   4961.0 / 2480, 7016.0 / 3508, true},
        FollowCase{"a blank page given a scan of its size: the elements keep their millimetres", Blank(100), A4Scan(300, 32), true,
                   (2480.0 / 210 * 0.32) / 4, (3508.0 / 297 * 0.32) / 4, true},
        FollowCase{"a scan of another page size at another zoom: on the picture, off their print places", A4Scan(300, 50),
                   WithPage(A4Scan(300, 100), 200, 290), true, 2, 2, false},
        FollowCase{"a template without a zoom: nothing to follow", A4Scan(300, 0), A4Scan(300, 50), false, 1, 1, true}));

// The drag from (100, 50) to (400, 80) gives a box at 100, 50 that is 300 wide and 30 high; the
// expected numbers below start from these.
ElementRow Row(const QString& kind) {
  return template_model::NewElementRow(QStringLiteral("t"), kind + QStringLiteral("0"), kind, {100, 50}, {400, 80}, {});
}

TEST(FollowCanvas, ScalesThePixelColumnsOfEachKindAndLeavesThePrintColumns) {
  // Different factors across and down make a length scaled along the wrong axis show up: a width
  // of 300 must become 600, not 900.
  CanvasFollow follow;
  follow.fx = 2.0;
  follow.fy = 3.0;
  ElementRow date = Row(QStringLiteral("日期"));
  // Both the three date spacings and MT7 run across the page, so they take fx: 60,40,40 doubles to
  // 120,80,80, and 15 to 30.
  date.Set(QStringLiteral("MT5"), Variant(QStringLiteral("60,40,40")));
  date.Set(QStringLiteral("MT7"), Variant(int32_t(15)));
  date.Set(QStringLiteral("P左边距"), Variant(QStringLiteral("12.5")));
  template_model::FollowCanvas(date, follow);
  EXPECT_EQ(date.NumberOr(QStringLiteral("M左边距"), 0), 200);
  EXPECT_EQ(date.NumberOr(QStringLiteral("M顶边距"), 0), 150);
  EXPECT_EQ(date.NumberOr(QStringLiteral("M宽度"), 0), 600);
  EXPECT_EQ(date.NumberOr(QStringLiteral("M高度"), 0), 90);
  EXPECT_EQ(date.Text(QStringLiteral("MT5")), QStringLiteral("120,80,80"));
  EXPECT_EQ(date.NumberOr(QStringLiteral("MT7"), 0), 30);
  EXPECT_EQ(date.Text(QStringLiteral("P左边距")), QStringLiteral("12.5"));

  ElementRow money = Row(QStringLiteral("金额明细"));
  money.Set(QStringLiteral("MT2"), Variant(int32_t(17)));
  template_model::FollowCanvas(money, follow);
  EXPECT_EQ(money.NumberOr(QStringLiteral("MT2"), 0), 51);  // the caption row's height goes down the page

  ElementRow text = Row(QStringLiteral("编辑框"));
  text.Set(QStringLiteral("MT2"), Variant(QStringLiteral("0.00")));  // a format, not a length
  template_model::FollowCanvas(text, follow);
  EXPECT_EQ(text.Text(QStringLiteral("MT2")), QStringLiteral("0.00"));

  ElementRow line = Row(QStringLiteral("直线"));  // X1, Y1, X2, Y2
  line.Set(QStringLiteral("M左边距"), Variant(int32_t(40)));
  line.Set(QStringLiteral("M顶边距"), Variant(int32_t(20)));
  line.Set(QStringLiteral("M宽度"), Variant(int32_t(240)));
  line.Set(QStringLiteral("M高度"), Variant(int32_t(20)));
  template_model::FollowCanvas(line, follow);
  EXPECT_EQ(line.NumberOr(QStringLiteral("M左边距"), 0), 80);
  EXPECT_EQ(line.NumberOr(QStringLiteral("M顶边距"), 0), 60);
  EXPECT_EQ(line.NumberOr(QStringLiteral("M宽度"), 0), 480);
  EXPECT_EQ(line.NumberOr(QStringLiteral("M高度"), 0), 60);
}

// The list is scaled as a whole or not at all; a half-scaled 120,x,80 would be wrong.
TEST(FollowCanvas, LeavesADateSpacingThatIsNoListOfNumbers) {
  ElementRow date = Row(QStringLiteral("日期"));
  date.Set(QStringLiteral("MT5"), Variant(QStringLiteral("60,x,40")));
  CanvasFollow doubled;
  doubled.fx = doubled.fy = 2.0;
  template_model::FollowCanvas(date, doubled);
  EXPECT_EQ(date.Text(QStringLiteral("MT5")), QStringLiteral("60,x,40"));
}

}  // namespace

namespace {

// A row positioned as 智能定位 leaves it at `t`'s scale: its print columns its pixels in millimetres.
ElementRow Positioned(const QString& kind, const TemplateRow& t, QRect px) {
  // QRect's bottomRight lies one pixel inside, at left + width − 1. Adding (1, 1) gives the drag's
  // end point, so the new row gets exactly px's width and height.
  ElementRow row = template_model::NewElementRow(QStringLiteral("t"), kind + QStringLiteral("0"), kind, px.topLeft(),
                                                 px.bottomRight() + QPoint(1, 1), {});
  // Dereferenced without a check below, so `t` must have a zoom above 0.
  const auto k = t.Scale();
  // Print columns are kept to a hundredth of a millimetre, so each can be off by up to 0.005 mm
  // from the pixels it came from.
  const auto mm = [](double v) { return Variant(QString::number(std::round(v * 100) / 100)); };
  row.Set(QStringLiteral("P左边距"), mm(px.left() / k->Kx()));
  row.Set(QStringLiteral("P顶边距"), mm(px.top() / k->Ky()));
  row.Set(QStringLiteral("P宽度"), mm(px.width() / k->Kx()));
  row.Set(QStringLiteral("P高度"), mm(px.height() / k->Ky()));
  return row;
}

// Zooms as a designer makes them, one after another, each from the canvas the last one left.
struct ZoomWalk {
  TemplateRow page;
  ElementRow row;
  ElementRow stored;
  void To(double zoom) {
    TemplateRow next = page;
    next.zoom = zoom;
    // An unchanged scale gives no follow, and the row then stays as it is.
    if (const auto follow = template_model::FollowOfCanvas(page, next)) template_model::FollowCanvas(row, *follow, &stored);
    page = next;
  }
};

}  // namespace

// Zooms back and forth on scans of every resolution: at each, both edges of a positioned element
// lie within half a canvas pixel of its print place, and back at the zoom it was stored at it has
// its stored pixels again, the inner lengths too (no drift).
TEST(FollowCanvas, ZoomsBackAndForthKeepEveryEdgeOnThePrintPlaceWithoutDrift) {
  // The fixed seed repeats the same cases in every run of the same build, so a failure can be
  // reproduced.
  std::mt19937 random(118);
  for (double dpi : {96.0, 200.0, 300.0, 600.0}) {
    for (int trial = 0; trial < 20; ++trial) {
      const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
      // Starting at 200 % or less matters for the way back. At 600 dpi that is about 47.2 pixels a
      // millimetre, and a right edge built from two rounded columns is off by at most 0.01 mm, or
      // 0.47 pixels. That is under half a pixel, so rounding the print place still finds the
      // stored pixel.
      const TemplateRow start = A4Scan(dpi, pick(10, 200));
      const QRect px(pick(0, 600), pick(0, 600), pick(40, 600), pick(30, 300));
      ElementRow row = Positioned(QStringLiteral("金额明细"), start, px);
      // Gives the caption row a height of its own, an inner length that the final comparison also
      // covers.
      row.Set(QStringLiteral("MT2"), Variant(int32_t(px.height() / 3)));
      ZoomWalk walk{start, row, row};
      QStringList steps{QStringLiteral("%1 dpi at %2, %3 %4 %5 %6").arg(dpi).arg(start.zoom).arg(px.x()).arg(px.y()).arg(px.width()).arg(px.height())};
      for (int z = 0; z < 6; ++z) {
        const int zoom = pick(10, 300);
        walk.To(zoom);
        steps << QStringLiteral("缩放 %1").arg(zoom);
        const auto k = walk.page.Scale();
        const auto n = [&](const char* c) { return walk.row.NumberOr(QString::fromUtf8(c), 0); };
        // Turns the print columns back into canvas pixels at the current zoom; these unrounded
        // edges are what the pixel columns are measured against.
        const double left = n("P左边距") * k->Kx(), top = n("P顶边距") * k->Ky();
        const double right = left + n("P宽度") * k->Kx(), bottom = top + n("P高度") * k->Ky();
        // Compares edges, not widths. With a left edge at 10.4 and a width of 5.3, the right edge
        // is 15.7; the edges round to 10 and 16, so the width is 6 although 5.3 alone rounds to 5.
        // The 1e-6 lets exact halves pass despite floating-point error.
        const bool on = std::abs(n("M左边距") - left) <= 0.5 + 1e-6 && std::abs(n("M顶边距") - top) <= 0.5 + 1e-6 &&
                        std::abs(n("M左边距") + n("M宽度") - right) <= 0.5 + 1e-6 &&
                        std::abs(n("M顶边距") + n("M高度") - bottom) <= 0.5 + 1e-6;
        ASSERT_TRUE(on) << steps.join(QStringLiteral(", ")).toStdString() << ": shown at " << n("M左边距") << ", " << n("M顶边距")
                        << " to " << n("M左边距") + n("M宽度") << ", " << n("M顶边距") + n("M高度") << "; prints at " << left << ", "
                        << top << " to " << right << ", " << bottom;
      }
      // Back at the starting zoom the columns are compared as text, so even one pixel of drift
      // fails.
      walk.To(start.zoom);
      for (const char* c : {"M左边距", "M顶边距", "M宽度", "M高度", "MT2"})
        EXPECT_EQ(walk.row.Text(QString::fromUtf8(c)), row.Text(QString::fromUtf8(c))) << steps.join(QStringLiteral(", ")).toStdString() << ": " << c;
    }
  }
}

// A grid's columns keep filling its width at every zoom, each right line where its share puts it.
TEST(FollowCanvas, AGridsColumnsKeepFillingItsWidth) {
  const TemplateRow start = A4Scan(300, 100);
  ElementRow grid = Positioned(QStringLiteral("表格"), start, QRect(177, 1063, 2126, 532));
  // In each column;field:value entry, field 1 is the column's width: 945 + 354 + 354 + 473 = 2126,
  // the full width of the grid.
  grid.Set(QStringLiteral("Mmemo"), Variant(QStringLiteral("1;1:945|1;2:编辑框|2;1:354|2;2:编辑框|3;1:354|3;2:编辑框|4;1:473|4;2:金额明细")));
  ZoomWalk walk{start, grid, grid};
  // The widths are differences of rounded right lines: 302, 415, 529, 680 give 302, 113, 114, 151.
  // Scaling each width alone would give 302, 113, 113, 151, which is 679 and one pixel short.
  walk.To(32);
  EXPECT_EQ(walk.row.NumberOr(QStringLiteral("M宽度"), 0), 680);
  // Right lines at 945, 1299, 1653, 2126 of 2126 pixels: 302.3, 415.5, 528.7, 680 of 680.
  EXPECT_EQ(walk.row.Text(QStringLiteral("Mmemo")), QStringLiteral("1;1:302|1;2:编辑框|2;1:113|2;2:编辑框|3;1:114|3;2:编辑框|4;1:151|4;2:金额明细"));
  walk.To(100);
  EXPECT_EQ(walk.row.Text(QStringLiteral("Mmemo")), grid.Text(QStringLiteral("Mmemo")));
}
