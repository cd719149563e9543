#include "cashier/clearing_readings.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "cashier/clearing_groups.h"
#include "cashier/equal_sum_parts.h"

namespace cashier {

namespace {

constexpr size_t kUnticked = SIZE_MAX;  // the lines left unticked, as if one group
constexpr long long kFar = LLONG_MAX / 4;
constexpr long long kWeek = 7;  // a line further out of place than this is far
constexpr long long kNone = LLONG_MAX;  // no deposit after a line

// The first of the deposit days `bankDays` after `bookDay`, or kNone.
long long NextDeposit(const std::vector<long long>& bankDays, long long bookDay) {
  const auto next = std::upper_bound(bankDays.begin(), bankDays.end(), bookDay);
  return next == bankDays.end() ? kNone : *next;
}

// The last day a line waiting for the deposit of `next` reaches the bank in place: an office's
// takings go in on several slips, and the last of them now and then the next day.
long long LastInPlace(long long next) { return next == kNone ? kNone : next + 1; }

// OutOfPlace and FarOutOfPlace of a book line whose next deposit day (`next`) is known.
bool OutOfPlaceBefore(long long bookDay, long long next, long long day) { return bookDay > day || LastInPlace(next) < day; }
bool FarOutOfPlaceBefore(long long bookDay, long long next, long long day) {
  if (bookDay > day) return bookDay - day > kWeek;
  return next != kNone && day - next > kWeek;
}

// A line left unticked may clear on any day from its own, as early as that day.
constexpr long long kAtOnce = LLONG_MIN;

// Lines of one book moved between two groups: one to three of them.
struct Moved {
  long long sum = 0;
  int lines = 1;
  int outOfPlace = 0;  // how many more lines the move puts out of place than it puts back
  size_t at[3] = {0, 0, 0};
  bool far = false;  // a line moved comes more than a week late, or waits more than a week
  int pooled = 0;    // to or from the lines left unticked: how many more it puts out of place there
};

class Weighing {
 public:
  Weighing(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, const std::vector<Reading>& groups, const std::vector<bool>& regular,
           bool againstLeft, const std::vector<bool>& only)
      : book_(book), bank_(bank), groups_(groups), regular_(regular), againstLeft_(againstLeft), only_(only), uncertain_(groups.size(), false) {
    groupOfBook_.assign(book.size(), kUnticked);
    groupOfBank_.assign(bank.size(), kUnticked);
    for (size_t g = 0; g < groups.size(); ++g) {
      for (const size_t b : groups[g].book) groupOfBook_[b] = g;
      for (const size_t k : groups[g].bank) groupOfBank_[k] = g;
    }
    for (size_t k = 0; k < bank.size(); ++k) bankOfAmount_.emplace(bank[k].amount, k);
    for (size_t b = 0; b < book.size(); ++b) bookOfAmount_.emplace(book[b].amount, b);
    RankKinds();
    bankDays_ = DepositDays(book, bank, groups);
    for (const Weighed& b : book) nextDeposit_.push_back(NextDeposit(bankDays_, b.day));
    for (const Reading& g : groups) {
      spans_.push_back(SpanOf(g.book, g.bank));
      int out = 0;
      for (const size_t b : g.book) out += OutOfPlace(b, spans_.back().firstBank);
      outOfPlace_.push_back(out);
    }
    moves_.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g)
      if (regular[g]) regularDays_.insert(spans_[g].firstBank);
    for (size_t b = 0; b < book.size(); ++b)
      if (GroupOf(b, true) != kUnticked && OutOfPlace(b, spans_[GroupOf(b, true)].firstBank)) misplaced_.push_back(b);
  }

  // Each group against the others as the grouping reads them (a group left keeps its reading
  // here: what it could trade with a third is weighed between the two directly) and against the
  // lines the grouping left unticked.
  std::vector<bool> Run() {
    std::vector<size_t> unticked;  // book lines, by date
    for (size_t b = 0; b < book_.size(); ++b)
      if (GroupOf(b, true) == kUnticked) unticked.push_back(b);
    // Of many lines left, one for one or two (a search a person would still make).
    unticked_ = unticked;
    for (size_t k = 0; k < bank_.size(); ++k)
      if (GroupOf(k, false) == kUnticked) {
        untickedBankDays_.push_back(bank_[k].day);
        untickedBanks_.push_back(k);
      }
    long long balance = 0;
    for (const size_t b : unticked) balance += book_[b].amount;
    for (const size_t k : untickedBanks_) balance -= bank_[k].amount;
    untickedBalance_ = balance == 0;
    untickedMoves_ = MovedOf(unticked, unticked.size() <= kPairedUnticked);
    OneOfEachKind(untickedMoves_);
    BySum(untickedMoves_);
    for (size_t g1 = 0; g1 < groups_.size(); ++g1) {
      // Weighed again, two groups kept were weighed against each other already.
      for (size_t g2 = g1 + 1; g2 < groups_.size() && !againstLeft_; ++g2)
        if ((!uncertain_[g1] || !uncertain_[g2]) && (Weighs(g1) || Weighs(g2))) {
          const Found traded = Trade(g1, g2);
          if (traded == Found::Other || SameSumSets(g1, g2)) Leave({g1, g2});
          else if (traded == Found::InPlaceExchange) inPlaceExchanges_.emplace_back(g1, g2);
        }
      if (!uncertain_[g1] && Weighs(g1) && (TradeWithUnticked(g1) || (!againstLeft_ && SwapSlipWithUnticked(g1)))) Leave({g1});
    }
    Pairs();
    Splits();
    // The grouping has both lines of such an exchange in place only while both their groups stand:
    // where one is left, its lines may clear any way, and the exchange is one more reading of the other.
    for (bool more = true; more;) {
      more = false;
      for (const auto& [g1, g2] : inPlaceExchanges_)
        if (uncertain_[g1] != uncertain_[g2]) {
          Leave({g1, g2});
          more = true;
        }
    }
    return uncertain_;
  }

 private:
  // A group's moves of one or two lines, one of each kind, by sum, and their sums, ascending.
  struct GroupMoves {
    std::vector<Moved> moves;
    std::vector<long long> sums;
  };

  // Worked out at the first trade that reads them: a weighing again reads the few groups asked for.
  const GroupMoves& MovesOf(size_t g) const {
    std::optional<GroupMoves>& known = moves_[g];
    if (known) return *known;
    const std::vector<size_t>& book = groups_[g].book;
    GroupMoves m;
    m.moves = MovedOf(book);
    // A deposit of three receipts, all entered after it say, may have banked none of them: its
    // three move together too.
    if (book.size() == 3) m.moves.push_back({book_[book[0]].amount + book_[book[1]].amount + book_[book[2]].amount, 3, 0, {book[0], book[1], book[2]}});
    OneOfEachKind(m.moves);
    BySum(m.moves);
    for (const Moved& move : m.moves) m.sums.push_back(move.sum);
    std::sort(m.sums.begin(), m.sums.end());
    m.sums.erase(std::unique(m.sums.begin(), m.sums.end()), m.sums.end());
    return known.emplace(std::move(m));
  }

