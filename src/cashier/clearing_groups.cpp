#include "cashier/clearing_groups.h"

#include "cashier/clearing_readings.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace cashier {

namespace {

// A receipt the bank credits on its own, and the parts of one it splits, come within this many days
// of the book's line.
constexpr int kGraceDays = 3;

// A receipt entered late is read into the first reading up to a week after its deposit, or up to two
// weeks where no other book line has its amount (none can stand in for it); the readings weighed
// against it take any lateness (clearing_readings.h), and so does the reading made beside it the
// same way (WeighReadingsBeside).
constexpr long long kAcceptedLateDays = 7, kAcceptedLateDaysOfALoneAmount = 14, kAnyLateness = LLONG_MAX / 8;

// A person comparing slips gives up long before these: one search, and all of one 手工's searches.
// A search that gives up leaves its line to the accountant, never a guess.
constexpr long kStepsOfASearch = 20000, kStepsOfAMatch = 1000000;

// The sets counted at each state of a search (a kind and the amount still wanted), in a table of
// open addressing: a busy month's searches visit millions of states, each stored once. One table
// serves every search of a thread, cleared by a new generation rather than freed and allocated
// again (a table of a big search would otherwise be paged in afresh each time). It keeps the room
// of the largest search, bounded by the steps it was allowed (kStepsOfASearch: about 1.5 MB).
class CountedStates {
 public:
  void Clear() {
    used_ = 0;
    if (++generation_ != 0) return;
    for (Slot& s : slots_) s.generation = 0;  // wrapped around: no slot may look current
    generation_ = 1;
  }

  // The count stored for the state, or -1.
  int Find(size_t i, long long wanted) const {
    if (slots_.empty()) return -1;
    for (size_t at = Hash(i, wanted) & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& s = slots_[at];
      if (s.generation != generation_) return -1;
      if (s.i == i && s.wanted == wanted) return s.sets;
    }
  }

  void Store(size_t i, long long wanted, int sets) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Put({wanted, i, sets, generation_});
    ++used_;
  }

 private:
  struct Slot {
    long long wanted = 0;
    size_t i = 0;
    int sets = 0;
    unsigned generation = 0;  // stored in this generation, or empty
  };

  static size_t Hash(size_t i, long long wanted) {
    // Sums are mostly round amounts: mixed, so that they spread over the table.
    unsigned long long x = static_cast<unsigned long long>(wanted) * 0x9E3779B97F4A7C15ull + i;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return size_t(x ^ (x >> 31));
  }

  void Put(const Slot& slot) {
    size_t at = Hash(slot.i, slot.wanted) & (slots_.size() - 1);
    while (slots_[at].generation == generation_) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    for (const Slot& s : old)
      if (s.generation == generation_) Put(s);
  }

  std::vector<Slot> slots_;  // a power of two long, at most half used
  size_t used_ = 0;
  unsigned generation_ = 1;
};

// The search of OnlySum over kinds of amounts: how many of each kind a set takes. Amounts all of one
// sign search what is left out when that is less than what is taken (a deposit is most of what
// waits for the bank); a state (kind, amount still wanted) is counted once.
class SumCount {
 public:
  SumCount(const std::vector<long long>& amounts, const std::vector<long long>& kinds, long long target, long& steps, CountedStates& counted)
      : counted_(counted), steps_(steps) {
    counted_.Clear();
    std::map<std::pair<long long, long long>, size_t> kindOf;
    for (size_t i = 0; i < amounts.size(); ++i) {
      const auto [at, fresh] = kindOf.emplace(std::pair(kinds[i], amounts[i]), kinds_.size());
      if (fresh) kinds_.push_back({amounts[i], {}});
      kinds_[at->second].members.push_back(int(i));
    }
    if (target < 0) {
      target = -target;
      for (Kind& k : kinds_) k.amount = -k.amount;
    }
    positive_ = std::all_of(kinds_.begin(), kinds_.end(), [](const Kind& k) { return k.amount > 0; });
    long long total = 0;
    for (const Kind& k : kinds_) total += k.amount * (long long)k.members.size();
    leaveOut_ = positive_ && total - target < target;
    wanted_ = leaveOut_ ? total - target : target;
    if (positive_ && total < target) wanted_ = -1;
    capacity_.assign(kinds_.size() + 1, 0);
    for (size_t i = kinds_.size(); i-- > 0;) capacity_[i] = capacity_[i + 1] + kinds_[i].amount * (long long)kinds_[i].members.size();
  }

  OnlySumResult Run() {
    OnlySumResult result;
    if (wanted_ < 0) return result;
    const int sets = Count(0, wanted_);
    if (tooLong_) result.found = SumsFound::TooLong;
    else result.found = sets == 0 ? SumsFound::None : sets == 1 ? SumsFound::One : SumsFound::Several;
    if (result.found != SumsFound::One) return result;
    // The one set: at each kind the number that still leads to it.
    long long wanted = wanted_;
    for (size_t i = 0; i < kinds_.size(); ++i) {
      const Kind& k = kinds_[i];
      for (size_t n = 0; n <= k.members.size(); ++n) {
        if (Count(i + 1, wanted - k.amount * (long long)n) == 0) continue;
        const size_t taken = leaveOut_ ? k.members.size() - n : n;
        result.picked.insert(result.picked.end(), k.members.begin(), k.members.begin() + long(taken));
        wanted -= k.amount * (long long)n;
        break;
      }
    }
    std::sort(result.picked.begin(), result.picked.end());
    return result;
  }

 private:
  struct Kind {
    long long amount;
    std::vector<int> members;  // positions, earliest first
  };
  // The sets of the kinds from `i` on that add up to `wanted`, 2 standing for two or more.
  int Count(size_t i, long long wanted) {
    // Of amounts of one sign, a set that has come to the sum takes nothing more.
    if (wanted == 0 && positive_) return 1;
    if (i == kinds_.size()) return wanted == 0 ? 1 : 0;
    if (positive_ && (wanted < 0 || capacity_[i] < wanted)) return 0;
    if (const int known = counted_.Find(i, wanted); known >= 0) return known;
    if (--steps_ < 0) {
      tooLong_ = true;
      return 2;
    }
    int sets = 0;
    const Kind& k = kinds_[i];
    for (size_t n = 0; n <= k.members.size() && sets < 2; ++n) {
      const long long left = wanted - k.amount * (long long)n;
      if (positive_ && left < 0) break;
      sets += Count(i + 1, left);
    }
    sets = std::min(sets, 2);
    counted_.Store(i, wanted, sets);
    return sets;
  }

  std::vector<Kind> kinds_;
  std::vector<long long> capacity_;  // what the kinds from each position on add up to (all of one sign)
  bool positive_ = true, leaveOut_ = false, tooLong_ = false;
  long long wanted_ = 0;
  CountedStates& counted_;
  long& steps_;
};

