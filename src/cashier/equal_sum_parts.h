#pragma once
// Parts of two sets of amounts that add up alike: a chance sum of several receipts of one deposit
// that could stand for several of another's. Found by splitting the lines of both sets in two halves
// and matching the sums of each half's parts, so that two sets of 14 lines each cost some thousands
// of sums, not the millions of every part against every part.

#include <cstdint>
#include <functional>
#include <vector>

namespace cashier {

// One amount of a set and its kind: amounts of one kind are equal and alike in every other way, so
// a part takes the first of them (a part of two of three alike is found once, not three times).
struct KindedAmount {
  long long amount = 0;  // above zero
  long long kind = 0;
};

enum class PartsWeighed { NoneCounts, OneCounts, GaveUp };

// The most lines EqualSumParts takes together: 2^(kEqualSumPartsLines / 2) sums for each half.
inline constexpr size_t kEqualSumPartsLines = 28;

// Calls `weigh(ofFirst, ofSecond)` for every part of `first` and part of `second`, neither empty,
// that add up alike, each part given as a mask of positions, until `weigh` says the trade counts
// (OneCounts) or the calls spend `steps` (GaveUp; `steps` is less what the calls spent). At most
// kEqualSumPartsLines amounts in both sets together.
PartsWeighed EqualSumParts(const std::vector<KindedAmount>& first, const std::vector<KindedAmount>& second, long& steps,
                           const std::function<bool(std::uint64_t, std::uint64_t)>& weigh);

}  // namespace cashier
