// The nudge through the "位置" items, and the wheel.

#include <gtest/gtest.h>

#include <algorithm>

#include "designer/operations/nudge.h"

namespace designer {
namespace {

// The four items of a "位置" category; a value is kept within its range as the sheet keeps it.
class FakeItems : public PositionItems {
public:
  // The four values stand in the order left, top, width, height, or x1, y1, x2, y2 for a line;
  // items are addressed from 0.
  explicit FakeItems(std::vector<double> v) : values(std::move(v)) {}
  double Value(int item) const override { return values[size_t(item)]; }
  // A value outside 0 to the bound is cut to the nearer end without a failure, so a caller learns
  // what was stored only by reading it back.
  void SetValue(int item, double value) override { values[size_t(item)] = std::clamp(value, 0.0, bounds[size_t(item)]); }
  // Records the call and leaves the stored value alone, even one above the new bound, so a test
  // can tell a changed bound from a changed value.
  void SetUpperBound(int item, double bound) override {
    bounds[size_t(item)] = bound;
    boundsSet.push_back(item);
  }
  std::vector<double> values;
  std::vector<double> bounds{1e9, 1e9, 1e9, 1e9};
  std::vector<int> boundsSet;
};

const QSize kPage(960, 600);

TEST(Nudge, DownMovesTheTopAndRewritesTheHeightBound) {
  FakeItems items({50, 10, 100, 30});
  const auto out = NudgeElement(&items, false, NudgeDirection::Down, kPage);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].column, QStringLiteral("M顶边距"));
  EXPECT_EQ(out[0].value, 11);
  // The room left below the new top, which keeps the bottom edge on the page.
  EXPECT_EQ(items.bounds[3], 589) << "600 − 11";
  EXPECT_EQ(items.values[3], 30) << "the height itself stays";
  EXPECT_EQ(items.boundsSet, std::vector<int>{3});
}

TEST(Nudge, TheValueReadBackFromTheItemIsTheOneCarried) {
  FakeItems items({0, 10, 100, 30});
  // The nudge asks for 0 − 1 = −1, the clamp stores 0, and the width bound follows from the stored
  // value: 960 − 0.
  const auto out = NudgeElement(&items, false, NudgeDirection::Left, kPage);
  EXPECT_EQ(out[0].value, 0) << "the sheet kept the item at its lower end";
  EXPECT_EQ(items.bounds[2], 960);
}

TEST(Nudge, ALineMovesBothEndsAndNoBound) {
  FakeItems items({10, 20, 110, 20});
  // For a line, items 2 and 3 are the second end and not a size, so both x values go up by one (10
  // to 11, 110 to 111) and the length stays.
  const auto out = NudgeElement(&items, true, NudgeDirection::Right, kPage);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].column, QStringLiteral("M左边距"));
  EXPECT_EQ(out[0].value, 11);
  EXPECT_EQ(out[1].column, QStringLiteral("M宽度"));
  EXPECT_EQ(out[1].value, 111);
  EXPECT_EQ(items.values[1], 20);
  EXPECT_TRUE(items.boundsSet.empty());
  EXPECT_EQ(NudgeElement(&items, true, NudgeDirection::Up, kPage)[1].value, 19);
}

TEST(Nudge, WithoutAPositionCategoryNothingHappens) {
  EXPECT_TRUE(NudgeElement(nullptr, false, NudgeDirection::Up, kPage).empty());
}

struct WheelCase {
  int position, amount, expected;
};
class Wheel : public ::testing::TestWithParam<WheelCase> {};
// The amount is subtracted and the result cut to 0..1000: 500 − 120 = 380, 60 − 120 stops at 0,
// and 950 + 120 = 1070 stops at 1000.
TEST_P(Wheel, TakesTheAmountOffWithinTheRange) {
  EXPECT_EQ(WheelScrolled(GetParam().position, GetParam().amount, 0, 1000), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, Wheel, ::testing::Values(WheelCase{500, 120, 380}, WheelCase{500, -120, 620},
                                                         WheelCase{60, 120, 0}, WheelCase{950, -120, 1000}));

}  // namespace
}  // namespace designer