long long DayNumber(const MatchLine& line) {
  const QDate date = QDate::fromString(QString::fromLatin1(line.day.left(10)), Qt::ISODate);
  return date.isValid() ? date.toJulianDay() : 0;
}

// One direction's lines, the book's and the bank's, by date and ID, and what becomes of them.
class Direction {
 public:
  Direction(const std::vector<MatchLine>& lines, std::vector<Weighed> book, std::vector<Weighed> bank, long& steps, LineGroups& out)
      : lines_(lines), book_(std::move(book)), bank_(std::move(bank)), steps_(steps), out_(out) {
    for (const Weighed& w : book_) ++bookOfAmount_[w.amount];
  }

  void Clear() {
    // The regular reading is the office's; any other is weighed against the readings beside it.
    const std::vector<Weighed> book = book_, bank = bank_;
    if (TakeRegular()) return Emit(std::vector<bool>(found_.size(), false));
    ReadAfterRegular();
    std::vector<bool> regular(found_.size(), false);
    std::fill(regular.begin(), regular.begin() + long(regularGroups_), true);
    std::vector<bool> uncertain = UncertainGroups(book_, bank_, found_, regular);
    WeighFarLines(regular, uncertain);
    WeighReadingsBeside(book, bank, uncertain);
    // The reading with every regular stretch, where the month was read again without some, is one
    // more reading beside.
    if (!firstReading_.empty()) WeighAgainst(firstReading_, INT_MAX, uncertain);
    WeighAsideLeft(regular, uncertain);
    WeighWithTheLeftUnticked(regular, uncertain);
    Emit(uncertain);
  }

  // A regular day read with a receipt set aside is the office's reading only where that receipt is
  // banked elsewhere: where it is left, or in a group left, the day is weighed as any other group
  // (the receipt may be the one banked that day, another of its day's the one set aside), until no
  // more are left. So is such a day left already: it no longer counts as regular where the days
  // beside it are weighed.
  void WeighAsideLeft(std::vector<bool>& regular, std::vector<bool>& uncertain) const {
    std::vector<size_t> groupOfBook(book_.size(), SIZE_MAX), groupOfBank(bank_.size(), SIZE_MAX);
    for (size_t g = 0; g < found_.size(); ++g) {
      for (const size_t b : found_[g].book) groupOfBook[b] = g;
      for (const size_t k : found_[g].bank) groupOfBank[k] = g;
    }
    for (bool more = true; more;) {
      more = false;
      std::vector<bool> demoted(found_.size(), false);
      for (const auto& [slip, line] : asideOfDay_) {
        const size_t g = groupOfBank[slip], own = groupOfBook[line];
        if (g == SIZE_MAX || !regular[g] || (own != SIZE_MAX && !uncertain[own])) continue;
        regular[g] = false;
        demoted[g] = more = true;
      }
      if (!more) return;
      // Only the readings of the days no longer regular weigh otherwise now.
      const std::vector<bool> again = UncertainGroups(book_, bank_, found_, regular, false, demoted);
      more = false;
      for (size_t g = 0; g < found_.size(); ++g)
        if (again[g] && !uncertain[g]) uncertain[g] = more = true;
    }
  }

  // A group left clears on whatever day the accountant reads it, as any line left unticked: the
  // groups kept are weighed again with the lines of those left among the unticked (a ticked line
  // could take the place of one of them), until no more are left.
  void WeighWithTheLeftUnticked(const std::vector<bool>& regular, std::vector<bool>& uncertain) const {
    for (bool more = true; more;) {
      std::vector<Reading> kept;
      std::vector<bool> keptRegular;
      std::vector<size_t> at;
      for (size_t g = 0; g < found_.size(); ++g)
        if (!uncertain[g]) {
          kept.push_back(found_[g]);
          keptRegular.push_back(regular[g]);
          at.push_back(g);
        }
      if (kept.empty() || kept.size() == found_.size()) return;
      const std::vector<bool> again = UncertainGroups(book_, bank_, kept, keptRegular, true);
      more = false;
      for (size_t i = 0; i < kept.size(); ++i)
        if (again[i]) uncertain[at[i]] = more = true;
    }
  }

  void ReadAfterRegular() {
    const size_t unbalancedBefore = out_.unbalanced.size();
    ReadTheRest();
    // A line the regular stretches left out that the rest banks more than a week away, or not at
    // all, says the stretches near it may be read a day out of step (a book entered after the bank
    // day by day): those days are read again without them.
    if (regularGroups_ == 0) return;
    const std::vector<std::pair<long long, long long>> far = AsideBankedFar();
    if (!far.empty()) {
      Restart(unbalancedBefore, far);
      ReadTheRest();
    }
  }

  // The same lines read the same way, but with a receipt entered any number of days late, and read
  // pairing first: where such a reading ticks some lines apart from this one (other groups, or a
  // line ticked in one and not the other) and some day's statement lists other amounts for it, a
  // receipt far late, or a pair, may be what a slip banked, and the groups of this reading there are
  // left.
  void WeighReadingsBeside(const std::vector<Weighed>& book, const std::vector<Weighed>& bank, std::vector<bool>& uncertain) const {
    for (const bool regularFirst : {true, false}) {
      LineGroups scratch;
      long steps = kStepsOfAMatch;
      Direction beside(lines_, book, bank, steps, scratch);
      beside.lateDays_ = kAnyLateness;
      if (regularFirst) {
        if (!beside.TakeRegular()) beside.ReadAfterRegular();
      } else {
        // Read again pairing first only where a pair would not be a group of this reading.
        std::set<std::pair<size_t, size_t>> ours;
        for (const Reading& g : found_)
          if (g.book.size() == 1 && g.bank.size() == 1) ours.emplace(g.book.front(), g.bank.front());
        const std::vector<Reading> pairs = beside.PairsOf();
        if (std::all_of(pairs.begin(), pairs.end(), [&](const Reading& p) { return ours.count({p.book.front(), p.bank.front()}) > 0; })) continue;
        beside.ReadTheRest();
      }
      WeighAgainst(beside.found_, regularFirst ? INT_MAX : 1, uncertain);
    }
  }

