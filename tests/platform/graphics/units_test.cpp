/*
 * Pins the arithmetic between twips, pixels and millimetres against expected values worked by
 * hand. Two table-driven suites carry the main cases: one takes twips to whole pixels, the other
 * takes canvas pixels through a PixelScale to millimetres on paper. The plain tests cover the
 * conversion factors, the separate horizontal and vertical scales, the way back to pixels, and the
 * inputs for which no scale is made. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/graphics/units.h"

using graphics::Millimetres;
using graphics::Pixels;
using graphics::PixelScale;
using graphics::Twips;

namespace {

struct TwipsCase {
  const char* what;
  double twips;
  int pixels;
};

class TwipsToWholePixels : public ::testing::TestWithParam<TwipsCase> {};

// At 15 twips to a pixel the order of the two steps shows: 29.5 is first rounded to 30 and gives
// 2, where cutting 29.5 / 15 directly would give 1. The 44.5 case tells half-to-even from half-up,
// which would reach 45 and give 3. For -16 a floor would give -2 instead of -1.
TEST_P(TwipsToWholePixels, RoundsThenDropsTheRemainder) {
  const TwipsCase& c = GetParam();
  EXPECT_EQ(Twips(c.twips).WholePixels(), c.pixels) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwipsToWholePixels,
    ::testing::Values(
        TwipsCase{"a page 1000 pixels wide", 15000, 1000},
        TwipsCase{"29 twips is still one pixel: the remainder is dropped", 29, 1},
        TwipsCase{"14 twips is no pixel", 14, 0},
        TwipsCase{"29.5 rounds to 30 first, so two pixels", 29.5, 2},
        TwipsCase{"29.4 rounds to 29, one pixel", 29.4, 1},
        TwipsCase{"a half goes to the even whole twip: 44.5 to 44", 44.5, 2},
        TwipsCase{"a half goes to the even whole twip: 45.5 to 46", 45.5, 3},
        TwipsCase{"negative values drop toward zero", -16, -1},
        TwipsCase{"zero", 0, 0}));

TEST(Units, PixelsAndTwipsAreFifteenToOne) {
  EXPECT_DOUBLE_EQ(Pixels(89).ToTwips().value, 1335);
  EXPECT_DOUBLE_EQ(Twips(240).ToPixels().value, 16);
}

TEST(Units, MillimetresToTwipsAtTheExactAndTheTextFactor) {
  // The calibration page draws its lines 10 mm, 567 twips, from the origin.
  EXPECT_DOUBLE_EQ(Millimetres(10).ToTextTwips().value, 567);
  // A4's width, 210 mm, is 11905.5... twips at 1440 / 25.4.
  EXPECT_NEAR(Millimetres(210).ToTwips().value, 11905.51, 0.01);
  // 25.4 mm is one inch, so this fixes the screen at 96 pixels an inch.
  EXPECT_NEAR(Millimetres(25.4).ToScreenPixels().value, 96, 1e-9);
}

// The scale is optional because its factories can refuse their input; the test asserts that it
// holds a value before using it. The four canvas values are converted independently, so width and
// height may also hold an end point: in the line case 240 is the end's x, and 240 / 4 = 60 mm.
struct ScaleCase {
  const char* what;
  std::optional<PixelScale> scale;
  double left, top, width, height;                 // canvas pixels
  double pLeft, pTop, pWidth, pHeight;             // millimetres expected
};

class ScreenToPrint : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScreenToPrint, GivesTheWorkedMillimetres) {
  const ScaleCase& c = GetParam();
  ASSERT_TRUE(c.scale) << c.what;
  EXPECT_DOUBLE_EQ(c.scale->HorizontalMillimetres(Pixels(c.left)).value, c.pLeft) << c.what;
  EXPECT_DOUBLE_EQ(c.scale->VerticalMillimetres(Pixels(c.top)).value, c.pTop) << c.what;
  EXPECT_DOUBLE_EQ(c.scale->HorizontalMillimetres(Pixels(c.width)).value, c.pWidth) << c.what;
  EXPECT_DOUBLE_EQ(c.scale->VerticalMillimetres(Pixels(c.height)).value, c.pHeight) << c.what;
}

// Results are expected in hundredths: at 1654 / 210 = 7.876 pixels a millimetre, 300 pixels are
// 38.0895 mm, so 38.09. The ties 52.5 / 4 = 13.125 and 0.5 / 4 = 0.125 are exact in binary, so
// they really test the rule for halves.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenToPrint,
    ::testing::Values(
        ScaleCase{"blank page at 100 %: 4 pixels a millimetre", PixelScale::BlankPage(100),
                  120, 50, 210, 26, 30, 12.5, 52.5, 6.5},
        ScaleCase{"blank page at 200 % halves every value", PixelScale::BlankPage(200),
                  120, 50, 210, 26, 15, 6.25, 26.25, 3.25},
        ScaleCase{"a line from (40, 20) to (240, 20) on a blank page", PixelScale::BlankPage(100),
                  40, 20, 240, 20, 10, 5, 60, 5},
        ScaleCase{"an A4 scan of 1654 x 2339 pixels at 100 %",
                  PixelScale::Picture(1654, 2339, 210, 297, 100), 100, 0, 300, 0, 12.7, 0, 38.09, 0},
        ScaleCase{"a half in the third decimal goes to the even hundredth",
                  PixelScale::BlankPage(100), 52.5, 0.5, 0, 0, 13.12, 0.12, 0, 0}));

TEST(PixelScale, APictureNotProportionalToThePageHasTwoFactors) {
  // The factors are 800 / 200 = 4 across and 1200 / 200 = 6 down, so the same 100 pixels give two
  // different lengths.
  auto scale = PixelScale::Picture(800, 1200, 200, 200, 100);
  ASSERT_TRUE(scale);
  EXPECT_DOUBLE_EQ(scale->HorizontalMillimetres(Pixels(100)).value, 25);
  EXPECT_DOUBLE_EQ(scale->VerticalMillimetres(Pixels(100)).value, 16.67);
}

TEST(PixelScale, TheVerticalFactorIsSinglePrecision) {
  auto scale = PixelScale::Picture(1654, 2339, 210, 297, 100);
  ASSERT_TRUE(scale);
  // The comparison is exact: Ky must carry the loss of narrowing to float while Kx stays a double,
  // so computing both in one precision fails here.
  EXPECT_EQ(scale->Ky(), double(float(2339.0 / 297.0)));
  EXPECT_EQ(scale->Kx(), 1654.0 / 210.0);
}

TEST(PixelScale, MillimetresToCanvasPixelsFollowTheZoom) {
  // A blank A4 page at 150 % is 1260 pixels wide.
  EXPECT_DOUBLE_EQ(PixelScale::BlankPage(150)->HorizontalPixels(Millimetres(210)).value, 1260);
  // The result is 1169.5 give or take float's rounding; rounding it to hundredths, as the
  // millimetre results are, would fail.
  EXPECT_DOUBLE_EQ(PixelScale::Picture(1654, 2339, 210, 297, 50)->VerticalPixels(Millimetres(297)).value,
                   double(float(2339.0 / 297.0 * 0.5)) * 297);
}

TEST(PixelScale, ZeroOrNegativeDivisorsAreRefused) {
  // A refusal is an empty optional. The Picture cases spoil one argument at a time, so a missing
  // check on any one of them shows by itself.
  EXPECT_FALSE(PixelScale::BlankPage(0));
  EXPECT_FALSE(PixelScale::BlankPage(-100));
  EXPECT_FALSE(PixelScale::Picture(1654, 2339, 0, 297, 100)) << "page width 0";
  EXPECT_FALSE(PixelScale::Picture(1654, 2339, 210, 0, 100)) << "page height 0";
  EXPECT_FALSE(PixelScale::Picture(1654, 2339, 210, 297, 0)) << "zoom 0";
  EXPECT_FALSE(PixelScale::Picture(0, 2339, 210, 297, 100)) << "picture width 0";
  EXPECT_FALSE(PixelScale::Picture(1654, 0, 210, 297, 100)) << "picture height 0";
}

}  // namespace
