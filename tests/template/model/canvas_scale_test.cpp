#include <gtest/gtest.h>

#include "template/model/canvas_scale.h"
#include "template/model/new_element.h"

using automation::Variant;
using template_model::CanvasFollow;
using template_model::ElementRow;
using template_model::TemplateRow;

namespace {

// An A4 page scanned at `dpi`: 210 x 297 mm, as many pixels as the scanner gives.
TemplateRow A4Scan(double dpi, double zoom) {
  TemplateRow t;
  t.pageWidth = 210;
  t.pageHeight = 297;
  t.pixelWidth = std::round(210 / 25.4 * dpi);
  t.pixelHeight = std::round(297 / 25.4 * dpi);
  t.zoom = zoom;
  return t;
}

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

TEST(TextZoom, IsOneForATemplateWithoutAScale) {
  TemplateRow none = A4Scan(300, 0);
  EXPECT_EQ(template_model::TextZoom(none, 96), 1);
}

TEST(PrintedSizeZoom, ShowsAScanAtItsPrintedSizeOnTheScreen) {
  EXPECT_EQ(template_model::PrintedSizeZoom(300, 96), 32);
  EXPECT_EQ(template_model::PrintedSizeZoom(600, 96), 16);
  EXPECT_EQ(template_model::PrintedSizeZoom(200, 96), 48);
  EXPECT_EQ(template_model::PrintedSizeZoom(96, 96), 100);
  EXPECT_EQ(template_model::PrintedSizeZoom(0, 96), 100);  // no resolution: as the picture is
}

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
  ASSERT_EQ(follow.has_value(), c.follows) << c.what;
  if (!follow) return;
  EXPECT_NEAR(follow->fx, c.fx, 1e-6) << c.what;  // a vertical scale is kept in single precision
  EXPECT_NEAR(follow->fy, c.fy, 1e-6) << c.what;
  EXPECT_EQ(follow->keepsPrintPlaces, c.keepsPrintPlaces) << c.what;
}

TemplateRow WithPage(TemplateRow t, double width, double height) {
  t.pageWidth = width;
  t.pageHeight = height;
  return t;
}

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

ElementRow Row(const QString& kind) {
  return template_model::NewElementRow(QStringLiteral("t"), kind + QStringLiteral("0"), kind, {100, 50}, {400, 80}, {});
}

TEST(FollowCanvas, ScalesThePixelColumnsOfEachKindAndLeavesThePrintColumns) {
  const CanvasFollow follow{2.0, 3.0, true};
  ElementRow date = Row(QStringLiteral("日期"));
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

TEST(FollowCanvas, LeavesADateSpacingThatIsNoListOfNumbers) {
  ElementRow date = Row(QStringLiteral("日期"));
  date.Set(QStringLiteral("MT5"), Variant(QStringLiteral("60,x,40")));
  template_model::FollowCanvas(date, {2.0, 2.0, true});
  EXPECT_EQ(date.Text(QStringLiteral("MT5")), QStringLiteral("60,x,40"));
}

}  // namespace
