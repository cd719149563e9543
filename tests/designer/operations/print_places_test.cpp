// Where each element's print place was set, and which elements have moved since.

#include "designer/operations/print_places.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

constexpr ScreenPlace kRead{168, 80, 120, 24};
// A blank page at 150 %: 6 pixels a millimetre.
const std::optional<graphics::PixelScale> kScale = graphics::PixelScale::BlankPage(150);

// A fresh record of print places, the stored ones set at kScale.
PrintPlaces Read() {
  PrintPlaces places;
  places.Stored(kScale);
  return places;
}

TEST(PrintPlaces, AStoredElementIsJudgedAgainstWhereItWasRead) {
  PrintPlaces places = Read();
  EXPECT_FALSE(places.Moved(1, kRead, kRead, kScale));
  EXPECT_TRUE(places.Moved(1, kRead, {208, 100, 120, 24}, kScale));  // dragged
  EXPECT_TRUE(places.Moved(1, kRead, {168, 80, 160, 24}, kScale));   // widened
  EXPECT_FALSE(places.Moved(1, kRead, kRead, kScale));               // and back where it was
}

TEST(PrintPlaces, SettingThePrintPlaceAcceptsWhereTheElementStands) {
  PrintPlaces places = Read();
  const ScreenPlace moved{208, 100, 120, 24};
  places.Set(1, moved, kScale);  // smart positioning after the move
  EXPECT_FALSE(places.Moved(1, kRead, moved, kScale));
  EXPECT_TRUE(places.Moved(1, kRead, kRead, kScale));  // moved back after positioning: moved again
  EXPECT_TRUE(places.Moved(1, kRead, {209, 100, 120, 24}, kScale));
  EXPECT_FALSE(places.Moved(2, kRead, kRead, kScale));  // another row keeps its own
  places.Clear();  // read again
  EXPECT_FALSE(places.Moved(1, kRead, kRead, kScale));
}

TEST(PrintPlaces, ANewRowIsJudgedOnceItsPrintPlaceWasSet) {
  PrintPlaces places = Read();
  const ScreenPlace drawn{40, 40, 100, 20};
  EXPECT_FALSE(places.Moved(7, std::nullopt, drawn, kScale));
  places.Set(7, drawn, kScale);
  EXPECT_FALSE(places.Moved(7, std::nullopt, drawn, kScale));
  EXPECT_TRUE(places.Moved(7, std::nullopt, {44, 40, 100, 20}, kScale));
}

TEST(PrintPlaces, ACopyStandsToItsPrintPlaceAsItsSourceDoes) {
  PrintPlaces places = Read();
  // A source in place: its copy, moved 8 pixels, is in place too.
  places.SetCopy(9, places.SetAt(1, kRead), 8, 8, false);
  EXPECT_FALSE(places.Moved(9, std::nullopt, {176, 88, 120, 24}, kScale));
  EXPECT_TRUE(places.Moved(9, std::nullopt, {180, 88, 120, 24}, kScale));
  // A source moved since its print place was set: its copy prints away from where it shows too.
  places.SetCopy(10, places.SetAt(1, kRead), 8, 8, false);
  EXPECT_TRUE(places.Moved(10, std::nullopt, {216, 108, 120, 24}, kScale));  // the copy of the source at (208, 100)
  // A line's two ends both move.
  const ScreenPlace line{10, 20, 110, 20};
  places.SetCopy(11, PrintPlaceSet{line, kScale}, 8, 8, true);
  EXPECT_FALSE(places.Moved(11, std::nullopt, {18, 28, 118, 28}, kScale));
  // A source whose print place was never set leaves its copy unjudged.
  places.SetCopy(12, std::nullopt, 8, 8, false);
  EXPECT_FALSE(places.SetAt(12, std::nullopt).has_value());
}

// 模板属性 changed what a canvas pixel is on the page: every place set at the old scale stands
// elsewhere, one set since at the new scale does not, and the same scale reached another way
// (a picture spanning the page at 6 pixels a millimetre) moves nothing.
TEST(PrintPlaces, APlaceSetAtAnotherScaleThanTheCanvasHasNowIsMoved) {
  const std::optional<graphics::PixelScale> zoomed = graphics::PixelScale::BlankPage(100);
  PrintPlaces places = Read();
  EXPECT_TRUE(places.Moved(1, kRead, kRead, zoomed));
  EXPECT_TRUE(places.Moved(1, kRead, kRead, std::nullopt));  // no scale now: nothing can be positioned
  EXPECT_FALSE(places.Moved(1, kRead, kRead, graphics::PixelScale::Picture(1200, 600, 200, 100, 100)));
  places.Set(1, kRead, zoomed);  // positioned at the new scale
  EXPECT_FALSE(places.Moved(1, kRead, kRead, zoomed));
  EXPECT_TRUE(places.Moved(2, kRead, kRead, zoomed));
  // A copy keeps its source's scale: beside it on the page, and elsewhere than it shows.
  places.SetCopy(9, places.SetAt(2, kRead), 8, 8, false);
  ASSERT_TRUE(places.SetAt(9, std::nullopt).has_value());
  EXPECT_EQ(places.SetAt(9, std::nullopt)->scale->Kx(), 6);
  EXPECT_TRUE(places.Moved(9, std::nullopt, {176, 88, 120, 24}, zoomed));
  // 取消 reads the stored rows again: set at the old scale still.
  places.Clear();
  EXPECT_TRUE(places.Moved(1, kRead, kRead, zoomed));
  // 保存 stores them at the new one.
  places.Stored(zoomed);
  EXPECT_FALSE(places.Moved(1, kRead, kRead, zoomed));
}

}  // namespace
}  // namespace designer