  // Of a set of lines: the day they clear on (their latest) and the day of the first bank line.
  struct Span {
    long long clears = LLONG_MIN, firstBank = kFar;
    size_t books = 0, banks = 0;
    // A group banks book lines by bank lines: both, or neither (nothing taken).
    bool Plausible() const { return (books == 0) == (banks == 0); }
  };

  Span SpanOf(const std::vector<size_t>& books, const std::vector<size_t>& banks) const {
    Span s;
    for (const size_t b : books) {
      s.clears = std::max(s.clears, book_[b].day);
      ++s.books;
    }
    for (const size_t k : banks) {
      s.clears = std::max(s.clears, bank_[k].day);
      s.firstBank = std::min(s.firstBank, bank_[k].day);
      ++s.banks;
    }
    return s;
  }

  // Whether the readings taking lines of `g` are weighed (all, or those of the groups asked for).
  bool Weighs(size_t g) const { return only_.empty() || (g != kUnticked && only_[g]); }

  size_t GroupOf(size_t line, bool book) const { return (book ? groupOfBook_ : groupOfBank_)[line]; }

  void Leave(std::initializer_list<size_t> groups) {
    for (const size_t g : groups)
      if (g != kUnticked) uncertain_[g] = true;
  }

  // Of book lines banked from a day: how many are out of place, and whether one comes or waits more
  // than a week there and not in its own group.
  struct Placing {
    int out = 0;
    bool far = false;
  };

  void Place(const std::vector<size_t>& books, long long firstBank, Placing& placing) const {
    for (const size_t b : books) {
      placing.out += OutOfPlace(b, firstBank);
      const size_t own = GroupOf(b, true);
      placing.far = placing.far || (Far(b, firstBank) && (own == kUnticked || !Far(b, spans_[own].firstBank)));
    }
  }

  int OutOfPlace(size_t b, long long day) const { return book_[b].day > day || LastInPlaceAt(nextDeposit_[b], day) < day ? 1 : 0; }

  // LastInPlace, but for a deposit of the office's regular reading on `day`: it banks what waits for
  // it, no last slip of the deposit before, so a line waiting for that one is held over there.
  long long LastInPlaceAt(long long next, long long day) const { return regularDays_.count(day) ? next : LastInPlace(next); }
  bool Far(size_t b, long long day) const { return FarOutOfPlaceBefore(book_[b].day, nextDeposit_[b], day); }

  // How many more lines a reading of g1 and g2 (kUnticked standing for the lines left) may put out
  // of place than the grouping: one, as a clerk enters a receipt late or banks it with the next
  // deposit now and then; none where it reads only groups of the office's regular reading (and
  // lines left), which puts no line out of place (but for BanksItsDayForOneHeldOver), nor where it
  // reads a regular group and a line of it comes or waits more than a week (`far`), nor where the
  // groups are weighed again beside the lines of groups left (a line of those read in place of one
  // ticked, each in place).
  int Allowed(bool far, size_t g1, size_t g2 = kUnticked) const { return Allowed(far, {g1, g2}); }

  // The same for a reading of the groups `from`.
  int Allowed(bool far, const std::vector<size_t>& from) const {
    if (againstLeft_) return 0;
    bool all = true, any = false;
    for (const size_t g : from) {
      if (g == kUnticked) continue;
      all = all && regular_[g];
      any = any || regular_[g];
    }
    return any && (all || far) ? 0 : 1;
  }

  // The moves of one or (with `twos`) two book lines of `at`.
  std::vector<Moved> MovedOf(const std::vector<size_t>& at, bool twos = true) const {
    std::vector<Moved> moved;
    moved.reserve(twos ? at.size() * (at.size() + 1) / 2 : at.size());
    for (size_t i = 0; i < at.size(); ++i) {
      moved.push_back({book_[at[i]].amount, 1, 0, {at[i], 0, 0}});
      for (size_t j = i + 1; twos && j < at.size(); ++j) moved.push_back({book_[at[i]].amount + book_[at[j]].amount, 2, 0, {at[i], at[j], 0}});
    }
    return moved;
  }

  // Sets each move's cost from the cost of each of its lines, and whether one of them lands more
  // than a week out of place in the group banked from `day` (none landing: kFar), coming from the
  // group banked from `from` (kFar: from the lines left unticked).
  template <typename Cost>
  void CostMoves(std::vector<Moved>& moved, const Cost& cost, long long day, long long from) const {
    for (Moved& m : moved) CostMove(m, cost, day, from);
  }

  template <typename Cost>
  void CostMove(Moved& m, const Cost& cost, long long day, long long from) const {
    m.outOfPlace = 0;
    m.far = false;
    for (int i = 0; i < m.lines; ++i) {
      m.outOfPlace += cost(m.at[i]);
      m.far = m.far || (day != kFar && Far(m.at[i], day) && (from == kFar || !Far(m.at[i], from)));
    }
  }