  // Leaves the groups of this reading that `other` ticks apart, listing other amounts on some day,
  // where it puts at most `worst` lines more out of place there.
  void WeighAgainst(const std::vector<Reading>& other, int worst, std::vector<bool>& uncertain) const {
    // Groups of both readings, this one's first, joined where they share a line.
    std::vector<size_t> parent(found_.size() + other.size());
    std::iota(parent.begin(), parent.end(), size_t(0));
    const std::function<size_t(size_t)> root = [&](size_t x) { return parent[x] == x ? x : parent[x] = root(parent[x]); };
    struct Of {
      std::vector<size_t> book, bank;
    };
    std::array<Of, 2> of;  // of each line: its group in this reading and in the other, SIZE_MAX for none
    std::array<std::vector<long long>, 2> clears;  // of each group of the two readings
    std::array<std::vector<int>, 2> outOfPlace;     // of each group: its book lines out of place
    const std::vector<long long> bankDays = DepositDays(book_, bank_, found_);
    for (int r = 0; r < 2; ++r) {
      const std::vector<Reading>& groups = r == 0 ? found_ : other;
      const size_t base = r == 0 ? 0 : found_.size();
      of[size_t(r)].book.assign(book_.size(), SIZE_MAX);
      of[size_t(r)].bank.assign(bank_.size(), SIZE_MAX);
      for (size_t g = 0; g < groups.size(); ++g) {
        long long last = LLONG_MIN, firstBank = LLONG_MAX;
        for (const size_t b : groups[g].book) of[size_t(r)].book[b] = base + g, last = std::max(last, book_[b].day);
        for (const size_t k : groups[g].bank) of[size_t(r)].bank[k] = base + g, last = std::max(last, bank_[k].day), firstBank = std::min(firstBank, bank_[k].day);
        clears[size_t(r)].push_back(last);
        int out = 0;
        for (const size_t b : groups[g].book) out += OutOfPlace(bankDays, book_[b].day, firstBank) ? 1 : 0;
        outOfPlace[size_t(r)].push_back(out);
      }
    }
    const auto join = [&](size_t a, size_t b) {
      if (a != SIZE_MAX && b != SIZE_MAX) parent[root(a)] = root(b);
    };
    for (size_t b = 0; b < book_.size(); ++b) join(of[0].book[b], of[1].book[b]);
    for (size_t k = 0; k < bank_.size(); ++k) join(of[0].bank[k], of[1].bank[k]);
    constexpr long long kNever = LLONG_MAX / 4;  // a line in no group is listed every day
    std::map<size_t, Listed> listed;  // by joined group
    const auto add = [&](bool isBook, long long amount, long long day, size_t mine, size_t theirs) {
      const size_t at = mine != SIZE_MAX ? mine : theirs;
      if (at == SIZE_MAX) return;
      Listed& l = listed[root(at)];
      l.Add(isBook, amount, day, mine == SIZE_MAX ? kNever : clears[0][mine], 1);
      l.Add(isBook, amount, day, theirs == SIZE_MAX ? kNever : clears[1][theirs - found_.size()], -1);
    };
    for (size_t b = 0; b < book_.size(); ++b) add(true, book_[b].amount, book_[b].day, of[0].book[b], of[1].book[b]);
    for (size_t k = 0; k < bank_.size(); ++k) add(false, bank_[k].amount, bank_[k].day, of[0].bank[k], of[1].bank[k]);
    // Of each joined group, how many more lines the other reading puts out of place than this one.
    std::map<size_t, int> worse;
    for (size_t g = 0; g < parent.size(); ++g)
      worse[root(g)] += g < found_.size() ? -outOfPlace[0][g] : outOfPlace[1][g - found_.size()];
    for (auto& [at, l] : listed)
      if (worse[at] <= worst && !l.Alike())
        for (size_t g = 0; g < found_.size(); ++g)
          if (root(g) == at) uncertain[g] = true;
  }

  // A book line of a group that comes more than a week after its bank line, or waits more than a
  // week past the next one, may as well be the line a bank line left unticked misses, however late:
  // where the book lines left unticked make up the rest of such a bank line, the group is left.
  void WeighFarLines(const std::vector<bool>& regular, std::vector<bool>& uncertain) {
    // The lines left unticked: in no group, or in one left already (unbalanced lines are in none).
    std::vector<bool> bookIn(book_.size(), false), bankIn(bank_.size(), false);
    for (size_t g = 0; g < found_.size(); ++g) {
      if (uncertain[g]) continue;
      for (const size_t b : found_[g].book) bookIn[b] = true;
      for (const size_t k : found_[g].bank) bankIn[k] = true;
    }
    std::vector<size_t> untickedBank, untickedBook;
    for (size_t k = 0; k < bank_.size(); ++k)
      if (!bankIn[k] && !unbalanced_.count(lines_[bank_[k].line].id)) untickedBank.push_back(k);
    for (size_t b = 0; b < book_.size(); ++b)
      if (!bookIn[b] && !unbalanced_.count(lines_[book_[b].line].id)) untickedBook.push_back(b);
    const std::vector<long long> bankDays = DepositDays(book_, bank_, found_);
    for (size_t g = 0; g < found_.size(); ++g) {
      if (regular[g] || uncertain[g] || found_[g].bank.empty()) continue;
      long long firstBank = LLONG_MAX;
      for (const size_t k : found_[g].bank) firstBank = std::min(firstBank, bank_[k].day);
      for (const size_t x : found_[g].book) {
        // A line out of place that receipts left unticked add up to may have been banked later or
        // elsewhere, they in its place.
        if (OutOfPlace(bankDays, book_[x].day, firstBank) && Search(book_, untickedBook, book_[x].amount).found != SumsFound::None) {
          uncertain[g] = true;
          break;
        }
        if (!FarOutOfPlace(bankDays, book_[x].day, firstBank)) continue;
        for (const size_t u : untickedBank) {
          const long long rest = bank_[u].amount - book_[x].amount;
          if (rest == 0 || (rest > 0 && Search(book_, untickedBook, rest).found != SumsFound::None)) uncertain[g] = true;
          if (uncertain[g]) break;
        }
        if (uncertain[g]) break;
      }
    }
  }

  void ReadTheRest() {
    TakePairs();
    TakeSplitParts();
    TakeDeposits();
    SettleLeftovers();
  }

  // The first and last day of a group's lines.
  std::pair<long long, long long> Span(const Reading& group) const {
    long long first = LLONG_MAX, last = LLONG_MIN;
    for (const size_t b : group.book) first = std::min(first, book_[b].day), last = std::max(last, book_[b].day);
    for (const size_t k : group.bank) first = std::min(first, bank_[k].day), last = std::max(last, bank_[k].day);
    return {first, last};
  }

  // The days the rest banks the lines the regular stretches left out over, where a group of them
  // spans more than a week; a line banked nowhere, its own day.
  std::vector<std::pair<long long, long long>> AsideBankedFar() const {
    std::vector<std::pair<long long, long long>> far;
    for (const auto& [lines, aside] : {std::pair(&book_, &asideBook_), std::pair(&bank_, &asideBank_)})
      for (const size_t at : *aside) {
        const auto in = std::find_if(found_.begin(), found_.end(), [&](const Reading& g) {
          const std::vector<size_t>& of = lines == &book_ ? g.book : g.bank;
          return std::find(of.begin(), of.end(), at) != of.end();
        });
        if (in == found_.end()) {
          far.emplace_back((*lines)[at].day, (*lines)[at].day);
          continue;
        }
        const auto [first, last] = Span(*in);
        if (last - first > kAcceptedLateDays) far.emplace_back(first, last);
      }
    return far;
  }

