// How much of a generated month one 手工 over all its lines leaves to the accountant, and whether
// any day's statement of what it ticks is off the banking: per kind of month (banked_month.h) and
// size, the share of lines left, the wrong days (statement_days.h) and the CPU time of
// cashier::ClearingGroups. It needs no account set, so the same source builds against an older
// engine (compare_anchors.sh) to set the figures side by side.
//
//   clearing_share_report [months of 60 lines] [of 300] [of 2,000]   (40 20 5 unless given)
//
// One row a kind and size, tab-separated: kind, lines a month, months, lines, lines left (per
// cent), wrong days, months with a wrong day, the first such seed, of those the months whose groups
// each hold the amounts of one of the office's (lines of one amount exchanged between groups), CPU
// ms a month (mean, most); then, for months of up to 300 lines, the accountant's loop (AccountantsLoop):
// the rounds a month takes (the median), the months done within 3 rounds and within 10, and the
// months where a deposit marked with its own lines was still not ticked.

#include <time.h>

#include <QDate>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "cashier/banked_month.h"
#include "cashier/clearing_groups.h"
#include "cashier/statement_days.h"

namespace {

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

constexpr int kStuck = -1;   // a deposit marked with its own lines was not ticked
constexpr int kMostRounds = 60;

// What the accountant does with a month 手工 leaves: 手工 over every line, then, while some are left,
// the earliest bank line left marked with the lines the office banked with it, 手工 over those, and
// 手工 again over the rest. The rounds (deposits so marked) until 手工 leaves no line it cannot
// tell, or kStuck.
// A line of the deposit ticked already in another group, in place of one of its amount, is
// replaced by the nearest one of its amount left, as the accountant would mark it.
int AccountantsLoop(const cashier_test::BankedMonth& month, const std::vector<cashier::MatchLine>& marked) {
  std::set<long> left;
  for (const cashier::MatchLine& line : marked) left.insert(line.id);
  const auto manualMatch = [&](const std::set<long>& ids) {
    std::vector<cashier::MatchLine> lines;
    for (const cashier::MatchLine& line : marked)
      if (ids.count(line.id)) lines.push_back(line);
    const cashier::LineGroups groups = cashier::ClearingGroups(lines);
    for (const std::vector<long>& group : groups.groups)
      for (const long id : group) left.erase(id);
    return groups.unplaced;
  };
  const auto lineOf = [&](long id) -> const cashier_test::BankedLine& { return month.lines[size_t(id - 1)]; };
  for (int rounds = 0; rounds <= kMostRounds; ++rounds) {
    const std::vector<long> unplaced = manualMatch(left);
    if (unplaced.empty()) return rounds;
    long earliest = -1;
    for (const long id : unplaced)
      if (!lineOf(id).journal && (earliest < 0 || lineOf(id).date < lineOf(earliest).date)) earliest = id;
    if (earliest < 0) return kStuck;
    std::set<long> deposit;
    for (size_t i = 0; i < month.lines.size(); ++i) {
      const cashier_test::BankedLine& own = month.lines[i];
      if (own.group != lineOf(earliest).group) continue;
      long id = long(i + 1), nearest = -1;
      for (const long other : left) {
        const cashier_test::BankedLine& o = lineOf(other);
        if (o.journal != own.journal || o.cents != own.cents || deposit.count(other)) continue;
        if (nearest < 0 || std::llabs(o.date.daysTo(own.date)) < std::llabs(lineOf(nearest).date.daysTo(own.date))) nearest = other;
      }
      if (!left.count(id)) id = nearest;
      if (id > 0) deposit.insert(id);
    }
    manualMatch(deposit);
    if (left.count(earliest)) return kStuck;
  }
  return kStuck;
}

}  // namespace

int main(int argc, char** argv) {
  const int sizes[] = {60, 300, 2000};
  int months[] = {40, 20, 5};
  for (int k = 1; k < argc && k <= 3; ++k) months[k - 1] = std::atoi(argv[k]);
  std::printf("kind\tsize\tmonths\tlines\tleft%%\twrong days\tmonths wrong\tfirst wrong seed\texchanged\tcpu ms mean\tcpu ms most"
              "\tloop rounds median\tloop within 3\tloop within 10\tloop stuck\n");
  for (const cashier_test::MonthKind kind : cashier_test::kMonthKinds)
    for (int s = 0; s < 3; ++s) {
      long lines = 0, left = 0, wrongDays = 0, wrongMonths = 0, exchanged = 0;
      long firstWrong = -1;
      std::vector<int> rounds;  // of each month: AccountantsLoop
      double cpu = 0, most = 0;
      for (int seed = 1; seed <= months[s]; ++seed) {
        const cashier_test::BankedMonth month = cashier_test::GenerateMonth(unsigned(seed), sizes[s], QDate(2016, 3, 1), kind);
        const std::vector<cashier::MatchLine> marked = cashier_test::MarkedLines(month);
        const double start = CpuMs();
        const cashier::LineGroups groups = cashier::ClearingGroups(marked);
        const double spent = CpuMs() - start;
        cpu += spent;
        most = std::max(most, spent);
        const cashier_test::StatementDays judged = cashier_test::JudgeStatementDays(month, groups.groups);
        lines += judged.lines;
        left += judged.left;
        wrongDays += judged.wrongDays;
        if (judged.wrongDays > 0 && wrongMonths++ == 0) firstWrong = seed;
        exchanged += judged.wrongDays > 0 && judged.amountsOfTheOffice;
        if (sizes[s] <= 300) rounds.push_back(AccountantsLoop(month, marked));
      }
      const auto within = [&](int most) { return std::count_if(rounds.begin(), rounds.end(), [&](int r) { return r != kStuck && r <= most; }); };
      const long stuck = std::count(rounds.begin(), rounds.end(), kStuck);
      // A month stuck counts as the longest.
      for (int& r : rounds) r = r == kStuck ? kMostRounds + 1 : r;
      std::sort(rounds.begin(), rounds.end());
      std::printf("%s\t%d\t%d\t%ld\t%.1f\t%ld\t%ld\t%ld\t%ld\t%.1f\t%.1f", cashier_test::KindName(kind), sizes[s], months[s], lines,
                  lines ? 100.0 * double(left) / double(lines) : 0.0, wrongDays, wrongMonths, firstWrong, exchanged, months[s] ? cpu / months[s] : 0.0, most);
      if (rounds.empty()) std::printf("\t-\t-\t-\t-\n");
      else std::printf("\t%d\t%ld\t%ld\t%ld\n", rounds[rounds.size() / 2], long(within(3)), long(within(10)), stuck);
      std::fflush(stdout);
    }
  return 0;
}