  // Ranks the book lines by day and amount, lines of one day and amount alike.
  void RankKinds() {
    std::vector<size_t> order(book_.size());
    for (size_t b = 0; b < order.size(); ++b) order[b] = b;
    const auto key = [&](size_t b) { return std::make_pair(book_[b].day, book_[b].amount); };
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return key(x) < key(y); });
    kindOfBook_.assign(book_.size(), 0);
    for (size_t i = 1; i < order.size(); ++i) kindOfBook_[order[i]] = kindOfBook_[order[i - 1]] + (key(order[i - 1]) < key(order[i]) ? 1 : 0);
  }

  // Keeps one move of each kind: lines of one day and amount are alike to every cost and statement.
  // The first move of each kind is kept, the kinds in the order of their days and amounts.
  void OneOfEachKind(std::vector<Moved>& moved) const {
    using Kind = std::pair<unsigned long long, unsigned long long>;  // lines and the kinds of its lines, sorted
    const auto kind = [&](const Moved& m) {
      unsigned long long k[3] = {0, 0, 0};
      for (int i = 0; i < m.lines; ++i) k[i] = kindOfBook_[m.at[i]];
      for (int i = 1; i < m.lines; ++i)  // at most three: sorted in place
        for (int j = i; j > 0 && k[j] < k[j - 1]; --j) std::swap(k[j], k[j - 1]);
      return Kind((static_cast<unsigned long long>(m.lines) << 32) | k[0], (k[1] << 32) | k[2]);
    };
    std::vector<std::pair<Kind, size_t>> kinds;
    kinds.reserve(moved.size());
    for (size_t i = 0; i < moved.size(); ++i) kinds.emplace_back(kind(moved[i]), i);
    std::sort(kinds.begin(), kinds.end());
    size_t count = 0;
    for (size_t i = 0; i < kinds.size(); ++i) count += i == 0 || kinds[i].first != kinds[i - 1].first ? 1 : 0;
    std::vector<Moved> kept;
    kept.reserve(count);
    for (size_t i = 0; i < kinds.size(); ++i)
      if (i == 0 || kinds[i].first != kinds[i - 1].first) kept.push_back(moved[kinds[i].second]);
    moved = std::move(kept);
  }

  using Lines = std::span<const size_t>;
  static Lines LinesOf(const Moved& m) { return Lines(m.at, size_t(m.lines)); }
  static bool Holds(Lines lines, size_t b) { return std::find(lines.begin(), lines.end(), b) != lines.end(); }

  // The day the book lines `books` (less `out`, with `in`) and the bank lines `banks` clear on.
  long long ClearsWith(const std::vector<size_t>& books, const std::vector<size_t>& banks, Lines out, Lines in) const {
    long long clears = LLONG_MIN;
    for (const size_t b : books)
      if (!Holds(out, b)) clears = std::max(clears, book_[b].day);
    for (const size_t b : in) clears = std::max(clears, book_[b].day);
    for (const size_t k : banks) clears = std::max(clears, bank_[k].day);
    return clears;
  }

  // Whether g1 giving the book lines `a` for g2's `b` (or, with g2 kUnticked, for unticked lines)
  // changes what some day's statement lists.
  bool TradeChangesStatements(size_t g1, size_t g2, const Moved& a, const Moved& b) const {
    return TradeChangesStatements(g1, g2, LinesOf(a), LinesOf(b));
  }

  bool TradeChangesStatements(size_t g1, size_t g2, Lines a, Lines b) const {
    const Reading& r1 = groups_[g1];
    const long long c1 = spans_[g1].clears, c1After = ClearsWith(r1.book, r1.bank, a, b);
    // The grouping counted with `sign`, the trade with -sign; lines left unticked clear on `unticked`.
    const auto listing = [&](long long unticked, int sign) {
      const long long c2 = g2 == kUnticked ? unticked : spans_[g2].clears;
      const long long c2After = g2 == kUnticked ? unticked : ClearsWith(groups_[g2].book, groups_[g2].bank, b, a);
      Listed listed;
      const auto group = [&](const Reading& r, long long before, long long after, Lines out, long long outAfter) {
        for (const size_t b : r.book)
          if (Holds(out, b) || before != after) listed.Add(true, book_[b].amount, book_[b].day, before, sign);
        for (const size_t k : r.bank) listed.Add(false, bank_[k].amount, bank_[k].day, before, sign), listed.Add(false, bank_[k].amount, bank_[k].day, after, -sign);
        for (const size_t b : r.book)
          if (!Holds(out, b) && before != after) listed.Add(true, book_[b].amount, book_[b].day, after, -sign);
        for (const size_t b : out) listed.Add(true, book_[b].amount, book_[b].day, outAfter, -sign);
      };
      group(r1, c1, c1After, a, c2After);
      if (g2 != kUnticked) group(groups_[g2], c2, c2After, b, c1After);
      else
        for (const size_t x : b) {
          listed.Add(true, book_[x].amount, book_[x].day, c2, sign);
          listed.Add(true, book_[x].amount, book_[x].day, c1After, -sign);
        }
      return listed;
    };
    if (g2 != kUnticked) return !listing(kFar, 1).Alike();
    // A line left unticked clears on a day the accountant reads: the trade counts where a day of it
    // lists fewer lines of an amount than the grouping ticks, even were the lines it leaves cleared
    // at once, or more than the grouping lists with the lines it leaves, were those never cleared.
    return listing(kAtOnce, 1).ListsMore() || listing(kFar, -1).ListsMore();
  }

  // What a weighing of two groups found: no other reading; only two lines of one amount changing
  // places, both in place in the grouping and one out of place after (one reading for the statements
  // while both groups stand, Run); or another reading.
  enum class Found { None, InPlaceExchange, Other };

  // Whether a move of `a` (out of g1, costed) and one of `b` (out of g2, or of the lines left
  // unticked; by ascending sum, costed by `costB`) trade the same sum, four lines at most (five where
  // a group's three move together), putting no more lines out of place than Allowed, so that some
  // day's statement lists other lines.
  template <typename CostB>
  Found SameSums(size_t g1, size_t g2, const std::vector<Moved>& a, const std::vector<Moved>& b, const CostB& costB) const {
    Found found = Found::None;
    for (const Moved& m : a) {
      auto it = std::lower_bound(b.begin(), b.end(), m.sum, [](const Moved& x, long long sum) { return x.sum < sum; });
      for (; it != b.end() && it->sum == m.sum; ++it) {
        if (m.lines + it->lines > 5) continue;  // five only where a group's three move together
        Moved other = *it;
        costB(other);
        // A line for one of its amount left unticked takes its place there, in place or not; weighed
        // again beside groups left (their slips among the lines left), only where a slip left could
        // bank it in place. Either way one that lets a slip left bank in place puts one fewer out of
        // place there.
        int pooled = m.lines == 1 && other.lines == 1 && !againstLeft_ ? 0 : m.pooled + other.pooled;
        if (g2 == kUnticked && m.lines == 1 && other.lines == 1) pooled -= LetsASlipLeftBankInPlace(m.at[0], other.at[0]);
        // Two lines of one amount changing places are one reading for the statements: where the
        // grouping has both in place and the change would not, the grouping is the one taken, while
        // both groups stand (Run).
        const int cost = m.outOfPlace + other.outOfPlace + pooled;
        const bool inPlace = g2 != kUnticked && m.lines == 1 && other.lines == 1 && cost > 0 && !OutOfPlace(m.at[0], spans_[g1].firstBank) &&
                             !OutOfPlace(other.at[0], spans_[g2].firstBank);
        const int allowed = std::max({Allowed(m.far || other.far, g1, g2), BanksItsDayForOneHeldOver(g1, g2, m, other) ? 1 : 0,
                                      BanksALineLeftLate(g1, g2, m, other) ? 1 : 0});
        if (cost <= allowed && TradeChangesStatements(g1, g2, m, other)) {
          if (!inPlace) return Found::Other;
          found = Found::InPlaceExchange;
        }
      }
    }
    return found;
  }

  // Whether a trade between two groups of the regular reading gives the earlier deposit all the
  // receipts of its own day the later one banked, for lines of the days before that then wait for
  // the later one: an office banks the afternoon's takings and now and then holds a receipt over.
  // Such a reading may put one line more out of place than the regular one.
  bool BanksItsDayForOneHeldOver(size_t g1, size_t g2, const Moved& a, const Moved& b) const {
    if (againstLeft_ || g2 == kUnticked || !regular_[g1] || !regular_[g2] || a.far || b.far) return false;
    if (spans_[g1].firstBank == spans_[g2].firstBank) return false;
    const bool firstEarlier = spans_[g1].firstBank < spans_[g2].firstBank;
    const Moved& into = firstEarlier ? b : a;  // the lines the earlier deposit takes
    const long long day = spans_[firstEarlier ? g1 : g2].firstBank;
    for (int i = 0; i < into.lines; ++i)
      if (book_[into.at[i]].day != day) return false;
    const std::vector<size_t>& later = groups_[firstEarlier ? g2 : g1].book;
    return std::count_if(later.begin(), later.end(), [&](size_t x) { return book_[x].day == day; }) == into.lines;
  }

  // Whether a regular group trading the book lines `a` for `b` left unticked banks them entered
  // late, its own waiting in place for a bank line left: a line left unticked is of no regular
  // reading, and may be the receipt a regular deposit banked late, one of its day then going in
  // with a later deposit. Such a reading may put one line more out of place than the regular one,
  // where none comes or waits more than a week.
  bool BanksALineLeftLate(size_t g, size_t left, const Moved& a, const Moved& b) const {
    if (againstLeft_ || left != kUnticked || !regular_[g] || a.far || b.far) return false;
    for (int i = 0; i < a.lines; ++i)
      if (OutOfPlaceAmongUnticked(a.at[i]) != 0) return false;
    return true;
  }

  // The moves of up to three (`most`) book lines of `at` that add up to `target`.
  std::vector<Moved> MovesSummingTo(const std::vector<size_t>& at, long long target, int most = 3) const {
    std::vector<Moved> moved;
    std::unordered_multimap<long long, size_t> of;  // amount -> position in `at`
    long long least = LLONG_MAX;
    for (size_t i = 0; i < at.size(); ++i) {
      of.emplace(book_[at[i]].amount, i);
      least = std::min(least, book_[at[i]].amount);
    }
    for (size_t i = 0; i < at.size(); ++i) {
      const long long first = book_[at[i]].amount;
      if (first == target) moved.push_back({target, 1, 0, {at[i], 0, 0}});
      if (least > 0 && first + least > target) continue;  // amounts of one sign: no more fits
      const auto [f2, l2] = of.equal_range(target - first);
      for (auto j = f2; j != l2; ++j)
        if (j->second > i) moved.push_back({target, 2, 0, {at[i], at[j->second], 0}});
      if (most < 3 || (least > 0 && first + 2 * least > target)) continue;
      for (size_t j = i + 1; j < at.size(); ++j) {
        const auto [f3, l3] = of.equal_range(target - first - book_[at[j]].amount);
        for (auto k = f3; k != l3; ++k)
          if (k->second > j) moved.push_back({target, 3, 0, {at[i], at[j], at[k->second]}});
      }
    }
    return moved;
  }

  static void BySum(std::vector<Moved>& moved) {
    std::sort(moved.begin(), moved.end(), [](const Moved& x, const Moved& y) { return x.sum < y.sum; });
  }

  // Whether g1 and g2 can trade one to three book lines for lines of the same sum (three for one at
  // most, or the three of a group of three for one or two), or a slip for a slip of its amount, so
  // that some day's statement lists other lines, putting at most one line more out of place.
  // However late a line comes, it is weighed.
  Found Trade(size_t g1, size_t g2) const {
    const Span &s1 = spans_[g1], &s2 = spans_[g2];
    if (banksSwap(g1, g2) && SwapSlips(g1, g2)) return Found::Other;
    const Reading &r1 = groups_[g1], &r2 = groups_[g2];
    // Two groups whose lines are all in place and first banked on other days put two lines out of
    // place with any trade: one held over past the earlier slip, one entered after it; a line of
    // the earlier slip's own day may go either way, and so may any line it banked where the later
    // slip comes the next day and is no deposit of the regular reading.
    const long long earlier = std::min(s1.firstBank, s2.firstBank), later = std::max(s1.firstBank, s2.firstBank);
    const auto ofTheDay = [&](const Reading& r) { return std::any_of(r.book.begin(), r.book.end(), [&](size_t b) { return book_[b].day == earlier; }); };
    if (outOfPlace_[g1] == 0 && outOfPlace_[g2] == 0 && later > LastInPlaceAt(earlier, later) && !ofTheDay(r1) && !ofTheDay(r2)) return Found::None;
    if (!ShareASum(g1, g2) && r1.book.size() > 1 && r2.book.size() > 1) return Found::None;
    // Of two groups of several lines, their moves as each holds them (one of each kind, by sum).
    std::vector<Moved> out1, summing;
    const std::vector<Moved>* out2 = &MovesOf(g2).moves;
    if (r1.book.size() == 1) {
      out1 = MovedOf(r1.book);
      summing = MovesSummingTo(r2.book, out1.front().sum);
      out2 = &summing;
    } else if (r2.book.size() == 1) {
      summing = MovedOf(r2.book);
      out2 = &summing;
      out1 = MovesSummingTo(r1.book, summing.front().sum);
      OneOfEachKind(out1);
    } else {
      out1 = MovesOf(g1).moves;
    }
    OneOfEachKind(summing);
    BySum(summing);
    CostMoves(out1, [&](size_t b) { return OutOfPlace(b, s2.firstBank) - OutOfPlace(b, s1.firstBank); }, s2.firstBank, s1.firstBank);
    return SameSums(g1, g2, out1, *out2, [&](Moved& m) {
      CostMove(m, [&](size_t b) { return OutOfPlace(b, s1.firstBank) - OutOfPlace(b, s2.firstBank); }, s1.firstBank, s2.firstBank);
    });
  }

  // Whether two groups can trade more of their book lines than Trade weighs for lines of the same
  // sum (a chance sum of several receipts), putting no more lines out of place than Allowed, so that
  // some day's statement lists other lines: two small groups banked within two weeks of each other,
  // any of their lines; or two groups of up to kMidGroup lines however far apart, where one of them
  // holds lines out of place already (a second till's receipts waiting for its deposit at the
  // month's end, say): any of their lines where they hold kEqualSumPartsLines together at most, else
  // up to kFarTradeLines each way.
  bool SameSumSets(size_t g1, size_t g2) const {
    const Reading &r1 = groups_[g1], &r2 = groups_[g2];
    if (r1.book.size() + r2.book.size() <= 4) return false;
    if (r1.book.size() > kSmallGroup || r2.book.size() > kSmallGroup || std::abs(spans_[g1].firstBank - spans_[g2].firstBank) > kTwoWeeks) {
      if (r1.book.size() > kMidGroup || r2.book.size() > kMidGroup || std::max(outOfPlace_[g1], outOfPlace_[g2]) < 2) return false;
    }
    const auto counts = [&](const std::vector<size_t>& out, const std::vector<size_t>& in) {
      if (out.size() <= 2 && in.size() <= 2) return false;  // weighed by Trade (three for one is not)
      const auto held = [](const std::vector<size_t>& part, size_t b) { return std::find(part.begin(), part.end(), b) != part.end(); };
      Reading a{{}, r1.bank}, b{{}, r2.bank};
      for (const size_t x : r1.book) (held(out, x) ? b : a).book.push_back(x);
      for (const size_t x : r2.book) (held(in, x) ? a : b).book.push_back(x);
      Placing after;
      Place(a.book, spans_[g1].firstBank, after);
      Place(b.book, spans_[g2].firstBank, after);
      return after.out <= outOfPlace_[g1] + outOfPlace_[g2] + Allowed(after.far, g1, g2) && RegroupingChangesStatements({g1, g2}, {a, b});
    };
    if (r1.book.size() + r2.book.size() <= kEqualSumPartsLines) {
      long steps = kTradesOfTwoGroups;
      const PartsWeighed found = EqualSumParts(Kinded(r1.book), Kinded(r2.book), steps, [&](std::uint64_t out, std::uint64_t in) {
        return counts(PartOf(r1.book, out), PartOf(r2.book, in));
      });
      return found != PartsWeighed::NoneCounts;  // a search that gave up tells nothing: the trade may count
    }
    const std::vector<Part> parts1 = PartsOf(r1.book, kFarTradeLines);
    std::unordered_multimap<long long, size_t> sums;  // sum -> position in parts1
    for (size_t i = 0; i < parts1.size(); ++i) sums.emplace(parts1[i].sum, i);
    for (const Part& in : PartsOf(r2.book, kFarTradeLines)) {
      const auto [first, last] = sums.equal_range(in.sum);
      for (auto it = first; it != last; ++it)
        if (counts(parts1[it->second].lines, in.lines)) return true;
    }
    return false;
  }

  // The amounts of the book lines `at` and their kinds, for EqualSumParts.
  std::vector<KindedAmount> Kinded(const std::vector<size_t>& at) const {
    std::vector<KindedAmount> amounts;
    for (const size_t b : at) amounts.push_back({book_[b].amount, static_cast<long long>(kindOfBook_[b])});
    return amounts;
  }

  // The lines of `at` whose positions `mask` holds.
  static std::vector<size_t> PartOf(const std::vector<size_t>& at, std::uint64_t mask) {
    std::vector<size_t> part;
    for (size_t i = 0; i < at.size(); ++i)
      if (mask >> i & 1) part.push_back(at[i]);
    return part;
  }

  // Some of a group's book lines and their sum.
  struct Part {
    long long sum = 0;
    std::vector<size_t> lines;
  };

  // Every part of the book lines `at` but none, of at most `most` lines, one of each kind: lines of
  // one day and amount are alike to every cost and statement, so a part takes the first of them.
  std::vector<Part> PartsOf(const std::vector<size_t>& at, size_t most) const {
    std::map<std::pair<long long, long long>, std::vector<size_t>> kinds;  // (day, amount) -> lines
    for (const size_t b : at) kinds[{book_[b].day, book_[b].amount}].push_back(b);
    std::vector<Part> parts = {{}};
    for (const auto& [kind, lines] : kinds) {
      const size_t before = parts.size();
      for (size_t p = 0; p < before; ++p)
        for (size_t n = 1; n <= lines.size() && parts[p].lines.size() + n <= most; ++n) {
          Part more = parts[p];
          more.sum += kind.second * static_cast<long long>(n);
          more.lines.insert(more.lines.end(), lines.begin(), lines.begin() + long(n));
          parts.push_back(std::move(more));
        }
    }
    parts.erase(parts.begin());  // none
    return parts;
  }

  // Whether the two groups hold bank lines of one amount and other days.
  bool banksSwap(size_t g1, size_t g2) const {
    for (const size_t k1 : groups_[g1].bank)
      for (const size_t k2 : groups_[g2].bank)
        if (bank_[k1].amount == bank_[k2].amount && bank_[k1].day != bank_[k2].day) return true;
    return false;
  }

  bool ShareASum(size_t g1, size_t g2) const {
    const std::vector<long long>&a = MovesOf(g1).sums, &b = MovesOf(g2).sums;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
      if (a[i] == b[j]) return true;
      a[i] < b[j] ? ++i : ++j;
    }
    return false;
  }

  // Whether g1 and g2 can swap two bank lines of one amount and other days, putting at most one
  // line more out of place, so that some day's statement lists other lines.
  bool SwapSlips(size_t g1, size_t g2) const {
    const Reading &r1 = groups_[g1], &r2 = groups_[g2];
    for (const size_t k1 : r1.bank)
      for (const size_t k2 : r2.bank) {
        if (bank_[k1].amount != bank_[k2].amount || bank_[k1].day == bank_[k2].day) continue;
        Placing after;
        Place(r1.book, FirstBankWith(r1, k1, k2), after);
        Place(r2.book, FirstBankWith(r2, k2, k1), after);
        if (after.out - outOfPlace_[g1] - outOfPlace_[g2] > Allowed(after.far, g1, g2)) continue;
        Reading a = r1, b = r2;
        std::replace(a.bank.begin(), a.bank.end(), k1, k2);
        std::replace(b.bank.begin(), b.bank.end(), k2, k1);
        if (RegroupingChangesStatements({g1, g2}, {a, b})) return true;
      }
    return false;
  }

  // Whether a slip of `g` can change places with a slip of its amount and another day left
  // unticked, putting no more lines out of place than Allowed: the group's lines banked by the
  // slip left, whose own reading is open. (Not weighed again beside groups left: their slips,
  // each a day from the next, would shift whole stretches by a day that nothing else balances.)
  bool SwapSlipWithUnticked(size_t g) const {
    const Reading& r = groups_[g];
    for (const size_t k : r.bank) {
      const auto [first, last] = bankOfAmount_.equal_range(bank_[k].amount);
      for (auto it = first; it != last; ++it) {
        const size_t u = it->second;
        if (GroupOf(u, false) != kUnticked || bank_[u].day == bank_[k].day) continue;
        Placing after;
        Place(r.book, FirstBankWith(r, k, u), after);
        if (after.out - outOfPlace_[g] > Allowed(after.far, g)) continue;
        Reading swapped = r;
        std::replace(swapped.bank.begin(), swapped.bank.end(), k, u);
        if (RegroupingChangesStatements({g}, {swapped})) return true;
      }
    }
    return false;
  }

  // The earliest day of the bank lines of `r` with `given` for `taken`.
  long long FirstBankWith(const Reading& r, size_t taken, size_t given) const {
    long long first = bank_[given].day;
    for (const size_t k : r.bank)
      if (k != taken) first = std::min(first, bank_[k].day);
    return first;
  }

  // Whether the groups `from` (kUnticked standing for lines in none) read as `into` change what
  // some day's statement lists.
  bool RegroupingChangesStatements(const std::vector<size_t>& from, const std::vector<Reading>& into) const {
    Listed listed;
    const auto add = [&](const Reading& r, long long clears, int sign) {
      for (const size_t b : r.book) listed.Add(true, book_[b].amount, book_[b].day, clears, sign);
      for (const size_t k : r.bank) listed.Add(false, bank_[k].amount, bank_[k].day, clears, sign);
    };
    for (const size_t g : from)
      if (g != kUnticked) add(groups_[g], spans_[g].clears, 1);
    for (const Reading& r : into) add(r, SpanOf(r.book, r.bank).clears, -1);
    return !listed.Alike();
  }

  // Whether `g` can trade one or two book lines for one or two left unticked, or one for three or
  // three for one near its bank line, putting at most one line more out of place, so that some
  // day's statement lists other lines.
  bool TradeWithUnticked(size_t g) const {
    if (untickedMoves_.empty()) return false;
    const Span& s = spans_[g];
    std::vector<Moved> out = MovedOf(groups_[g].book);
    OneOfEachKind(out);
    // What goes to the lines left unticked may be in place there: their own reading is open. Where
    // it is no exchange of one line for one of its amount, it is in place only where a bank line left
    // could bank it (a group of many lines has sums of two that lines left happen to match).
    const auto pooled = [&](const Moved& m) {
      int out = 0;
      for (int i = 0; i < m.lines; ++i) out += OutOfPlaceAmongUnticked(m.at[i]);
      return out;
    };
    const auto give = [&](std::vector<Moved>& moves) {
      CostMoves(moves, [&](size_t b) { return -OutOfPlace(b, s.firstBank); }, kFar, s.firstBank);
      for (Moved& m : moves) m.pooled = pooled(m);
    };
    give(out);
    const auto cost = [&](Moved& m) {
      CostMove(m, [&](size_t b) { return OutOfPlace(b, s.firstBank); }, s.firstBank, kFar);
      m.pooled = -pooled(m);
    };
    // A group of one book line (a pair) against any two lines left of its amount, however many are left.
    if (groups_[g].book.size() == 1 && unticked_.size() > kPairedUnticked) {
      std::vector<Moved> into = MovesSummingTo(unticked_, out.front().sum, 2);
      OneOfEachKind(into);
      if (SameSums(g, kUnticked, out, into, cost) == Found::Other) return true;
    }
    if (SameSums(g, kUnticked, out, untickedMoves_, cost) == Found::Other) return true;
    return OneForThreeUnticked(g, out, cost) || ThreeForOneUnticked(g, give, cost) || PartsForUnticked(g);
  }

  // Whether some book lines of `g` can trade for some left unticked of their sum, five lines or more
  // together (fewer are weighed above), of the two weeks around g's bank line, where the group and
  // those lines hold kEqualSumPartsLines at most: a chance sum of a second till's receipts in a
  // deposit, whose own receipts are left. Receipts only; a line left of an amount the group holds is
  // not taken (lines of one amount changing places are weighed above, and fixed fees would make
  // every part a match). Costed as the trades above; a search that gives up tells nothing, and the
  // group is left.
  bool PartsForUnticked(size_t g) const {
    const std::vector<size_t>& book = groups_[g].book;
    const auto receipt = [&](size_t b) { return book_[b].amount > 0; };
    if (book.size() >= kEqualSumPartsLines || !std::all_of(book.begin(), book.end(), receipt)) return false;
    const auto heldByGroup = [&](size_t u) { return std::any_of(book.begin(), book.end(), [&](size_t b) { return book_[b].amount == book_[u].amount; }); };
    std::vector<size_t> near = NearUnticked(g);
    near.erase(std::remove_if(near.begin(), near.end(), [&](size_t u) { return !receipt(u) || heldByGroup(u); }), near.end());
    if (near.empty() || book.size() + near.size() > kEqualSumPartsLines) return false;
    const long long day = spans_[g].firstBank;
    long steps = kTradesOfTwoGroups;
    const PartsWeighed found = EqualSumParts(Kinded(book), Kinded(near), steps, [&](std::uint64_t outMask, std::uint64_t inMask) {
      const std::vector<size_t> out = PartOf(book, outMask), in = PartOf(near, inMask);
      if (out.size() + in.size() <= 4) return false;
      int cost = 0;
      bool far = false;
      for (const size_t b : out) cost += OutOfPlaceAmongUnticked(b) - OutOfPlace(b, day);
      for (const size_t b : in) {
        cost += OutOfPlace(b, day) - OutOfPlaceAmongUnticked(b);
        far = far || Far(b, day);
      }
      return cost <= Allowed(far, g) && TradeChangesStatements(g, kUnticked, out, in);
    });
    return found != PartsWeighed::NoneCounts;
  }

  // Whether three book lines of `g` can trade for one left unticked of their sum, of the two weeks
  // around g's bank line where no more than kNearUnticked are left there: three receipts of one till
  // may be banked in the place of one of another's (`give` costs the lines g gives).
  template <typename Give, typename Cost>
  bool ThreeForOneUnticked(size_t g, const Give& give, const Cost& cost) const {
    if (groups_[g].book.size() < 3) return false;
    for (const size_t u : NearUnticked(g)) {
      std::vector<Moved> threes;
      for (const Moved& t : MovesSummingTo(groups_[g].book, book_[u].amount, 3))
        if (t.lines == 3) threes.push_back(t);
      if (threes.empty()) continue;
      OneOfEachKind(threes);
      give(threes);
      if (SameSums(g, kUnticked, threes, MovedOf({u}, false), cost) == Found::Other) return true;
    }
    return false;
  }

  // The book lines left unticked of the two weeks around g's bank line, or none where more than
  // kNearUnticked are left there.
  std::vector<size_t> NearUnticked(size_t g) const {
    const long long day = spans_[g].firstBank;
    const auto before = [&](size_t u, long long d) { return book_[u].day < d; };
    const auto from = std::lower_bound(unticked_.begin(), unticked_.end(), day - kTwoWeeks, before);
    const auto to = std::lower_bound(from, unticked_.end(), day + kTwoWeeks + 1, before);
    if (size_t(to - from) > kNearUnticked) return {};
    return std::vector<size_t>(from, to);
  }

  // Whether one book line of `g` (of its moves `out`) can trade for three left unticked of its sum,
  // from the two weeks around g's bank line where no more than kNearUnticked are left there: a
  // receipt entered late may be banked in the place of three received on time.
  template <typename Cost>
  bool OneForThreeUnticked(size_t g, const std::vector<Moved>& out, const Cost& cost) const {
    const std::vector<size_t> near = NearUnticked(g);
    if (near.empty()) return false;
    for (const Moved& m : out) {
      if (m.lines != 1) continue;
      std::vector<Moved> threes;
      for (const Moved& t : MovesSummingTo(near, m.sum, 3))
        if (t.lines == 3) threes.push_back(t);
      OneOfEachKind(threes);
      if (!threes.empty() && SameSums(g, kUnticked, {m}, threes, cost) == Found::Other) return true;
    }
    return false;
  }

  // Whether a book line among those left unticked is out of place however they are read: no bank
  // line left unticked banks it in place (of its day, or of the first bank day after it), and a bank
  // line comes after it; or, where the lines left add up alike and so bank each other, none of the
  // bank lines left comes on its day or after it. A line that completes a bank line left out of
  // place anyway is in the place of another line out of place there: given to them, it costs
  // nothing; taken from them, it leaves that bank line to another line out of place, unless the
  // line given for it lets the bank line bank in place (LetsASlipLeftBankInPlace).
  int OutOfPlaceAmongUnticked(size_t b) const {
    const long long next = nextDeposit_[b];
    const auto left = std::lower_bound(untickedBankDays_.begin(), untickedBankDays_.end(), book_[b].day);
    const bool banked = left != untickedBankDays_.end();  // by a bank line left of its day or after
    const bool inPlace = next == kNone ? banked || !untickedBalance_ : banked && *left <= LastInPlace(next);
    return inPlace || CompletesASlipOutOfPlace(b) ? 0 : 1;
  }

  // Whether the book line `b` completes a bank line left within two weeks of it that banks a line
  // out of place however the lines left are read (its few lines left in place add up to it in no
  // way), `b` being that line: with some of those lines it adds up to the bank line. Out of place
  // there, it is in the place of another that would be.
  bool CompletesASlipOutOfPlace(size_t b) const {
    const long long day = book_[b].day;
    for (const size_t k : untickedBanks_) {
      if (std::abs(bank_[k].day - day) > kTwoWeeks) continue;
      const long long rest = bank_[k].amount - book_[b].amount;
      if (rest < 0) continue;
      const std::vector<long long>& sums = InPlaceSums(k);
      const auto adds = [&](long long sum) { return std::binary_search(sums.begin(), sums.end(), sum); };
      if (!sums.empty() && !adds(bank_[k].amount) && adds(rest)) return true;
    }
    return false;
  }

  // Every sum of the book lines left in place for the bank line left `k`; none where they are more
  // than kSummedLines (such a bank line is not read as out of place anyway).
  const std::vector<long long>& InPlaceSums(size_t k) const {
    const auto [sums, added] = inPlaceSums_.emplace(k, std::vector<long long>());
    if (added) {
      const std::vector<long long> amounts = InPlaceAmounts(k, kUnticked);
      if (amounts.size() <= kSummedLines) sums->second = EverySum(amounts);
    }
    return sums->second;
  }

  // Every sum of some of `amounts` (none included), ascending.
  static std::vector<long long> EverySum(const std::vector<long long>& amounts) {
    std::vector<long long> sums = {0};
    for (const long long amount : amounts) {
      const size_t before = sums.size();
      for (size_t i = 0; i < before; ++i) sums.push_back(sums[i] + amount);
      std::sort(sums.begin(), sums.end());
      sums.erase(std::unique(sums.begin(), sums.end()), sums.end());
    }
    return sums;
  }

  // Whether a line `given` to the lines left unticked for `taken`, of its amount, lets a bank line
  // left bank in place what it could not before: the lines left in place for it add up to its
  // amount only with `given`. That bank line banks a line out of place however the lines left are
  // read, until `given` comes: the trade puts one line fewer out of place there. A search that gives
  // up tells nothing, and the trade is weighed as one that may.
  int LetsASlipLeftBankInPlace(size_t given, size_t taken) const {
    const long long from = book_[given].day, to = LastInPlace(nextDeposit_[given]);
    for (const size_t k : untickedBanks_) {
      if (bank_[k].day < from || bank_[k].day > to) continue;
      const SumsFound before = SetsInPlace(k, kUnticked, kUnticked);
      if ((before == SumsFound::None || before == SumsFound::TooLong) && SetsInPlace(k, given, taken) != SumsFound::None) return 1;
    }
    return 0;
  }

  // The sets of the lines left unticked in place for the bank line left `k` (with `given`, without
  // `taken`) that add up to its amount.
  SumsFound SetsInPlace(size_t k, size_t given, size_t taken) const {
    const bool asLeft = given == kUnticked && taken == kUnticked;
    if (asLeft && setsInPlace_.count(k)) return setsInPlace_.at(k);
    const long long day = bank_[k].day;
    std::vector<long long> amounts = InPlaceAmounts(k, taken);
    if (given != kUnticked && !OutOfPlaceBefore(book_[given].day, nextDeposit_[given], day)) amounts.push_back(book_[given].amount);
    long steps = kStepsOfAPlace;
    const SumsFound found = OnlySum(amounts, amounts, bank_[k].amount, steps).found;
    if (asLeft) setsInPlace_[k] = found;
    return found;
  }

  // The amounts of the book lines left unticked in place for the bank line left `k`, but `taken`.
  std::vector<long long> InPlaceAmounts(size_t k, size_t taken) const {
    const long long day = bank_[k].day;
    std::vector<long long> amounts;
    const auto end = std::upper_bound(unticked_.begin(), unticked_.end(), day, [&](long long d, size_t b) { return d < book_[b].day; });
    for (auto it = end; it != unticked_.begin();) {
      const size_t b = *--it;
      if (LastInPlace(nextDeposit_[b]) < day) break;  // held over: so is every line before it
      if (b != taken) amounts.push_back(book_[b].amount);
    }
    return amounts;
  }

  static constexpr long kStepsOfAPlace = 20000;
  static constexpr size_t kSummedLines = 14;  // in place for a bank line: every sum of so many is 2^14 at most
  static constexpr size_t kPairedUnticked = 60;
  static constexpr size_t kNearUnticked = 24;

  // A reading that takes `books` and `banks` (positions) out of their groups as one group of their
  // own, the rest of those groups banked together: whether it balances, puts no more lines out of
  // place than Allowed (with `costed`), and changes what some day's statement lists.
  bool OtherReading(const std::vector<size_t>& books, const std::vector<size_t>& banks, bool costed = true) const {
    std::vector<size_t> from;
    for (const size_t b : books) from.push_back(GroupOf(b, true));
    for (const size_t k : banks) from.push_back(GroupOf(k, false));
    std::sort(from.begin(), from.end());
    from.erase(std::unique(from.begin(), from.end()), from.end());
    if (from.size() == 1 && from.front() != kUnticked) return false;  // the group itself, or part of it
    // Lines left unticked may be read any way; weighed again beside groups left, the reading still
    // has to bank the rest of the groups it takes lines from, putting no more lines out of place.
    if (from.back() == kUnticked) {
      if (!againstLeft_) return true;
      from.pop_back();
      if (from.empty()) return false;
    }
    Reading taken{books, banks}, rest;
    for (const size_t g : from) {
      for (const size_t b : groups_[g].book)
        if (std::find(books.begin(), books.end(), b) == books.end()) rest.book.push_back(b);
      for (const size_t k : groups_[g].bank)
        if (std::find(banks.begin(), banks.end(), k) == banks.end()) rest.bank.push_back(k);
    }
    if (!SpanOf(taken.book, taken.bank).Plausible() || !SpanOf(rest.book, rest.bank).Plausible()) return false;
    int before = 0;
    for (const size_t g : from) before += outOfPlace_[g];
    Placing after;
    for (const Reading* r : {&taken, &rest}) Place(r->book, SpanOf(r->book, r->bank).firstBank, after);
    if (costed && after.out > before + Allowed(after.far, from)) return false;
    std::vector<Reading> into = {taken};
    if (!rest.book.empty()) into.push_back(rest);
    return RegroupingChangesStatements(from, into);
  }

  // A book line and a bank line of its amount: the book line in place for it (no bank line between
  // them, entered no later), or out of place in its own group already.
  void Pairs() {
    for (size_t k = 0; k < bank_.size(); ++k) {
      std::vector<size_t> candidates = misplaced_;
      const auto upTo = std::upper_bound(bankDays_.begin(), bankDays_.end(), bank_[k].day - 1);
      const long long since = upTo == bankDays_.begin() ? LLONG_MIN : *(upTo - 1);
      const auto [first, last] = bookOfAmount_.equal_range(bank_[k].amount);
      for (auto it = first; it != last; ++it) {
        const size_t b = it->second;
        if (GroupOf(b, true) == kUnticked || (book_[b].day >= since && book_[b].day <= bank_[k].day) ||
            std::binary_search(misplaced_.begin(), misplaced_.end(), b))
          if (GroupOf(b, true) != GroupOf(k, false) && (Weighs(GroupOf(b, true)) || Weighs(GroupOf(k, false))) && OtherReading({b}, {k}))
            Leave({GroupOf(b, true), GroupOf(k, false)});
      }
    }
  }

  // A book line banked in two parts by two bank lines of the two weeks around it (a bank splitting
  // a receipt credits its parts within days, a receipt may wait a week for it).
  void Splits() {
    for (size_t b = 0; b < book_.size(); ++b) {
      const long long day = book_[b].day;
      const auto from = std::lower_bound(bank_.begin(), bank_.end(), day - kTwoWeeks, [](const Weighed& w, long long d) { return w.day < d; });
      for (auto k1 = from; k1 != bank_.end() && k1->day <= day + kTwoWeeks; ++k1) {
        const size_t one = size_t(k1 - bank_.begin());
        const auto [first, last] = bankOfAmount_.equal_range(book_[b].amount - k1->amount);
        for (auto it = first; it != last; ++it) {
          const size_t two = it->second;
          if (two <= one || bank_[two].day < day - kTwoWeeks || bank_[two].day > day + kTwoWeeks) continue;
          const size_t g0 = GroupOf(b, true), g1 = GroupOf(one, false), g2 = GroupOf(two, false);
          if ((g0 == g1 && g1 == g2) || !(Weighs(g0) || Weighs(g1) || Weighs(g2))) continue;
          // A bank splitting a receipt is no line out of place: any split of the week counts.
          if (OtherReading({b}, {one, two}, false)) Leave({g0, g1, g2});
        }
      }
    }
  }

  static constexpr long long kTwoWeeks = 14;
  static constexpr size_t kSmallGroup = 12;
  static constexpr size_t kMidGroup = 24;
  static constexpr size_t kFarTradeLines = 4;
  static constexpr long kTradesOfTwoGroups = 20000;  // trades of equal sums SameSumSets weighs between two groups

  const std::vector<Weighed>& book_;
  const std::vector<Weighed>& bank_;
  const std::vector<Reading>& groups_;
  const std::vector<bool>& regular_;  // of each group: read by the office's regular reading
  const bool againstLeft_;            // weighed again beside the lines of groups left
  const std::vector<bool>& only_;     // of each group: whether the readings taking its lines are weighed (empty: all)
  std::vector<bool> uncertain_;
  // Two groups that could exchange receipts of one amount, both in place in the grouping and one of
  // them out of place after: one reading for the statements while both groups stand.
  std::vector<std::pair<size_t, size_t>> inPlaceExchanges_;
  std::vector<size_t> groupOfBook_, groupOfBank_;
  std::vector<unsigned long long> kindOfBook_;  // of each book line: its day and amount's rank
  std::vector<Span> spans_;
  std::vector<int> outOfPlace_;                  // of each group: its book lines out of place
  mutable std::vector<std::optional<GroupMoves>> moves_;  // of each group, once a trade read them (MovesOf)
  std::vector<size_t> misplaced_;                 // book lines out of place in their groups, ascending
  std::vector<size_t> unticked_;                  // book lines left unticked, by date
  std::vector<Moved> untickedMoves_;              // of one or two lines left unticked, by ascending sum
  std::vector<long long> bankDays_;               // DepositDays
  std::set<long long> regularDays_;               // the first bank days of the regular reading's groups
  std::vector<long long> nextDeposit_;            // of each book line: the first deposit day after it, or kNone
  std::vector<long long> untickedBankDays_;       // of the bank lines left unticked, ascending
  std::vector<size_t> untickedBanks_;             // the bank lines left unticked, by date
  bool untickedBalance_ = false;                  // the lines left unticked add up alike on both sides
  mutable std::map<size_t, SumsFound> setsInPlace_;  // of bank lines left: SetsInPlace as the lines are left
  mutable std::map<size_t, std::vector<long long>> inPlaceSums_;  // of bank lines left: InPlaceSums
  std::unordered_multimap<long long, size_t> bankOfAmount_, bookOfAmount_;
};

}  // namespace

