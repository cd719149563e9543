/*
 * Checks cashier::EqualSumParts, which hands a callback the pairs of parts, one from each list,
 * whose amounts add up alike. A part is a bit mask in which bit i stands for line i of its list.
 * Weigh records what the callback receives and can answer that a chosen call counts, which ends
 * the search. Hand-worked cases come first, then the two ways of ending early, then a comparison
 * with a brute-force search over small random lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "cashier/equal_sum_parts.h"

namespace {

using cashier::KindedAmount;
using cashier::PartsWeighed;
using Trade = std::pair<std::uint64_t, std::uint64_t>;  // a part of the first set, of the second

// The set folds repeats together while `calls` counts them, so a trade weighed twice shows as
// calls exceeding trades.size().
struct Weighed {
  PartsWeighed found;
  std::set<Trade> trades;  // every trade weighed
  long calls = 0;
};

Weighed Weigh(const std::vector<KindedAmount>& first, const std::vector<KindedAmount>& second, long steps, long countsAt = 0) {
  Weighed got;
  got.found = cashier::EqualSumParts(first, second, steps, [&](std::uint64_t a, std::uint64_t b) {
    got.trades.emplace(a, b);
    // `calls` is raised before the comparison, so it is at least 1 here and the default countsAt
    // of 0 never matches: no trade counts and the search runs on.
    return ++got.calls == countsAt;
  });
  return got;
}

// Amounts of distinct kinds.
std::vector<KindedAmount> Distinct(const std::vector<long long>& amounts) {
  std::vector<KindedAmount> kinded;
  // The size is read before the push, so the kinds run 0, 1, 2 and equal amounts still differ in
  // kind.
  for (const long long amount : amounts) kinded.push_back({amount, static_cast<long long>(kinded.size())});
  return kinded;
}

TEST(EqualSumParts, EveryTradeOfPartsThatAddUpAlikeIsWeighedOnce) {
  struct Case {
    const char* what;
    std::vector<KindedAmount> first, second;
    std::set<Trade> trades;
  };
  const std::vector<Case> cases = {
      {"300.00 + 200.00 for a 500.00", Distinct({30000, 20000}), Distinct({50000}), {{0b11, 0b1}}},
      {"three alike 100.00 of one day: the first two of them for a 200.00, once",
       {{10000, 1}, {10000, 1}, {10000, 1}},
       Distinct({20000}),
       {{0b011, 0b1}}},
      {"two 100.00 of two days: either for the other set's 100.00", Distinct({10000, 10000}), Distinct({10000}), {{0b01, 0b1}, {0b10, 0b1}}},
      {"nothing adds up alike", Distinct({12000, 13000}), Distinct({14000}), {}},
      {"all of both only: 300.00 + 200.00 for 100.00 + 400.00", Distinct({30000, 20000}), Distinct({10000, 40000}), {{0b11, 0b11}}},
      {"five second-till receipts for six of a deposit, as round yuan to the fen add up",
       Distinct({237900, 203100, 89500, 121400, 215800, 99923}),
       Distinct({210354, 146262, 40657, 279027, 92800, 98600, 202848}),
       {{0b011111, 0b0111111}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // In the receipts case the first five amounts and the first six of the other set both make
    // 867700, inside the 1000 steps allowed.
    const Weighed got = Weigh(c.first, c.second, 1000);
    EXPECT_EQ(got.found, PartsWeighed::NoneCounts);
    EXPECT_EQ(got.trades, c.trades);
    EXPECT_EQ(got.calls, long(c.trades.size()));
  }
}

TEST(EqualSumParts, ATradeThatCountsEndsTheSearchAndABoundSpentSaysSo) {
  const std::vector<KindedAmount> fees = Distinct({10000, 10000, 10000, 10000, 10000, 10000});
  const Weighed counts = Weigh(fees, fees, 1000, 2);
  EXPECT_EQ(counts.found, PartsWeighed::OneCounts);
  EXPECT_EQ(counts.calls, 2);

  long steps = 5;
  long calls = 0;
  // The comma expression counts the call and answers false, so only the bound of 5 can end this
  // search.
  EXPECT_EQ(cashier::EqualSumParts(fees, fees, steps, [&](std::uint64_t, std::uint64_t) { return ++calls, false; }), PartsWeighed::GaveUp);
  EXPECT_EQ(calls, 5);

  // A list of kEqualSumPartsLines lines is already too long: the search gives up before weighing
  // even one 10000 against the other.
  const std::vector<KindedAmount> many = Distinct(std::vector<long long>(cashier::kEqualSumPartsLines, 10000));
  const Weighed tooMany = Weigh(many, Distinct({10000}), 1000);
  EXPECT_EQ(tooMany.found, PartsWeighed::GaveUp);
  EXPECT_EQ(tooMany.calls, 0);
}

// Against every part of the one set tried with every part of the other: round amounts of a few days,
// so that kinds repeat and many parts add up alike.
TEST(EqualSumParts, FindsWhatTryingEveryPartFinds) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    const auto set = [&](size_t lines) {
      std::vector<KindedAmount> kinded;
      for (size_t i = 0; i < lines; ++i) {
        // Plain remainders of mt19937 give the same lists on each platform; the library's
        // distributions would not promise that.
        const long long amount = 10000 * (1 + static_cast<long long>(random() % 5)), day = static_cast<long long>(random() % 3);
        // Amount and day together make the kind: 30000 on day 2 becomes 203.
        kinded.push_back({amount, day * 100 + amount / 10000});
      }
      return kinded;
    };
    const std::vector<KindedAmount> first = set(1 + random() % 8), second = set(1 + random() % 8);
    // A part takes the first lines of each kind it takes.
    const auto canonical = [](const std::vector<KindedAmount>& lines, std::uint64_t mask) {
      for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j)
          if (lines[i].kind == lines[j].kind && (mask >> j & 1) && !(mask >> i & 1)) return false;
      return true;
    };
    const auto sum = [](const std::vector<KindedAmount>& lines, std::uint64_t mask) {
      long long total = 0;
      for (size_t i = 0; i < lines.size(); ++i) total += (mask >> i & 1) ? lines[i].amount : 0;
      return total;
    };
    std::set<Trade> every;
    // Masks start at 1 because an empty part is no trade; eight lines a side give at most 255 ×
    // 255 pairs.
    for (std::uint64_t a = 1; a < (std::uint64_t(1) << first.size()); ++a)
      for (std::uint64_t b = 1; b < (std::uint64_t(1) << second.size()); ++b)
        if (canonical(first, a) && canonical(second, b) && sum(first, a) == sum(second, b)) every.emplace(a, b);
    const Weighed got = Weigh(first, second, 1000000);
    SCOPED_TRACE(seed);
    EXPECT_EQ(got.found, PartsWeighed::NoneCounts);
    EXPECT_EQ(got.trades, every);
    EXPECT_EQ(got.calls, long(every.size()));
  }
}

}  // namespace
