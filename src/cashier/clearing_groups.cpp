#include "cashier/clearing_groups.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace cashier {

namespace {

// A line of one direction as the groups weigh it: its amount in ten-thousandths of a unit.
struct Weighed {
  int line = 0;
  long long amount = 0;
};

QByteArray DayOf(const MatchLine& line) { return line.day.left(10); }

// The search of EarliestSum: amounts in their order, each either taken or passed over, the taken
// one tried first; a state (position, amount still wanted) that led nowhere once leads nowhere again.
class SumSearch {
 public:
  // `steps` is what the search may spend, less what it spent when it returns.
  SumSearch(std::vector<long long> amounts, long long target, long& steps)
      : amounts_(std::move(amounts)), target_(target), steps_(steps) {
    // Amounts of the other sign than the target (a reversal) leave no bound to prune by.
    if (target_ < 0) {
      target_ = -target_;
      for (long long& a : amounts_) a = -a;
    }
    positive_ = std::all_of(amounts_.begin(), amounts_.end(), [](long long a) { return a > 0; });
    suffix_.assign(amounts_.size() + 1, 0);
    for (size_t i = amounts_.size(); i-- > 0;) suffix_[i] = suffix_[i + 1] + std::max(amounts_[i], 0LL);
  }

  std::vector<int> Run() {
    if (target_ == 0 || !Search(0, target_)) return {};
    return chosen_;
  }

 private:
  struct StateHash {
    size_t operator()(const std::pair<size_t, long long>& s) const {
      return std::hash<long long>()(s.second * 1000003 + static_cast<long long>(s.first));
    }
  };

  bool Search(size_t i, long long wanted) {
    for (;; ++i) {
      if (wanted == 0) return true;
      if (i == amounts_.size()) return false;
      if (positive_ && suffix_[i] < wanted) return false;
      if (steps_ <= 0) return false;
      --steps_;
      // On one path the position only grows, so a state met before was met on a path that failed.
      if (!failed_.insert({i, wanted}).second) return false;
      if (!positive_ || amounts_[i] <= wanted) {
        chosen_.push_back(int(i));
        if (Search(i + 1, wanted - amounts_[i])) return true;
        chosen_.pop_back();
      }
    }
  }