std::vector<long long> DepositDays(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, const std::vector<Reading>& groups) {
  std::vector<bool> own(bank.size(), false);
  for (const Reading& g : groups)
    if (g.book.size() == 1 && g.bank.size() == 1 && book[g.book.front()].day > bank[g.bank.front()].day) own[g.bank.front()] = true;
  std::vector<long long> days;
  for (size_t k = 0; k < bank.size(); ++k)
    if (!own[k]) days.push_back(bank[k].day);
  return days;
}

bool OutOfPlace(const std::vector<long long>& bankDays, long long bookDay, long long day) {
  return OutOfPlaceBefore(bookDay, NextDeposit(bankDays, bookDay), day);
}

bool FarOutOfPlace(const std::vector<long long>& bankDays, long long bookDay, long long day) {
  return FarOutOfPlaceBefore(bookDay, NextDeposit(bankDays, bookDay), day);
}

void Listed::Add(bool book, long long amount, long long day, long long clears, int sign) {
  if (clears <= day) return;
  events_.push_back({{book, amount, day}, sign});
  events_.push_back({{book, amount, clears}, -sign});
}

bool Listed::Alike() {
  std::sort(events_.begin(), events_.end());
  for (size_t i = 0; i < events_.size();) {
    int net = 0;
    size_t j = i;
    for (; j < events_.size() && events_[j].first == events_[i].first; ++j) net += events_[j].second;
    if (net != 0) return false;
    i = j;
  }
  return true;
}

bool Listed::ListsMore() {
  std::sort(events_.begin(), events_.end());
  int running = 0;
  const auto bookAndAmount = [&](size_t i) { return std::pair(std::get<0>(events_[i].first), std::get<1>(events_[i].first)); };
  for (size_t i = 0; i < events_.size(); ++i) {
    if (i > 0 && bookAndAmount(i - 1) != bookAndAmount(i)) running = 0;
    running += events_[i].second;
    const bool dayEnds = i + 1 == events_.size() || events_[i + 1].first != events_[i].first;
    if (dayEnds && running > 0) return true;
  }
  return false;
}

std::vector<bool> UncertainGroups(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, const std::vector<Reading>& groups,
                                  const std::vector<bool>& regular, bool againstLeft, const std::vector<bool>& only) {
  return Weighing(book, bank, groups, regular, againstLeft, only).Run();
}

}  // namespace cashier
