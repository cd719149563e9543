// Where a code lands in its rectangle in device dots: whole dots a module, centred.
#include <gtest/gtest.h>

#include "printing/draw_surface.h"

namespace {

// The scale is rounded down to whole dots: 178 modules in 708.66 dots get 3 each, making 534. Half
// of the 174.66 left over is 87.33, so the bars start at 87. A square symbol uses the smaller
// scale both ways.
TEST(SymbolPlacement, WholeDotsAModuleCentredInTheRectangle) {
  const struct {
    const char* what;
    QRectF target;  // device dots
    QSize modules;
    bool square;
    QRect placed;
  } cases[] = {
      {"QR of 29 modules in 30 mm at 300 dpi: 12 dots a module, 3 dots to spare a side",
       {236.22, 236.22, 354.33, 354.33}, {29, 29}, true, {239, 239, 348, 348}},
      {"a QR in a wide rectangle takes the scale of its height, both ways", {100, 100, 531.5, 354.33}, {61, 61}, true,
       {213, 125, 305, 305}},
      {"bars: whole dots across, the whole height down", {0, 0, 708.66, 177.17}, {178, 99}, false, {87, 0, 534, 177}},
      {"a rectangle narrower than the symbol: one dot a module, centred over it", {50, 50, 20, 20}, {29, 29}, true,
       {46, 46, 29, 29}},
      {"an empty symbol lands nowhere", {0, 0, 100, 100}, {0, 0}, true, {}},
  };
  for (const auto& c : cases) {
    // Names the case in a failure; the loop then goes on to the others.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(printing::SymbolPlacement(c.target, c.modules, c.square), c.placed);
  }
}

}  // namespace