  std::vector<long long> amounts_;
  long long target_;
  bool positive_ = true;
  std::vector<long long> suffix_;  // the sum of the positive amounts from each position on
  std::vector<int> chosen_;
  std::unordered_set<std::pair<size_t, long long>, StateHash> failed_;
  long& steps_;
};

// A person comparing slips gives up long before these: one search, and all of one 手工's searches.
// A search that gives up leaves its line to the steps after, which still balance it.
constexpr long kStepsOfASearch = 250000, kStepsOfAMatch = 4000000;

enum class Window { OnOrBefore, OnOrAfter, Any };

// Each line of `takers` in turn takes the earliest lines of `from` dated within `window` of its own
// date that balance it, as one group; the takers that find none stay in `takers`. Both lists are
// by date, then ID.
void Take(const std::vector<MatchLine>& lines, std::vector<Weighed>& takers, std::vector<Weighed>& from, Window window,
          long& steps, LineGroups& out) {
  std::vector<Weighed> left;
  for (const Weighed& taker : takers) {
    const QByteArray day = DayOf(lines[taker.line]);
    std::vector<size_t> at;
    std::vector<long long> amounts;
    for (size_t k = 0; k < from.size(); ++k) {
      const QByteArray other = DayOf(lines[from[k].line]);
      if (window == Window::OnOrBefore && other > day) break;
      if (window == Window::OnOrAfter && other < day) continue;
      at.push_back(k);
      amounts.push_back(from[k].amount);
    }
    long allowed = std::min(steps, kStepsOfASearch);
    const long before = allowed;
    const std::vector<int> chosen = SumSearch(amounts, taker.amount, allowed).Run();
    steps -= before - allowed;
    if (chosen.empty()) {
      left.push_back(taker);
      continue;
    }
    std::vector<long> group = {lines[taker.line].id};
    std::vector<bool> taken(from.size());
    for (const int c : chosen) {
      taken[at[size_t(c)]] = true;
      group.push_back(lines[from[at[size_t(c)]].line].id);
    }
    std::vector<Weighed> kept;
    for (size_t k = 0; k < from.size(); ++k)
      if (!taken[k]) kept.push_back(from[k]);
    from = std::move(kept);
    std::sort(group.begin(), group.end());
    out.groups.push_back(std::move(group));
  }
  takers = std::move(left);
}

// Fewer lines than this left over are searched for their smallest balanced groups; more are split,
// in date order, wherever the book and the bank have come to the same sum.
constexpr size_t kSearchedLines = 16;

// The lines `picked` as a group: its latest day and IDs.
struct Candidate {
  QByteArray latest;
  std::vector<long> ids;
  bool operator<(const Candidate& other) const { return std::tie(latest, ids) < std::tie(other.latest, other.ids); }
};

// Takes the smallest balanced groups out of one direction's few leftover book and bank lines: the
// group of fewest lines first, of those the one whose latest day is earliest, then the one of lowest
// IDs; then the next among the lines left.
void SmallestGroups(const std::vector<MatchLine>& lines, std::vector<Weighed>& book, std::vector<Weighed>& bank, LineGroups& out) {
  const auto candidateOf = [&](const std::vector<int>& members) {
    Candidate c;
    for (const int i : members) {
      c.latest = std::max(c.latest, DayOf(lines[i]));
      c.ids.push_back(lines[i].id);
    }
    std::sort(c.ids.begin(), c.ids.end());
    return c;
  };
  while (!book.empty() && !bank.empty()) {
    // Every subset of the bank lines by its size and sum; then each subset of the book lines looks
    // up the bank subsets of the same sum.
    const size_t m = book.size(), n = bank.size();
    std::map<std::pair<int, long long>, std::vector<unsigned>> bankSubsets;
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
      long long total = 0;
      for (size_t k = 0; k < n; ++k)
        if (mask & (1u << k)) total += bank[k].amount;
      bankSubsets[{std::popcount(mask), total}].push_back(mask);
    }
    std::optional<std::pair<int, Candidate>> best;  // size, group
    std::pair<unsigned, unsigned> bestMasks;
    for (unsigned bookMask = 1; bookMask < (1u << m); ++bookMask) {
      long long total = 0;
      for (size_t k = 0; k < m; ++k)
        if (bookMask & (1u << k)) total += book[k].amount;
      for (int b = 1; b <= int(n); ++b) {
        const int size = std::popcount(bookMask) + b;
        if (best && size > best->first) break;
        const auto found = bankSubsets.find({b, total});
        if (found == bankSubsets.end()) continue;
        for (const unsigned bankMask : found->second) {
          std::vector<int> members;
          for (size_t k = 0; k < m; ++k)
            if (bookMask & (1u << k)) members.push_back(book[k].line);
          for (size_t k = 0; k < n; ++k)
            if (bankMask & (1u << k)) members.push_back(bank[k].line);
          Candidate c = candidateOf(members);
          if (!best || size < best->first || c < best->second) {
            best = std::pair(size, std::move(c));
            bestMasks = {bookMask, bankMask};
          }
        }
      }
    }
    if (!best) break;
    out.groups.push_back(best->second.ids);
    const auto drop = [](std::vector<Weighed>& side, unsigned mask) {
      std::vector<Weighed> kept;
      for (size_t k = 0; k < side.size(); ++k)
        if (!(mask & (1u << k))) kept.push_back(side[k]);
      side = std::move(kept);
    };
    drop(book, bestMasks.first);
    drop(bank, bestMasks.second);
  }
}

// Splits one direction's many leftover lines, in date order, into groups that end wherever the
// book's lines and the bank's have come to the same sum; the lines after the last such point
// balance in no group and stay.
void SplitWhereBalanced(const std::vector<MatchLine>& lines, std::vector<Weighed>& book, std::vector<Weighed>& bank, LineGroups& out) {
  std::vector<std::pair<Weighed, bool>> all;  // the line, whether of the book
  for (const Weighed& w : book) all.emplace_back(w, true);
  for (const Weighed& w : bank) all.emplace_back(w, false);
  std::sort(all.begin(), all.end(), [&](const auto& a, const auto& b) {
    return std::pair(DayOf(lines[a.first.line]), lines[a.first.line].id) < std::pair(DayOf(lines[b.first.line]), lines[b.first.line].id);
  });
  long long net = 0;
  std::vector<long> group;
  size_t start = 0;
  for (size_t k = 0; k < all.size(); ++k) {
    net += all[k].second ? all[k].first.amount : -all[k].first.amount;
    group.push_back(lines[all[k].first.line].id);
    if (net != 0) continue;
    std::sort(group.begin(), group.end());
    out.groups.push_back(std::move(group));
    group.clear();
    start = k + 1;
  }
  book.clear();
  bank.clear();
  for (size_t k = start; k < all.size(); ++k) (all[k].second ? book : bank).push_back(all[k].first);
}