  // Undoes the groups of the rest, and the regular groups within a week of the days `far`, to be read
  // again; the reading so far is kept to be weighed beside.
  void Restart(size_t unbalancedBefore, const std::vector<std::pair<long long, long long>>& far) {
    firstReading_ = found_;
    std::vector<Reading> kept;
    for (size_t g = 0; g < regularGroups_; ++g) {
      const auto [first, last] = Span(found_[g]);
      const bool near = std::any_of(far.begin(), far.end(), [&, first = first, last = last](const auto& f) {
        return first <= f.second + kAcceptedLateDays && last >= f.first - kAcceptedLateDays;
      });
      if (!near) kept.push_back(found_[g]);
    }
    for (Weighed& w : book_) w.done = false;
    for (Weighed& w : bank_) w.done = false;
    openBook_ = openBank_ = 0;
    found_.clear();
    for (Reading& g : kept) Take(std::move(g));
    regularGroups_ = found_.size();
    gaveUp_.clear();
    unbalanced_.clear();
    out_.unbalanced.resize(unbalancedBefore);
  }

 private:
  // The lines of `from` not yet done whose day lies from `first` to `last`, `but` left out.
  // The lines are in date order, and those done before the first open one stay done.
  std::vector<size_t> Within(const std::vector<Weighed>& from, long long first, long long last, long long but = 0) {
    size_t& open = &from == &book_ ? openBook_ : openBank_;
    while (open < from.size() && from[open].done) ++open;
    const auto start = std::lower_bound(from.begin() + long(open), from.end(), first, [](const Weighed& w, long long day) { return w.day < day; });
    std::vector<size_t> at;
    for (size_t k = size_t(start - from.begin()); k < from.size() && from[k].day <= last; ++k)
      if (!from[k].done && (but == 0 || from[k].amount != but)) at.push_back(k);
    return at;
  }

  OnlySumResult Search(const std::vector<Weighed>& from, const std::vector<size_t>& at, long long target) {
    std::vector<long long> amounts, kinds;
    for (const size_t k : at) {
      amounts.push_back(from[k].amount);
      kinds.push_back(from[k].day);
    }
    long allowed = std::min(steps_, kStepsOfASearch);
    const long before = allowed;
    OnlySumResult result = OnlySum(amounts, kinds, target, allowed);
    steps_ -= before - allowed;
    return result;
  }

  // A group of the reading found: the book line `taker` with the bank lines `picked` of `at`, or
  // the other way round.
  void Group(size_t taker, bool takerIsBook, const std::vector<size_t>& at, const std::vector<int>& picked) {
    Reading group;
    (takerIsBook ? group.book : group.bank).push_back(taker);
    for (const int p : picked) (takerIsBook ? group.bank : group.book).push_back(at[size_t(p)]);
    Take(std::move(group));
  }

  void Take(Reading group) {
    for (const size_t b : group.book) book_[b].done = true;
    for (const size_t k : group.bank) bank_[k].done = true;
    found_.push_back(std::move(group));
  }

  // The office's reading, stretch by stretch: each day's bank lines bank every book line waiting for
  // the bank up to the day before, or up to that day. A day that does not add up is still read so
  // where one line alone stands in the way: a slip of its own (an interest credit, a receipt the
  // bank credited alone) or a waiting line of the amount too much (a receipt banked later or on its
  // own); where several waiting lines have that amount they must be of one day, and so alike. Those
  // lines, and the lines of a day that cannot be read so, are left to the readings after. Returns
  // whether the whole month was read so, nothing left out.
  bool TakeRegular() {
    std::vector<Reading> days;
    std::vector<bool> aside(book_.size(), false);
    bool whole = true;
    size_t next = 0;  // the first book line waiting
    for (size_t b = 0; b < bank_.size();) {
      std::vector<size_t> slips;
      const long long on = bank_[b].day;
      for (; b < bank_.size() && bank_[b].day == on; ++b) slips.push_back(b);
      std::optional<RegularDay> day = ReadDay(slips, next, aside);
      if (!day) {
        whole = false;
        // The day's slips go to the readings after; so do the lines waiting for them, unless the
        // next day banks them (the slips were the bank's own, an interest credit say).
        size_t end = b;
        while (end < bank_.size() && bank_[end].day == bank_[b].day) ++end;
        std::vector<size_t> nextSlips;
        for (size_t k = b; k < end; ++k) nextSlips.push_back(k);
        if (nextSlips.empty() || !ReadDay(nextSlips, next, aside)) {
          // The lines waiting up to the day before went with them, or those of that day too: the
          // day before only where the next day reads after that and not after that day.
          const auto after = [&](long long day) {
            size_t at = next;
            while (at < book_.size() && book_[at].day <= day) ++at;
            return at;
          };
          const bool dayBefore = !nextSlips.empty() && ReadDay(nextSlips, after(on - 1), aside) && !ReadDay(nextSlips, after(on), aside);
          const long long last = dayBefore ? on - 1 : on;
          for (; next < book_.size() && book_[next].day <= last; ++next) {
            asideBook_.push_back(next);
            aside[next] = true;
          }
        }
        for (size_t k = b - slips.size(); k < b; ++k) asideBank_.push_back(k);
        continue;
      }
      whole = whole && !day->slipAside && !day->lineAside;
      if (day->lineAside) {
        aside[*day->lineAside] = true;
        asideBook_.push_back(*day->lineAside);
        asideOfDay_.emplace(slips.front(), *day->lineAside);
      }
      if (day->slipAside) asideBank_.push_back(*day->slipAside);
      Reading group;
      for (const size_t k : slips)
        if (k != day->slipAside.value_or(SIZE_MAX)) group.bank.push_back(k);
      for (; next < day->end; ++next)
        if (!aside[next]) group.book.push_back(next);
      if (!group.bank.empty()) days.push_back(std::move(group));
    }
    whole = whole && next == book_.size() && !days.empty();
    for (Reading& day : days) Take(std::move(day));
    regularGroups_ = found_.size();
    return whole;
  }

  struct RegularDay {
    size_t end = 0;                       // the book lines banked end before this one
    std::optional<size_t> slipAside;      // a slip of the day left out
    std::optional<size_t> lineAside;      // a waiting book line left out
  };

