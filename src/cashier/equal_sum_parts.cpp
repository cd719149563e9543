/*
 * Looks for a part of each set with equal totals by meeting in the middle. The second set's
 * amounts count as negative, so a match is a pair of half sums that cancel to zero. Lines are
 * grouped into blocks by kind, Parts lists the sums of each half of the blocks, and a binary
 * search pairs them for the caller to weigh.
 */
#include "cashier/equal_sum_parts.h"

#include <algorithm>
#include <map>
#include <utility>

namespace cashier {

namespace {

// The amounts of one kind in one set: taken from the first on.
struct Block {
  long long amount = 0;  // the first set's above zero, the second's below
  std::vector<int> positions;
};

struct Sum {
  long long sum = 0;
  std::uint64_t mask = 0;
};

// A block of three 500s adds 0, 500, 1000 or 1500, four choices instead of eight. An empty range
// gives the one empty sum, so a half without blocks still pairs with the other.
void Parts(const std::vector<Block>& blocks, size_t from, size_t to, Sum sofar, std::vector<Sum>& out) {
  if (from == to) {
    out.push_back(sofar);
    return;
  }
  const Block& block = blocks[from];
  for (size_t taken = 0;; ++taken) {
    Parts(blocks, from + 1, to, sofar, out);
    if (taken == block.positions.size()) break;
    sofar.sum += block.amount;
    sofar.mask |= std::uint64_t(1) << block.positions[taken];
  }
}

}  // namespace

PartsWeighed EqualSumParts(const std::vector<KindedAmount>& first, const std::vector<KindedAmount>& second, long& steps,
                           const std::function<bool(std::uint64_t, std::uint64_t)>& weigh) {
  const int inFirst = int(first.size()), lines = inFirst + int(second.size());
  if (size_t(lines) > kEqualSumPartsLines) return PartsWeighed::GaveUp;
  std::map<std::pair<int, long long>, size_t> blockOf;  // (set, kind) -> block
  std::vector<Block> blocks;
  for (int at = 0; at < lines; ++at) {
    const bool ofFirst = at < inFirst;
    const KindedAmount& line = ofFirst ? first[size_t(at)] : second[size_t(at - inFirst)];
    const auto [it, added] = blockOf.emplace(std::pair(ofFirst ? 0 : 1, line.kind), blocks.size());
    if (added) blocks.push_back({ofFirst ? line.amount : -line.amount, {}});
    blocks[it->second].positions.push_back(at);
  }
  // Two halves of about as many lines each, a kind wholly in one of them.
  size_t split = 0;
  // Blocks of 3, 1 and 2 lines split after the first, as 3 * 2 is no longer below 6.
  for (int taken = 0; split < blocks.size() && taken * 2 < lines; ++split) taken += int(blocks[split].positions.size());
  std::vector<Sum> low, high;
  Parts(blocks, 0, split, {}, low);
  Parts(blocks, split, blocks.size(), {}, high);
  std::sort(high.begin(), high.end(), [](const Sum& a, const Sum& b) { return a.sum < b.sum; });
  // With 3 lines in the first set this is binary 111, and the second set's positions start at bit
  // 3.
  const std::uint64_t firstMask = (std::uint64_t(1) << inFirst) - 1;
  for (const Sum& a : low) {
    auto b = std::lower_bound(high.begin(), high.end(), -a.sum, [](const Sum& s, long long sum) { return s.sum < sum; });
    for (; b != high.end() && b->sum == -a.sum; ++b) {
      const std::uint64_t mask = a.mask | b->mask;
      // Amounts are above zero, so a nonempty mask that sums to zero holds lines of both sets.
      if (mask == 0) continue;  // both parts empty
      if (--steps < 0) return PartsWeighed::GaveUp;
      if (weigh(mask & firstMask, mask >> inFirst)) return PartsWeighed::OneCounts;
    }
  }
  return PartsWeighed::NoneCounts;
}

}  // namespace cashier
