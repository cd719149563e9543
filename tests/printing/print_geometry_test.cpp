// Print geometry as stored rows and typed boxes give it: numbers in range are taken, anything
// else (text, NaN, infinities, absurd magnitudes) is refused where it is read.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/automation/variant.h"
#include "platform/graphics/picture_bounds.h"
#include "printing/frm_preview.h"
#include "printing/print_geometry.h"
#include "printing/print_schemes.h"
#include "support/load_factor.h"

namespace {

using automation::Variant;
using printing::FrmPreview;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One stored value with the two readings expected of it, as a page side and as a shift; nullopt
// means that the value is refused.
struct StoredCase {
  const char* says;
  Variant value;
  std::optional<double> side, shift;
};

// The two readers differ in range, so a value can pass one and fail the other: -3 is a shift but
// no page side, 2000 a page side but no shift. Null is not refused; it reads as 0 in both.
TEST(PrintGeometry, StoredSizesAndShiftsAreTakenOnlyWhenTheyAreNumbersInRange) {
  const StoredCase cases[] = {
      {"Null is 0", Variant::Null(), 0, 0},
      {"a number", Variant::Double(175.5), 175.5, 175.5},
      {"a text that reads as a number", Variant::String(QStringLiteral(" 80 ")), 80, 80},
      {"a negative shift, but no negative page", Variant::Double(-3), std::nullopt, -3},
      {"a long form of two metres, but no shift of two metres", Variant::Double(2000), 2000, std::nullopt},
      {"NaN", Variant::Double(kNaN), std::nullopt, std::nullopt},
      {"NaN as text", Variant::String(QStringLiteral("NaN")), std::nullopt, std::nullopt},
      {"an infinity", Variant::Double(kInf), std::nullopt, std::nullopt},
      {"minus infinity", Variant::Double(-kInf), std::nullopt, std::nullopt},
      {"an infinity as text", Variant::String(QStringLiteral("inf")), std::nullopt, std::nullopt},
      {"an absurd magnitude", Variant::Double(1e300), std::nullopt, std::nullopt},
      {"a text that is no number", Variant::String(QStringLiteral("abc")), std::nullopt, std::nullopt},
  };
  for (const StoredCase& c : cases) {
    EXPECT_EQ(printing::PageSide(c.value), c.side) << c.says;
    EXPECT_EQ(printing::Shift(c.value), c.shift) << c.says;
  }
}

// The limit itself is allowed: 1000 passes and 1000.5 does not. Spaces around the number are
// ignored, and a comma is taken only where it groups thousands, so "1,000" is 1000 but "1,5" is
// refused. "1e3" is refused for its form, although its value would be in range. An empty box is
// refused too, not read as 0.
TEST(PrintGeometry, ATypedDistanceIsANumberWithinAMetre) {
  const struct {
    const char* typed;
    std::optional<double> read;
  } cases[] = {{"12.5", 12.5}, {" -7 ", -7},          {"1000", 1000},        {"1000.5", std::nullopt},
               {"nan", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt}, {"1e300", std::nullopt},
               {"", std::nullopt},    {"五", std::nullopt}, {"1e3", std::nullopt}, {"1,5", std::nullopt},
               {"1,000", 1000}};
  for (const auto& c : cases) EXPECT_EQ(printing::ParseDistance(QString::fromUtf8(c.typed)), c.read) << c.typed;
}

TEST(PrintGeometry, APreviewOfAnImpossiblePageIsAnEmptyPixelAtOnce) {
  FrmPreview& p = FrmPreview::Instance();
  p.SetCaption(printing::kBillCaption + QStringLiteral("支票"));
  p.ClearDim();
  p.PageCount = 1;
  p.DrawText(QStringLiteral("ABC"), 10, 10, 50, 8, QStringLiteral("宋体"), 10, false, false, false, false, 0, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0, QString(), 0);
  // The last two sizes are finite numbers, so a check for NaN and infinity alone would let them
  // through.
  const double sizes[][2] = {{kNaN, 90}, {200, kInf}, {200, -kInf}, {1e12, 90}, {1e6, 1e6}};
  for (const auto& size : sizes) {
    p.PageWidth = size[0];
    p.PageHeight = size[1];
    test_support::HangBound bound(30000);  // a page drawn at that size would take minutes, or all the memory
    p.DrawPreview(false);
    EXPECT_TRUE(bound.Holds()) << bound << "; " << size[0] << " x " << size[1];
    EXPECT_EQ(p.PrvPic().size(), QSize(1, 1)) << size[0] << " x " << size[1];
  }
  // The same preview object has to draw a normal page again after the refused ones. Zoom is set
  // because the shared object may still hold another test's value.
  p.PageWidth = 200;
  p.PageHeight = 90;
  p.Zoom = 1;
  p.DrawPreview(false);
  // At 96 pixels an inch, 200 mm gives 755.9 and 90 mm gives 340.2 pixels, each rounded to the
  // nearest.
  EXPECT_EQ(p.PrvPic().size(), QSize(756, 340));  // 4 pixels a millimetre, as before
  p.ClearDim();
}

}  // namespace