  // How the slips `slips` of one day bank the book lines waiting from `next` (those `aside`
  // excepted): all of them up to the day before, or up to that day; failing that, with one slip or
  // one waiting line left out.
  std::optional<RegularDay> ReadDay(const std::vector<size_t>& slips, size_t next, const std::vector<bool>& aside) const {
    const long long on = bank_[slips.front()].day;
    long long total = 0;
    for (const size_t k : slips) total += bank_[k].amount;
    struct Window {
      size_t end;
      long long waiting;
      bool any;
    };
    std::vector<Window> windows;
    size_t end = next;
    long long waiting = 0;
    bool any = false;
    for (const long long last : {on - 1, on}) {
      for (; end < book_.size() && book_[end].day <= last; ++end)
        if (!aside[end]) {
          waiting += book_[end].amount;
          any = true;
        }
      windows.push_back({end, waiting, any});
    }
    for (const Window& w : windows)
      if (w.any && w.waiting == total) return RegularDay{w.end, std::nullopt, std::nullopt};
    for (const Window& w : windows)
      for (const size_t k : slips)
        if (total - bank_[k].amount == w.waiting && (w.any || !windows.back().any)) return RegularDay{w.end, k, std::nullopt};
    for (const Window& w : windows) {
      const long long over = w.waiting - total;
      if (over <= 0) continue;
      std::optional<size_t> line;
      bool alike = true;
      for (size_t x = next; x < w.end; ++x)
        if (!aside[x] && book_[x].amount == over) {
          alike = alike && (!line || book_[*line].day == book_[x].day);
          line = x;
        }
      if (line && alike) return RegularDay{w.end, std::nullopt, line};
    }
    return std::nullopt;
  }

  // The book lines and the bank lines of their amount, as many of each, paired in date order, a
  // bank line within a few days of its book line (a receipt the bank credits on its own).
  void TakePairs() {
    for (Reading& pair : PairsOf()) Take(std::move(pair));
  }

  std::vector<Reading> PairsOf() const {
    std::vector<Reading> pairs;
    std::map<long long, std::pair<std::vector<size_t>, std::vector<size_t>>> byAmount;
    for (size_t b = 0; b < book_.size(); ++b)
      if (!book_[b].done) byAmount[book_[b].amount].first.push_back(b);
    for (size_t k = 0; k < bank_.size(); ++k)
      if (!bank_[k].done) byAmount[bank_[k].amount].second.push_back(k);
    for (const auto& [amount, lines] : byAmount) {
      const auto& [books, banks] = lines;
      if (books.size() != banks.size()) continue;
      for (size_t i = 0; i < books.size(); ++i)
        if (std::abs(book_[books[i]].day - bank_[banks[i]].day) <= kGraceDays) pairs.push_back({{books[i]}, {banks[i]}});
    }
    return pairs;
  }

  // A book line the bank split: the two or more bank lines of its day and the few days after that
  // add up to it, when only one set does.
  void TakeSplitParts() {
    for (size_t b = 0; b < book_.size(); ++b) {
      const Weighed& line = book_[b];
      if (line.done) continue;
      const std::vector<size_t> at = Within(bank_, line.day, line.day + kGraceDays, line.amount);
      if (at.size() < 2) continue;
      const OnlySumResult found = Search(bank_, at, line.amount);
      if (found.found == SumsFound::One) Group(b, true, at, found.picked);
    }
  }

  // The book lines a bank line of `day` banked that add up to `target`: the one set of the lines not
  // yet banked up to the day before, or where none adds up, up to that day, or where none does either,
  // with a line entered late (LateLines). `at` and `picked` as for Search.
  struct Banked {
    SumsFound found = SumsFound::None;
    std::vector<size_t> at;
    std::vector<int> picked;
  };

  Banked FindBanked(long long target, long long day) {
    Banked banked;
    for (const long long after : {-1, 0}) {
      banked.at = Within(book_, LLONG_MIN, day + after);
      OnlySumResult sets = Search(book_, banked.at, target);
      banked.found = sets.found;
      banked.picked = std::move(sets.picked);
      if (banked.found != SumsFound::None) return banked;
    }
    std::optional<size_t> late;
    for (const size_t candidate : LateKinds(day)) {
      const long long rest = target - book_[candidate].amount;
      OnlySumResult sets;
      if (rest == 0) sets.found = SumsFound::One;
      else sets = Search(book_, banked.at, rest);
      if (sets.found == SumsFound::None) continue;
      if (sets.found != SumsFound::One || late) {
        banked.found = sets.found == SumsFound::TooLong ? SumsFound::TooLong : SumsFound::Several;
        return banked;
      }
      late = candidate;
      banked.picked = std::move(sets.picked);
    }
    if (!late) return banked;
    banked.found = SumsFound::One;
    banked.picked.push_back(int(banked.at.size()));
    banked.at.push_back(*late);
    return banked;
  }

  // The lines not yet done that a bank line of `day` may have banked entered late.
  std::vector<size_t> LateLines(long long day) {
    if (lateDays_ != kAcceptedLateDays) return Within(book_, day + 1, day + lateDays_);
    std::vector<size_t> late = Within(book_, day + 1, day + kAcceptedLateDaysOfALoneAmount);
    // Past a week only a line of a lone amount.
    const auto pastAWeekShared = [&](size_t k) { return book_[k].day > day + kAcceptedLateDays && bookOfAmount_.at(book_[k].amount) > 1; };
    late.erase(std::remove_if(late.begin(), late.end(), pastAWeekShared), late.end());
    return late;
  }

  // Of the lines LateLines gives for `day`, the first of each day and amount.
  std::vector<size_t> LateKinds(long long day) {
    std::map<std::pair<long long, long long>, size_t> kinds;  // (day, amount) -> the first such line
    for (const size_t k : LateLines(day)) kinds.emplace(std::pair(book_[k].day, book_[k].amount), k);
    std::vector<size_t> first;
    for (const auto& [kind, k] : kinds) first.push_back(k);
    return first;
  }

  // How slips of one day banked the book lines waiting for the bank (SlipRuns): each slip a run of
  // them in the order they came in, and at most one line entered late (LateLines).
  struct SlipRun {
    size_t slip = 0;               // in bank_
    size_t from = 0, to = 0;       // the run, positions in the window
    std::optional<size_t> late;    // in book_
  };
  struct DayBanking {
    SumsFound found = SumsFound::None;
    std::vector<size_t> window;  // in book_, by date and ID
    std::vector<SlipRun> runs;
  };

  // The book lines the slips `slips` of one day banked, as an office banks them: all lines not yet
  // banked up to the day before, or up to that day, counted from the beginning or from the bank's
  // line before (`since`, of that day or the day after), shared among the slips in runs in the order
  // they came in, a slip now and then with one line entered late (LateLines). Found when one
  // way adds up, or where several do, all clear every line on the same day; ways with fewer late
  // lines go first.
  DayBanking SlipRuns(const std::vector<size_t>& slips, long long since) {
    const long long day = bank_[slips.front()].day;
    std::vector<long long> starts = {LLONG_MIN};
    if (since != LLONG_MIN) starts.insert(starts.end(), {since, since + 1});
    std::vector<std::vector<size_t>> windows;
    for (const long long start : starts)
      for (const long long last : {day - 1, day}) {
        std::vector<size_t> window = Within(book_, start, last);
        if (!window.empty() && std::find(windows.begin(), windows.end(), window) == windows.end()) windows.push_back(std::move(window));
      }
    RunSearch search(*this, slips, LateLines(day));
    for (size_t lates = 0; lates <= slips.size(); ++lates) {
      for (const std::vector<size_t>& window : windows) search.Run(window, lates);
      if (search.found != SumsFound::None) break;
    }
    return {search.found, search.window, search.runs};
  }

