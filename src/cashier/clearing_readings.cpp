#include "cashier/clearing_readings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace cashier {

namespace {

constexpr size_t kUnticked = SIZE_MAX;  // the lines left unticked, as if one group
constexpr long long kFar = LLONG_MAX / 4;

// Amounts of one book moved between two groups: one or two lines, told by their kinds (a day and an
// amount), since moving a line for one of its day and amount changes nothing the statements show.
struct Moved {
  long long sum = 0;
  int lines = 1;
  int outOfPlace = 0;  // how many more lines the move puts out of place than it puts back
  std::pair<long long, long long> kinds[2] = {{0, 0}, {LLONG_MIN, 0}};

  bool SameKinds(const Moved& o) const { return kinds[0] == o.kinds[0] && kinds[1] == o.kinds[1]; }
};

class Weighing {
 public:
  Weighing(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, const std::vector<Reading>& groups)
      : book_(book), bank_(bank), groups_(groups), uncertain_(groups.size(), false) {
    groupOfBook_.assign(book.size(), kUnticked);
    groupOfBank_.assign(bank.size(), kUnticked);
    for (size_t g = 0; g < groups.size(); ++g) {
      for (const size_t b : groups[g].book) groupOfBook_[b] = g;
      for (const size_t k : groups[g].bank) groupOfBank_[k] = g;
    }
    for (size_t k = 0; k < bank.size(); ++k) bankOfAmount_.emplace(bank[k].amount, k);
    for (size_t b = 0; b < book.size(); ++b) bookOfAmount_.emplace(book[b].amount, b);
    for (const Reading& g : groups) spans_.push_back(SpanOf(g.book, g.bank));
    for (const Weighed& k : bank) bankDays_.push_back(k.day);
  }

  // Each group against the others as the grouping reads them (a group left keeps its reading
  // here: what it could trade with a third is weighed between the two directly) and against the
  // lines the grouping left unticked.
  std::vector<bool> Run() {
    std::vector<size_t> unticked;  // book lines, by date
    for (size_t b = 0; b < book_.size(); ++b)
      if (GroupOf(b, true) == kUnticked) unticked.push_back(b);
    for (size_t g1 = 0; g1 < groups_.size(); ++g1) {
      for (size_t g2 = g1 + 1; g2 < groups_.size(); ++g2)
        if ((!uncertain_[g1] || !uncertain_[g2]) && Trade(g1, g2)) Leave({g1, g2});
      if (!uncertain_[g1] && TradeWithUnticked(g1, unticked)) Leave({g1});
    }
    Pairs();
    Splits();
    return uncertain_;
  }

 private:
  // What the statements see of a set of lines: the day they clear on (their latest), the earliest
  // bank line and the latest book line.
  struct Span {
    long long clears = LLONG_MIN, firstBank = kFar, lastBook = -kFar, firstBook = kFar, lastBank = -kFar;
    size_t books = 0, banks = 0;
    // An office banks a book line at most a week before it is entered.
    bool Plausible() const { return (books == 0 && banks == 0) || (books > 0 && banks > 0 && lastBook <= firstBank + kWeighedLateDays); }
  };

  Span SpanOf(const std::vector<size_t>& books, const std::vector<size_t>& banks) const {
    Span s;
    for (const size_t b : books) Widen(s, book_[b], true);
    for (const size_t k : banks) Widen(s, bank_[k], false);
    return s;
  }

  static void Widen(Span& s, const Weighed& w, bool book) {
    s.clears = std::max(s.clears, w.day);
    if (book) {
      s.lastBook = std::max(s.lastBook, w.day);
      s.firstBook = std::min(s.firstBook, w.day);
      ++s.books;
    } else {
      s.firstBank = std::min(s.firstBank, w.day);
      s.lastBank = std::max(s.lastBank, w.day);
      ++s.banks;
    }
  }

  size_t GroupOf(size_t line, bool book) const { return (book ? groupOfBook_ : groupOfBank_)[line]; }

  void Leave(std::initializer_list<size_t> groups) {
    for (const size_t g : groups)
      if (g != kUnticked) uncertain_[g] = true;
  }

  // Whether g1 and g2 can trade one or two lines of one book for one or two of the same sum, each
  // line plausibly banked where it goes, so that some line clears on another day.
  bool Trade(size_t g1, size_t g2) const {
    const Span &s1 = spans_[g1], &s2 = spans_[g2];
    // Two groups of one clearing day that keep the lines of that day leave every line on it.
    const bool sameDay = s1.clears == s2.clears;
    const bool booksMove = s1.firstBook <= s2.firstBank + kWeighedLateDays && s2.firstBook <= s1.firstBank + kWeighedLateDays &&
                           !(sameDay && s1.lastBank == s1.clears && s2.lastBank == s2.clears);
    const bool banksMove = s2.lastBook <= s1.lastBank + kWeighedLateDays && s1.lastBook <= s2.lastBank + kWeighedLateDays &&
                           !(sameDay && s1.lastBook == s1.clears && s2.lastBook == s2.clears);
    if (!booksMove && !banksMove) return false;
    const Reading &r1 = groups_[g1], &r2 = groups_[g2];
    // Book lines go where the bank's lines are no more than a week before them; bank lines where the
    // book's latest line is no more than a week after them.
    const auto books = [&](const Reading& r, const Span& into) {
      std::vector<size_t> at;
      for (const size_t b : r.book)
        if (book_[b].day <= into.firstBank + kWeighedLateDays) at.push_back(b);
      return at;
    };
    // Three lines out of place at most (two held over for one entered late, or the other way round);
    // one for one with the lines left, whose own reading is open.
    return (booksMove && SameSums(Moves(books(r1, s2), s1, s2), Moves(books(r2, s1), s2, s1))) || (banksMove && SwapSlips(g1, g2));
  }

