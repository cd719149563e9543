// Where each element's print place was set, and which elements have moved since.

#include "designer/operations/print_places.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

constexpr ScreenPlace kRead{168, 80, 120, 24};

TEST(PrintPlaces, AStoredElementIsJudgedAgainstWhereItWasRead) {
  PrintPlaces places;
  EXPECT_FALSE(places.Moved(1, kRead, kRead));
  EXPECT_TRUE(places.Moved(1, kRead, {208, 100, 120, 24}));  // dragged
  EXPECT_TRUE(places.Moved(1, kRead, {168, 80, 160, 24}));   // widened
  EXPECT_FALSE(places.Moved(1, kRead, kRead));               // and back where it was
}

TEST(PrintPlaces, SettingThePrintPlaceAcceptsWhereTheElementStands) {
  PrintPlaces places;
  const ScreenPlace moved{208, 100, 120, 24};
  places.Set(1, moved);  // smart positioning after the move
  EXPECT_FALSE(places.Moved(1, kRead, moved));
  EXPECT_TRUE(places.Moved(1, kRead, kRead));  // moved back after positioning: moved again
  EXPECT_TRUE(places.Moved(1, kRead, {209, 100, 120, 24}));
  EXPECT_FALSE(places.Moved(2, kRead, kRead));  // another row keeps its own
  places.Clear();  // read again
  EXPECT_FALSE(places.Moved(1, kRead, kRead));
}

TEST(PrintPlaces, ANewRowIsJudgedOnceItsPrintPlaceWasSet) {
  PrintPlaces places;
  const ScreenPlace drawn{40, 40, 100, 20};
  EXPECT_FALSE(places.Moved(7, std::nullopt, drawn));
  places.Set(7, drawn);
  EXPECT_FALSE(places.Moved(7, std::nullopt, drawn));
  EXPECT_TRUE(places.Moved(7, std::nullopt, {44, 40, 100, 20}));
}

TEST(PrintPlaces, ACopyStandsToItsPrintPlaceAsItsSourceDoes) {
  PrintPlaces places;
  // A source in place: its copy, moved 8 pixels, is in place too.
  places.SetCopy(9, places.SetAt(1, kRead), 8, 8, false);
  EXPECT_FALSE(places.Moved(9, std::nullopt, {176, 88, 120, 24}));
  EXPECT_TRUE(places.Moved(9, std::nullopt, {180, 88, 120, 24}));
  // A source moved since its print place was set: its copy prints away from where it shows too.
  places.SetCopy(10, places.SetAt(1, kRead), 8, 8, false);
  EXPECT_TRUE(places.Moved(10, std::nullopt, {216, 108, 120, 24}));  // the copy of the source at (208, 100)
  // A line's two ends both move.
  const ScreenPlace line{10, 20, 110, 20};
  places.SetCopy(11, line, 8, 8, true);
  EXPECT_FALSE(places.Moved(11, std::nullopt, {18, 28, 118, 28}));
  // A source whose print place was never set leaves its copy unjudged.
  places.SetCopy(12, std::nullopt, 8, 8, false);
  EXPECT_FALSE(places.SetAt(12, std::nullopt).has_value());
}

}  // namespace
}  // namespace designer