  // The search of SlipRuns: slip by slip, each taking the next run of the window, with or without one
  // late line; ways told apart by the day each line clears on.
  struct RunSearch {
    RunSearch(Direction& direction, const std::vector<size_t>& slipsOfTheDay, const std::vector<size_t>& lateLines)
        : d(direction), slips(slipsOfTheDay) {
      for (const size_t l : lateLines) lateOfAmount[d.book_[l].amount].push_back(l);
    }

    Direction& d;
    const std::vector<size_t>& slips;
    std::unordered_map<long long, std::vector<size_t>> lateOfAmount;  // the late lines by amount, in their order
    SumsFound found = SumsFound::None;
    std::vector<size_t> window;
    std::vector<SlipRun> runs;
    std::vector<std::pair<size_t, long long>> clears;  // of the way found: (line, day), book lines then bank lines
    long steps = kStepsOfASearch;

    void Run(const std::vector<size_t>& in, size_t lates) {
      if (found == SumsFound::Several || found == SumsFound::TooLong) return;
      std::vector<long long> prefix = {0};
      for (const size_t k : in) prefix.push_back(prefix.back() + d.book_[k].amount);
      std::vector<SlipRun> path;
      std::vector<bool> used(slips.size(), false);
      Next(in, prefix, lates, 0, used, path);
    }

    void Next(const std::vector<size_t>& in, const std::vector<long long>& prefix, size_t lates, size_t at, std::vector<bool>& used,
              std::vector<SlipRun>& path) {
      if (found == SumsFound::Several || found == SumsFound::TooLong) return;
      if (--steps < 0) {
        found = SumsFound::TooLong;
        return;
      }
      if (path.size() == slips.size()) {
        if (at == in.size() && lates == 0) Found(in, path);
        return;
      }
      std::vector<std::pair<long long, long long>> tried;  // slips of one amount and day are alike
      for (size_t s = 0; s < slips.size(); ++s) {
        const long long amount = d.bank_[slips[s]].amount;
        const std::pair kind(amount, d.bank_[slips[s]].day);
        if (used[s] || std::find(tried.begin(), tried.end(), kind) != tried.end()) continue;
        tried.push_back(kind);
        used[s] = true;
        // Without a late line the run ends where the lines come to the slip (the sums only grow).
        const auto end = std::lower_bound(prefix.begin() + long(at) + 1, prefix.end(), prefix[at] + amount);
        if (end != prefix.end() && *end == prefix[at] + amount) {
          path.push_back({slips[s], at, size_t(end - prefix.begin()), std::nullopt});
          Next(in, prefix, lates, path.back().to, used, path);
          path.pop_back();
        }
        if (lates > 0)
          for (size_t to = at; to < prefix.size() && prefix[to] - prefix[at] < amount; ++to) {
            const auto ofAmount = lateOfAmount.find(amount - (prefix[to] - prefix[at]));
            if (ofAmount == lateOfAmount.end()) continue;
            std::vector<long long> days;  // a late line of each day (all of the amount lacking)
            for (const size_t late : ofAmount->second) {
              const long long day = d.book_[late].day;
              if (Taken(path, late) || std::find(days.begin(), days.end(), day) != days.end()) continue;
              days.push_back(day);
              path.push_back({slips[s], at, to, late});
              Next(in, prefix, lates - 1, to, used, path);
              path.pop_back();
            }
          }
        used[s] = false;
      }
    }

    static bool Taken(const std::vector<SlipRun>& path, size_t late) {
      return std::any_of(path.begin(), path.end(), [&](const SlipRun& r) { return r.late == late; });
    }

    void Found(const std::vector<size_t>& in, const std::vector<SlipRun>& path) {
      std::vector<std::pair<size_t, long long>> days;
      for (const SlipRun& r : path) {
        const long long clears = r.late ? std::max(d.book_[*r.late].day, d.bank_[r.slip].day) : d.bank_[r.slip].day;
        for (size_t k = r.from; k < r.to; ++k) days.emplace_back(in[k], clears);
        if (r.late) days.emplace_back(*r.late, clears);
        days.emplace_back(d.book_.size() + r.slip, clears);
      }
      std::sort(days.begin(), days.end());
      if (found == SumsFound::One) {
        if (days != clears) found = SumsFound::Several;
        return;
      }
      found = SumsFound::One;
      clears = std::move(days);
      window = in;
      runs = path;
    }
  };

  // The bank's lines in date order, a day's lines together, take the book lines they banked.
  void TakeDeposits() {
    long long since = LLONG_MIN;
    for (size_t b = 0; b < bank_.size();) {
      std::vector<size_t> slips;
      size_t next = b;
      for (; next < bank_.size() && bank_[next].day == bank_[b].day; ++next)
        if (!bank_[next].done) slips.push_back(next);
      if (!slips.empty()) {
        TakeDay(slips, since);
        since = bank_[b].day;
      }
      b = next;
    }
  }

  // The slips of one day take their book lines together (SlipRuns), or with a slip of the next day,
  // the deposit's last (WithTheNextDaysSlip); where they find none, each slip alone, as a run or else
  // as the one set of FindBanked. What none finds is left (SettleLeftovers).
  void TakeDay(const std::vector<size_t>& slips, long long since) {
    const DayBanking all = SlipRuns(slips, since);
    if (all.found == SumsFound::One) return Bank(all);
    if (all.found == SumsFound::None) {
      const DayBanking withNext = WithTheNextDaysSlip(slips, since);
      if (withNext.found == SumsFound::One) return Bank(withNext);
    }
    if (all.found == SumsFound::TooLong) gaveUp_.insert(slips.begin(), slips.end());
    if (all.found != SumsFound::None) return;
    for (const size_t s : slips) {
      const DayBanking own = slips.size() > 1 ? SlipRuns({s}, since) : DayBanking();
      if (own.found == SumsFound::One) Bank(own);
      if (own.found == SumsFound::TooLong) gaveUp_.insert(s);
      if (own.found != SumsFound::None) continue;
      const Banked set = FindBanked(bank_[s].amount, bank_[s].day);
      if (set.found == SumsFound::One) Group(s, false, set.at, set.picked);
      if (set.found == SumsFound::TooLong) gaveUp_.insert(s);
    }
  }