// The lines of one direction that no pair took, by date and ID.
void ClearOneDirection(const std::vector<MatchLine>& lines, std::vector<Weighed> book, std::vector<Weighed> bank, long& steps,
                       LineGroups& out) {
  Take(lines, bank, book, Window::OnOrBefore, steps, out);
  Take(lines, bank, book, Window::Any, steps, out);
  Take(lines, book, bank, Window::OnOrAfter, steps, out);
  Take(lines, book, bank, Window::Any, steps, out);
  if (book.size() + bank.size() <= kSearchedLines) SmallestGroups(lines, book, bank, out);
  else SplitWhereBalanced(lines, book, bank, out);
  for (const auto* side : {&book, &bank})
    for (const Weighed& w : *side) out.unbalanced.push_back(lines[w.line].id);
}

}  // namespace

std::vector<int> EarliestSum(const std::vector<long long>& amounts, long long target) {
  long steps = kStepsOfASearch;
  return SumSearch(amounts, target, steps).Run();
}

LineGroups ClearingGroups(const std::vector<MatchLine>& lines) {
  LineGroups out;
  // A line with an amount on both sides, or on neither, moves no money one way: it balances nothing.
  std::vector<MatchLine> oneSided;
  std::vector<size_t> indexOf;  // of oneSided's lines in `lines`
  const auto side = [](const MatchLine& line) {
    const bool debit = !line.debit.IsNull() && line.debit.real != 0, credit = !line.credit.IsNull() && line.credit.real != 0;
    return debit == credit ? 0 : debit ? 1 : -1;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (side(lines[i]) == 0) {
      out.unbalanced.push_back(lines[i].id);
      continue;
    }
    oneSided.push_back(lines[i]);
    indexOf.push_back(i);
  }
  std::unordered_map<long, size_t> byId;
  for (size_t k = 0; k < oneSided.size(); ++k) byId.emplace(oneSided[k].id, k);
  std::vector<bool> paired(oneSided.size());
  for (const MatchedPair& pair : OneToOnePairs(oneSided)) {
    if (pair.id > pair.partner) continue;  // each pair is listed from both sides
    out.groups.push_back({pair.id, pair.partner});
    paired[byId[pair.id]] = paired[byId[pair.partner]] = true;
  }
  // By direction (money in, money out): the journal's lines and the statement's, by date and ID.
  std::array<std::vector<Weighed>, 2> book, bank;
  for (size_t k = 0; k < oneSided.size(); ++k) {
    if (paired[k]) continue;
    const MatchLine& line = oneSided[k];
    const bool debit = side(line) > 0;
    const double amount = debit ? line.debit.real : line.credit.real;
    const bool moneyIn = debit == line.journal;
    (line.journal ? book : bank)[moneyIn].push_back({int(indexOf[k]), std::llround(amount * 10000)});
  }
  const auto byDay = [&](const Weighed& a, const Weighed& b) {
    return std::pair(DayOf(lines[a.line]), lines[a.line].id) < std::pair(DayOf(lines[b.line]), lines[b.line].id);
  };
  long steps = kStepsOfAMatch;
  for (int direction = 0; direction < 2; ++direction) {
    std::sort(book[direction].begin(), book[direction].end(), byDay);
    std::sort(bank[direction].begin(), bank[direction].end(), byDay);
    ClearOneDirection(lines, book[direction], bank[direction], steps, out);
  }
  std::sort(out.groups.begin(), out.groups.end());
  std::sort(out.unbalanced.begin(), out.unbalanced.end());
  return out;
}

}  // namespace cashier
