#include "cashier/statement_days.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

namespace cashier_test {

namespace {

// The four lists of a statement: money in and out, on the journal's side and the bank's.
int Section(const BankedLine& line) {
  const bool in = line.journal == line.debit;  // a journal debit, a statement credit
  return (in ? 0 : 2) + (line.journal ? 1 : 0);
}

const char* const kSections[] = {"银行已收企业未收", "企业已收银行未收", "银行已付企业未付", "企业已付银行未付"};

// The amounts outstanding on `day` in each section, each list ascending; `clears[i]` is the day
// line i clears on, and lines with `skip[i]` are set aside.
std::vector<std::vector<qint64>> Outstanding(const BankedMonth& month, const std::vector<QDate>& clears, const std::vector<bool>& skip, const QDate& day) {
  std::vector<std::vector<qint64>> out(4);
  for (size_t i = 0; i < month.lines.size(); ++i) {
    const BankedLine& line = month.lines[i];
    if (skip[i] || line.date > day || clears[i] <= day) continue;
    out[size_t(Section(line))].push_back(line.cents);
  }
  for (std::vector<qint64>& amounts : out) std::sort(amounts.begin(), amounts.end());
  return out;
}

// What a group holds, line by line: book, side and amount.
using Holding = std::multiset<std::tuple<bool, bool, qint64>>;

bool AmountsOfTheOffice(const BankedMonth& month, const std::vector<std::vector<long>>& groups) {
  std::map<int, Holding> office;
  for (const BankedLine& line : month.lines) office[line.group].insert({line.journal, line.debit, line.cents});
  std::multiset<Holding> left;
  for (const auto& [group, holding] : office) left.insert(holding);
  for (const std::vector<long>& group : groups) {
    Holding holding;
    for (const long id : group) {
      const BankedLine& line = month.lines[size_t(id - 1)];
      holding.insert({line.journal, line.debit, line.cents});
    }
    const auto found = left.find(holding);
    if (found == left.end()) return false;
    left.erase(found);
  }
  return true;
}

// The group each line is banked in: the office's, but where the grouping banks a book line in place
// with the bank lines of another of the office's groups, and the lines of the same book, side and
// amount can change places so that each lands in place too, they do. Readings that differ only so
// are one reading for the statements, and the accountant takes the one in which no line comes late
// or waits past a deposit. A line the grouping ticks keeps its group; one it leaves may go anywhere.
class BankedIn {
 public:
  BankedIn(const BankedMonth& month, const std::vector<std::vector<long>>& groups) : month_(month), banked_(month.lines.size()), with_(month.lines.size(), -1), withAny_(month.lines.size()) {
    const size_t n = month.lines.size();
    for (size_t i = 0; i < n; ++i) banked_[i] = month.lines[i].group;
    for (const BankedLine& line : month.lines) {
      if (line.journal) continue;
      QDate& first = firstBank_[line.group];
      first = first.isValid() ? std::min(first, line.date) : line.date;
      if (!line.BanksOwn()) bankDays_[In(line) ? 1 : 0].push_back(line.date);
    }
    for (std::vector<QDate>& days : bankDays_) std::sort(days.begin(), days.end());
    for (const std::vector<long>& group : groups) {
      std::set<int> from;
      for (const long id : group)
        if (!month.lines[size_t(id - 1)].journal) from.insert(month.lines[size_t(id - 1)].group);
      for (const long id : group) {
        with_[size_t(id - 1)] = from.size() == 1 ? *from.begin() : kElsewhere;
        withAny_[size_t(id - 1)] = from;
      }
    }
  }