  // Whether g1 and g2 can swap two bank lines of one amount and other days, each group's book lines
  // plausibly banked by what it gets, putting at most one line more out of place.
  bool SwapSlips(size_t g1, size_t g2) const {
    const Reading &r1 = groups_[g1], &r2 = groups_[g2];
    for (const size_t k1 : r1.bank)
      for (const size_t k2 : r2.bank) {
        if (bank_[k1].amount != bank_[k2].amount || bank_[k1].day == bank_[k2].day) continue;
        const long long first1 = FirstBankWith(r1, k1, k2), first2 = FirstBankWith(r2, k2, k1);
        if (spans_[g1].lastBook > first1 + kWeighedLateDays || spans_[g2].lastBook > first2 + kWeighedLateDays) continue;
        int cost = 0;
        for (const size_t b : r1.book) cost += OutOfPlace(b, first1) - OutOfPlace(b, spans_[g1].firstBank);
        for (const size_t b : r2.book) cost += OutOfPlace(b, first2) - OutOfPlace(b, spans_[g2].firstBank);
        if (cost <= 1) return true;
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

  // Whether `g` can trade one or two book lines for one or two left unticked of the two weeks before
  // its bank line or the week after, putting at most one line more out of place.
  bool TradeWithUnticked(size_t g, const std::vector<size_t>& unticked) const {
    const Span& s = spans_[g];
    const auto first = std::lower_bound(unticked.begin(), unticked.end(), s.firstBank - 2 * kWeighedLateDays,
                                        [&](size_t b, long long day) { return book_[b].day < day; });
    std::vector<size_t> in;
    for (auto it = first; it != unticked.end() && book_[*it].day <= s.firstBank + kWeighedLateDays; ++it) in.push_back(*it);
    if (in.empty()) return false;
    // What goes to the lines left unticked is out of place nowhere.
    // Of many lines left, one for one or two (a search a person would still make).
    std::vector<Moved> out = MovedOf(book_, groups_[g].book), into = MovedOf(book_, in, in.size() <= kPairedUnticked);
    CostMoves(out, groups_[g].book, [&](size_t b) { return -OutOfPlace(b, s.firstBank); });
    CostMoves(into, in, [&](size_t b) { return OutOfPlace(b, s.firstBank); }, in.size() <= kPairedUnticked);
    return SameSums(out, into);
  }

  // Whether the book line `b` banked by a bank line of `day` is out of place: entered after it, or
  // held over past another bank line.
  int OutOfPlace(size_t b, long long day) const {
    const long long on = book_[b].day;
    if (on > day) return 1;
    const auto next = std::upper_bound(bankDays_.begin(), bankDays_.end(), on);
    return next != bankDays_.end() && *next < day ? 1 : 0;
  }

  // The moves of one or two book lines of `at` from the group of `from` to the group of `to`.
  std::vector<Moved> Moves(const std::vector<size_t>& at, const Span& from, const Span& to) const {
    std::vector<Moved> moved = MovedOf(book_, at);
    CostMoves(moved, at, [&](size_t b) { return OutOfPlace(b, to.firstBank) - OutOfPlace(b, from.firstBank); });
    return moved;
  }

  // Sets the cost of the moves `moved` of `at` (as MovedOf lists them) from the cost of each line.
  template <typename Cost>
  static void CostMoves(std::vector<Moved>& moved, const std::vector<size_t>& at, const Cost& cost, bool twos = true) {
    size_t m = 0;
    for (size_t i = 0; i < at.size(); ++i) {
      const int one = cost(at[i]);
      moved[m++].outOfPlace = one;
      for (size_t j = i + 1; twos && j < at.size(); ++j) moved[m++].outOfPlace = one + cost(at[j]);
    }
  }


  // Whether a move of `a` and one of `b` trade the same sum of other kinds, three lines at most,
  // putting no more than one line more out of place than the grouping has.
  static bool SameSums(const std::vector<Moved>& a, const std::vector<Moved>& b) {
    if (a.empty() || b.empty()) return false;
    std::unordered_multimap<long long, const Moved*> sums;
    for (const Moved& m : b) sums.emplace(m.sum, &m);
    for (const Moved& m : a) {
      const auto [first, last] = sums.equal_range(m.sum);
      for (auto it = first; it != last; ++it)
        if (m.lines + it->second->lines <= 3 && m.outOfPlace + it->second->outOfPlace <= 1 && !it->second->SameKinds(m)) return true;
    }
    return false;
  }

  static constexpr size_t kPairedUnticked = 60;

  static std::vector<Moved> MovedOf(const std::vector<Weighed>& from, const std::vector<size_t>& at, bool twos = true) {
    std::vector<Moved> moved;
    for (size_t i = 0; i < at.size(); ++i) {
      const Weighed& one = from[at[i]];
      moved.push_back({one.amount, 1, 0, {{one.day, one.amount}, {LLONG_MIN, 0}}});
      for (size_t j = i + 1; twos && j < at.size(); ++j) {
        const Weighed& two = from[at[j]];
        const auto k1 = std::pair(one.day, one.amount), k2 = std::pair(two.day, two.amount);
        moved.push_back({one.amount + two.amount, 2, 0, {std::min(k1, k2), std::max(k1, k2)}});
      }
    }
    return moved;
  }

  // A reading that takes `books` and `banks` (positions) out of their groups as one group of their
  // own, the rest of those groups banked together: whether it is plausible and moves a line to
  // another day.
  bool OtherReading(const std::vector<size_t>& books, const std::vector<size_t>& banks) const {
    std::vector<size_t> from;
    for (const size_t b : books) from.push_back(GroupOf(b, true));
    for (const size_t k : banks) from.push_back(GroupOf(k, false));
    std::sort(from.begin(), from.end());
    from.erase(std::unique(from.begin(), from.end()), from.end());
    if (from.size() == 1 && from.front() != kUnticked) return false;  // the group itself, or part of it
    // Lines left unticked may be read any way.
    if (std::find(from.begin(), from.end(), kUnticked) != from.end()) return true;
    const Span taken = SpanOf(books, banks);
    if (!taken.Plausible()) return false;
    Span rest;
    bool moves = false;
    for (const size_t g : from) {
      for (const size_t b : groups_[g].book)
        if (std::find(books.begin(), books.end(), b) == books.end()) Widen(rest, book_[b], true);
      for (const size_t k : groups_[g].bank)
        if (std::find(banks.begin(), banks.end(), k) == banks.end()) Widen(rest, bank_[k], false);
    }
    if (!rest.Plausible()) return false;
    for (const size_t g : from) {
      moves = moves || (rest.books + rest.banks > 0 && rest.clears != spans_[g].clears);
      for (const size_t b : books)
        if (GroupOf(b, true) == g) moves = moves || taken.clears != spans_[g].clears;
      for (const size_t k : banks)
        if (GroupOf(k, false) == g) moves = moves || taken.clears != spans_[g].clears;
    }
    return moves;
  }

  // A book line and a bank line of its amount, the book's entered no more than a week after the bank's.
  void Pairs() {
    for (size_t k = 0; k < bank_.size(); ++k) {
      const auto [first, last] = bookOfAmount_.equal_range(bank_[k].amount);
      for (auto it = first; it != last; ++it) {
        const size_t b = it->second;
        if (book_[b].day > bank_[k].day + kWeighedLateDays) continue;
        if (GroupOf(b, true) == GroupOf(k, false)) continue;
        if (OtherReading({b}, {k})) Leave({GroupOf(b, true), GroupOf(k, false)});
      }
    }
  }

  // A book line banked in two parts by two bank lines of the week around it.
  void Splits() {
    for (size_t b = 0; b < book_.size(); ++b) {
      const long long day = book_[b].day;
      const auto from = std::lower_bound(bank_.begin(), bank_.end(), day - kWeighedLateDays, [](const Weighed& w, long long d) { return w.day < d; });
      for (auto k1 = from; k1 != bank_.end() && k1->day <= day + kWeighedLateDays; ++k1) {
        const size_t one = size_t(k1 - bank_.begin());
        const auto [first, last] = bankOfAmount_.equal_range(book_[b].amount - k1->amount);
        for (auto it = first; it != last; ++it) {
          const size_t two = it->second;
          if (two <= one || bank_[two].day < day - kWeighedLateDays || bank_[two].day > day + kWeighedLateDays) continue;
          const size_t g0 = GroupOf(b, true), g1 = GroupOf(one, false), g2 = GroupOf(two, false);
          if (g0 == g1 && g1 == g2) continue;
          if (OtherReading({b}, {one, two})) Leave({g0, g1, g2});
        }
      }
    }
  }

  const std::vector<Weighed>& book_;
  const std::vector<Weighed>& bank_;
  const std::vector<Reading>& groups_;
  std::vector<bool> uncertain_;
  std::vector<size_t> groupOfBook_, groupOfBank_;
  std::vector<Span> spans_;
  std::vector<long long> bankDays_;  // of every bank line, ascending
  std::unordered_multimap<long long, size_t> bankOfAmount_, bookOfAmount_;
};

}  // namespace

std::vector<bool> UncertainGroups(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, const std::vector<Reading>& groups) {
  return Weighing(book, bank, groups).Run();
}

}  // namespace cashier