  // The slips of one day whose runs add up only with one slip of the next day: a deposit's last slip
  // now and then goes in the next day. Found where one such slip makes them add up, one way.
  DayBanking WithTheNextDaysSlip(const std::vector<size_t>& slips, long long since) {
    const long long day = bank_[slips.front()].day;
    DayBanking found;
    for (size_t k = slips.back() + 1; k < bank_.size() && bank_[k].day <= day + 1; ++k) {
      if (bank_[k].day != day + 1 || bank_[k].done) continue;
      std::vector<size_t> with = slips;
      with.push_back(k);
      DayBanking banking = SlipRuns(with, since);
      if (banking.found == SumsFound::None) continue;
      if (banking.found != SumsFound::One || found.found != SumsFound::None) return {};
      found = std::move(banking);
    }
    return found;
  }

  // The groups of a day's banking: each slip with a late line clears with it on that line's day, a
  // slip of the next day on its own, the other slips together on their day.
  void Bank(const DayBanking& banking) {
    Reading onTheDay;
    long long day = LLONG_MAX;
    for (const SlipRun& r : banking.runs) day = std::min(day, bank_[r.slip].day);
    for (const SlipRun& r : banking.runs) {
      const bool apart = r.late || bank_[r.slip].day != day;
      Reading own;
      Reading& group = apart ? own : onTheDay;
      group.bank.push_back(r.slip);
      for (size_t k = r.from; k < r.to; ++k) group.book.push_back(banking.window[k]);
      if (r.late) group.book.push_back(*r.late);
      if (apart) Take(std::move(group));
    }
    if (!onTheDay.bank.empty()) Take(std::move(onTheDay));
  }

  // A line left over: a book's or a bank's, its amount as the book adds it.
  struct Left {
    bool book = false;
    size_t at = 0;
    long long amount = 0;
  };

  // The lines left over: of a few, the smallest sets that balance and share no line with another such
  // set are groups, the lines of sets that overlap are left to the accountant, and a line in no such
  // set balances in none. Of many, the stretches between the points in date order where the book
  // and the bank have come to the same sum are settled apart: a stretch of a few as above, in a
  // stretch of many each bank line takes the one set of the stretch's book lines that adds up to it
  // (the rest left, and named as a search that gave up where it did); the lines after the last such
  // point balance in none.
  void SettleLeftovers() {
    std::vector<Left> left;
    for (size_t b = 0; b < book_.size(); ++b)
      if (!book_[b].done) left.push_back({true, b, book_[b].amount});
    for (size_t k = 0; k < bank_.size(); ++k)
      if (!bank_[k].done) left.push_back({false, k, -bank_[k].amount});
    if (left.size() <= kSearchedLines) {
      SmallestSets(left);
      return;
    }
    const auto key = [&](const Left& l) {
      const MatchLine& line = lines_[(l.book ? book_ : bank_)[l.at].line];
      return std::pair(line.day.left(10), line.id);
    };
    std::sort(left.begin(), left.end(), [&](const Left& a, const Left& b) { return key(a) < key(b); });
    long long net = 0;
    size_t from = 0;
    for (size_t k = 0; k < left.size(); ++k) {
      net += left[k].amount;
      if (net != 0) continue;
      const std::vector<Left> stretch(left.begin() + long(from), left.begin() + long(k) + 1);
      if (stretch.size() <= kSearchedLines) SmallestSets(stretch);
      else EachSlipItsSet(stretch);
      from = k + 1;
    }
    for (size_t k = from; k < left.size(); ++k) Unbalanced(left[k]);
  }

  // Of a stretch of many lines left over that balances: each bank line with the one set of the
  // stretch's book lines that adds up to it.
  void EachSlipItsSet(const std::vector<Left>& stretch) {
    for (const Left& slip : stretch) {
      if (slip.book || bank_[slip.at].done) continue;
      std::vector<size_t> at;
      for (const Left& l : stretch)
        if (l.book && !book_[l.at].done) at.push_back(l.at);
      const OnlySumResult found = Search(book_, at, bank_[slip.at].amount);
      if (found.found == SumsFound::One) Group(slip.at, false, at, found.picked);
      if (found.found == SumsFound::TooLong) gaveUp_.insert(slip.at);
    }
  }

  long IdOf(const Left& l) const { return lines_[(l.book ? book_ : bank_)[l.at].line].id; }

  // A line that balances in no group: the manual match refuses it.
  void Unbalanced(const Left& l) {
    (l.book ? book_ : bank_)[l.at].done = true;
    unbalanced_.insert(IdOf(l));
    out_.unbalanced.push_back(IdOf(l));
  }

  static constexpr size_t kSearchedLines = 16;

  void SmallestSets(const std::vector<Left>& left) {
    const size_t n = left.size();
    const unsigned all = 1u << n;
    std::vector<long long> sum(all, 0);
    std::vector<bool> balanced(all, false), holdsBalanced(all, false);
    for (unsigned mask = 1; mask < all; ++mask) {
      const int low = std::countr_zero(mask);
      sum[mask] = sum[mask & (mask - 1)] + left[size_t(low)].amount;
      balanced[mask] = sum[mask] == 0;
      for (size_t k = 0; k < n && !holdsBalanced[mask]; ++k)
        if (mask & (1u << k)) holdsBalanced[mask] = balanced[mask ^ (1u << k)] || holdsBalanced[mask ^ (1u << k)];
    }
    std::vector<unsigned> smallest;
    std::vector<int> setsOf(n, 0);
    for (unsigned mask = 1; mask < all; ++mask) {
      if (!balanced[mask] || holdsBalanced[mask]) continue;
      smallest.push_back(mask);
      for (size_t k = 0; k < n; ++k) setsOf[k] += (mask >> k) & 1;
    }
    if (std::any_of(setsOf.begin(), setsOf.end(), [](int sets) { return sets > 1; }) && TakeAlikeCover(left, smallest, setsOf)) return;
    std::vector<bool> grouped(n, false);
    for (const unsigned mask : smallest) {
      bool alone = true;
      for (size_t k = 0; k < n; ++k)
        if (mask & (1u << k)) alone = alone && setsOf[k] == 1;
      if (!alone) continue;
      Reading group;
      for (size_t k = 0; k < n; ++k)
        if (mask & (1u << k)) {
          (left[k].book ? group.book : group.bank).push_back(left[k].at);
          grouped[k] = true;
        }
      Take(std::move(group));
    }
    // The lines of overlapping sets stay for the accountant: two readings balance.
    for (size_t k = 0; k < n; ++k)
      if (!grouped[k] && setsOf[k] == 0) Unbalanced(left[k]);
  }