  std::vector<int> Groups() {
    for (bool changed = true; changed;) {
      changed = ChangePlacesAround();
      for (size_t x = 0; x < banked_.size(); ++x) {
        if (!month_.lines[x].journal || with_[x] < 0 || with_[x] == banked_[x] || !InPlaceIn(x, with_[x])) continue;
        // A line of x's amount leaves x's group as the grouping reads it for x's old one.
        for (size_t y = 0; y < banked_.size() && !changed; ++y) {
          if (y == x || banked_[y] != with_[x] || with_[y] == with_[x] || !Alike(x, y)) continue;
          if (withAny_[y].count(banked_[x]) ? InPlaceIn(y, banked_[x]) : with_[y] == kLeft && Place(y, banked_[x], 3)) {
            if (with_[y] != kLeft) banked_[y] = banked_[x];
            banked_[x] = with_[x];
            changed = true;
          }
        }
      }
    }
    return banked_;
  }

 private:
  static constexpr int kLeft = -1, kElsewhere = -2;

  // Lines of one amount that the grouping banks each in place with the slips of another of the
  // office's groups, and that only change places among those groups (three or more round, where no
  // two can swap): they do. Whether any did.
  bool ChangePlacesAround() {
    std::map<std::tuple<bool, bool, qint64>, std::vector<size_t>> moved;  // by book, side and amount
    for (size_t x = 0; x < banked_.size(); ++x) {
      const BankedLine& line = month_.lines[x];
      if (line.journal && with_[x] >= 0 && with_[x] != banked_[x]) moved[{line.journal, line.debit, line.cents}].push_back(x);
    }
    bool changed = false;
    for (const auto& [amount, lines] : moved) {
      std::multiset<int> from, to;
      bool inPlace = true;
      for (const size_t x : lines) {
        from.insert(banked_[x]);
        to.insert(with_[x]);
        inPlace = inPlace && InPlaceIn(x, with_[x]);
      }
      if (!inPlace || from != to) continue;
      for (const size_t x : lines) banked_[x] = with_[x];
      changed = true;
    }
    return changed;
  }

  static bool In(const BankedLine& line) { return line.journal == line.debit; }

  bool Alike(size_t x, size_t y) const {
    const BankedLine &a = month_.lines[x], &b = month_.lines[y];
    return a.journal == b.journal && a.debit == b.debit && a.cents == b.cents;
  }

  // Entered no later than the group's first bank line, and no other bank line of its direction
  // came after its day and before that: a deposit or payment, not the bank's own interest or charge,
  // which no line waits for.
  bool InPlaceIn(size_t x, int group) const {
    const BankedLine& line = month_.lines[x];
    const auto first = firstBank_.find(group);
    if (first == firstBank_.end() || line.date > first->second) return false;
    const std::vector<QDate>& days = bankDays_[In(line) ? 1 : 0];
    const auto next = std::upper_bound(days.begin(), days.end(), line.date);
    return next == days.end() || *next >= first->second;
  }

  // Puts line y, which the grouping leaves, in place in `group`, or in place in the group of another
  // line left that goes on so, within `depth` steps.
  bool Place(size_t y, int group, int depth) {
    if (InPlaceIn(y, group)) {
      banked_[y] = group;
      return true;
    }
    for (size_t z = 0; depth > 0 && z < banked_.size(); ++z) {
      const int there = banked_[z];
      if (z == y || with_[z] != kLeft || there == group || there == banked_[y] || !Alike(y, z) || !InPlaceIn(y, there)) continue;
      if (Place(z, group, depth - 1)) {
        banked_[y] = there;
        return true;
      }
    }
    return false;
  }