  // Where the smallest sets overlap, the ways of banking every line that balances in them, each
  // line in one set: when every way lists the same amounts on every day's statement (lines of one
  // amount changing places), the way with the fewest lines entered after their bank line is taken,
  // and the lines in no set balance in none. Whether it was taken.
  bool TakeAlikeCover(const std::vector<Left>& left, const std::vector<unsigned>& smallest, const std::vector<int>& setsOf) {
    unsigned wanted = 0;
    for (size_t k = 0; k < left.size(); ++k)
      if (setsOf[k] > 0) wanted |= 1u << k;
    std::vector<std::vector<unsigned>> covers;
    std::vector<unsigned> cover;
    long steps = kStepsOfASearch;
    const std::function<bool(unsigned)> extend = [&](unsigned covered) {
      if (--steps < 0 || covers.size() > kCovers) return false;
      if (covered == wanted) {
        covers.push_back(cover);
        return true;
      }
      const unsigned lowest = (wanted & ~covered) & (~(wanted & ~covered) + 1);
      for (const unsigned mask : smallest)
        if ((mask & lowest) && !(mask & covered)) {
          cover.push_back(mask);
          const bool fine = extend(covered | mask);
          cover.pop_back();
          if (!fine) return false;
        }
      return true;
    };
    if (!extend(0) || covers.empty()) return false;
    const auto day = [&](size_t k) { return (left[k].book ? book_ : bank_)[left[k].at].day; };
    const auto listWay = [&](Listed& listed, const std::vector<unsigned>& way, int sign) {
      for (const unsigned mask : way) {
        long long clears = LLONG_MIN;
        for (size_t k = 0; k < left.size(); ++k)
          if (mask & (1u << k)) clears = std::max(clears, day(k));
        for (size_t k = 0; k < left.size(); ++k)
          if (mask & (1u << k)) listed.Add(left[k].book, std::llabs(left[k].amount), day(k), clears, sign);
      }
    };
    for (size_t w = 1; w < covers.size(); ++w) {
      Listed listed;
      listWay(listed, covers[0], 1);
      listWay(listed, covers[w], -1);
      if (!listed.Alike()) return false;
    }
    const auto late = [&](const std::vector<unsigned>& way) {
      int lines = 0;
      for (const unsigned mask : way) {
        long long firstBank = LLONG_MAX;
        for (size_t k = 0; k < left.size(); ++k)
          if ((mask & (1u << k)) && !left[k].book) firstBank = std::min(firstBank, day(k));
        for (size_t k = 0; k < left.size(); ++k)
          if ((mask & (1u << k)) && left[k].book && day(k) > firstBank) ++lines;
      }
      return lines;
    };
    const auto best = std::min_element(covers.begin(), covers.end(), [&](const auto& a, const auto& b) { return late(a) < late(b); });
    for (const unsigned mask : *best) {
      Reading group;
      for (size_t k = 0; k < left.size(); ++k)
        if (mask & (1u << k)) (left[k].book ? group.book : group.bank).push_back(left[k].at);
      Take(std::move(group));
    }
    for (size_t k = 0; k < left.size(); ++k)
      if (setsOf[k] == 0) Unbalanced(left[k]);
    return true;
  }

  static constexpr size_t kCovers = 256;

  // The groups found, less those `uncertain` (another reading moves them to other days): what is
  // not taken is left to the accountant, named by whether two readings balance or a search gave up.
  void Emit(const std::vector<bool>& uncertain) {
    std::unordered_set<long> taken;
    for (size_t g = 0; g < found_.size(); ++g) {
      if (uncertain[g]) continue;
      std::vector<long> group;
      for (const size_t b : found_[g].book) group.push_back(lines_[book_[b].line].id);
      for (const size_t k : found_[g].bank) group.push_back(lines_[bank_[k].line].id);
      taken.insert(group.begin(), group.end());
      std::sort(group.begin(), group.end());
      out_.groups.push_back(std::move(group));
    }
    for (const std::vector<Weighed>* from : {&book_, &bank_})
      for (size_t k = 0; k < from->size(); ++k) {
        const long id = lines_[(*from)[k].line].id;
        if (taken.count(id) || unbalanced_.count(id)) continue;
        out_.unplaced.push_back(id);
        if (from == &bank_ && gaveUp_.count(k)) out_.unsearched.push_back(id);
      }
  }

  const std::vector<MatchLine>& lines_;
  std::vector<Weighed> book_, bank_;
  size_t openBook_ = 0, openBank_ = 0;  // the first line of each not done
  std::vector<Reading> found_;             // the groups of the reading found
  size_t regularGroups_ = 0;               // the first of them, of the office's regular reading
  std::vector<size_t> asideBook_, asideBank_;  // lines the regular stretches left out
  std::vector<Reading> firstReading_;      // the reading before some regular stretches were read again
  std::map<size_t, size_t> asideOfDay_;   // of a regular day read with a book line set aside: a slip of it, and that line
  std::unordered_set<size_t> gaveUp_;      // bank lines whose search gave up
  std::unordered_set<long> unbalanced_;
  long long lateDays_ = kAcceptedLateDays;  // how late a receipt the reading takes
  std::unordered_map<long long, int> bookOfAmount_;  // how many book lines have each amount
  long& steps_;
  LineGroups& out_;
};

}  // namespace

OnlySumResult OnlySum(const std::vector<long long>& amounts, const std::vector<long long>& kinds, long long target, long& steps) {
  if (target == 0) return {};
  thread_local CountedStates counted;
  return SumCount(amounts, kinds, target, steps, counted).Run();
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
  // By direction (money in, money out): the journal's lines and the statement's, by date and ID.
  std::array<std::vector<Weighed>, 2> book, bank;
  for (size_t k = 0; k < oneSided.size(); ++k) {
    const MatchLine& line = oneSided[k];
    const bool debit = side(line) > 0;
    const double amount = debit ? line.debit.real : line.credit.real;
    const bool moneyIn = debit == line.journal;
    (line.journal ? book : bank)[moneyIn].push_back({int(indexOf[k]), std::llround(amount * 10000), DayNumber(line)});
  }
  const auto byDay = [&](const Weighed& a, const Weighed& b) {
    return std::pair(lines[a.line].day.left(10), lines[a.line].id) < std::pair(lines[b.line].day.left(10), lines[b.line].id);
  };
  long steps = kStepsOfAMatch;
  for (int direction = 0; direction < 2; ++direction) {
    std::sort(book[direction].begin(), book[direction].end(), byDay);
    std::sort(bank[direction].begin(), bank[direction].end(), byDay);
    Direction(lines, book[direction], bank[direction], steps, out).Clear();
  }
  std::sort(out.groups.begin(), out.groups.end());
  std::sort(out.unplaced.begin(), out.unplaced.end());
  std::sort(out.unbalanced.begin(), out.unbalanced.end());
  std::sort(out.unsearched.begin(), out.unsearched.end());
  return out;
}

}  // namespace cashier