  const BankedMonth& month_;
  std::vector<int> banked_;
  std::vector<int> with_;  // of each line: the office's group whose bank lines the grouping banks it with
  // Of each line: every office's group with bank lines in its group of the grouping. A line banked
  // with the slips of several (two slips of one day read as one group, say) may change places with
  // one of its amount in any of them: the statements then judge the groups as they clear.
  std::vector<std::set<int>> withAny_;
  std::map<int, QDate> firstBank_;
  std::array<std::vector<QDate>, 2> bankDays_;  // of each direction, ascending; not the bank's own lines
};

QString AmountsText(const std::vector<qint64>& amounts) {
  QStringList out;
  for (const qint64 cents : amounts) out << CentsText(cents);
  return out.isEmpty() ? QStringLiteral("nothing") : out.join(QStringLiteral(" + "));
}

}  // namespace

std::vector<cashier::MatchLine> MarkedLines(const BankedMonth& month) {
  std::vector<cashier::MatchLine> marked;
  for (size_t i = 0; i < month.lines.size(); ++i) {
    const BankedLine& line = month.lines[i];
    cashier::MatchLine m;
    m.id = long(i + 1);
    m.journal = line.journal;
    m.day = line.date.toString(Qt::ISODate).toUtf8();
    cashier::LineValue& side = line.debit ? m.debit : m.credit;
    side.type = SQLITE_FLOAT;
    side.number = (long double)line.cents / 100;
    side.real = double(line.cents) / 100;
    marked.push_back(std::move(m));
  }
  return marked;
}

StatementDays JudgeStatementDays(const BankedMonth& month, const std::vector<std::vector<long>>& groups) {
  const size_t n = month.lines.size();
  std::vector<QDate> banked(n), ticked(n);
  std::vector<bool> left(n, true);
  const std::vector<int> bankedIn = BankedIn(month, groups).Groups();
  std::map<int, QDate> clearsOn;  // of each group as banked: its latest date
  for (size_t i = 0; i < n; ++i) clearsOn[bankedIn[i]] = std::max(clearsOn[bankedIn[i]], month.lines[i].date);
  for (size_t i = 0; i < n; ++i) banked[i] = clearsOn[bankedIn[i]];
  for (const std::vector<long>& group : groups) {
    QDate latest;
    for (const long id : group) latest = std::max(latest, month.lines[size_t(id - 1)].date);
    for (const long id : group) {
      ticked[size_t(id - 1)] = latest;
      left[size_t(id - 1)] = false;
    }
  }
  StatementDays judged;
  judged.amountsOfTheOffice = AmountsOfTheOffice(month, groups);
  judged.lines = long(n);
  judged.left = long(std::count(left.begin(), left.end(), true));
  QDate first = month.lines.empty() ? QDate() : month.lines.front().date, last;
  for (const BankedLine& line : month.lines) {
    first = std::min(first, line.date);
    last = std::max(last, line.date);
  }
  if (!first.isValid()) return judged;
  first = QDate(first.year(), first.month(), 1);
  last = std::max(last, first.addMonths(1).addDays(4));
  const std::vector<bool> none(n, false);
  for (QDate day = first; day <= last; day = day.addDays(1)) {
    ++judged.days;
    // The ticked lines listed are no more of an amount than the office's banking leaves outstanding,
    // and with the lines left (listed too) no fewer: which of two lines of one amount is left, the
    // statement does not show.
    const auto want = Outstanding(month, banked, none, day), got = Outstanding(month, ticked, left, day);
    std::vector<bool> others(n);
    for (size_t i = 0; i < n; ++i) others[i] = !left[i];
    const auto leftOut = Outstanding(month, std::vector<QDate>(n, last.addDays(1)), others, day);
    bool fine = true;
    for (size_t s = 0; s < 4 && fine; ++s) {
      std::map<qint64, int> count;  // office's less the ticked, per amount
      for (const qint64 cents : want[s]) ++count[cents];
      for (const qint64 cents : got[s]) --count[cents];
      std::map<qint64, int> slack;
      for (const qint64 cents : leftOut[s]) ++slack[cents];
      for (const auto& [cents, off] : count) fine = fine && off >= 0 && off <= slack[cents];
    }
    if (fine) continue;
    if (++judged.wrongDays > 1) continue;
    for (size_t s = 0; s < 4; ++s)
      if (want[s] != got[s])
        judged.firstWrong += QStringLiteral("%1 %2 lists %3 instead of %4\n")
                                 .arg(day.toString(Qt::ISODate), QString::fromUtf8(kSections[s]), AmountsText(got[s]), AmountsText(want[s]));
  }
  return judged;
}

}  // namespace cashier_test
