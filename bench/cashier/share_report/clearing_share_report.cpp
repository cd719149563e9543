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
// ms a month (mean, most).

#include <time.h>

#include <QDate>
#include <cstdio>
#include <cstdlib>

#include "cashier/banked_month.h"
#include "cashier/clearing_groups.h"
#include "cashier/statement_days.h"

namespace {

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int sizes[] = {60, 300, 2000};
  int months[] = {40, 20, 5};
  for (int k = 1; k < argc && k <= 3; ++k) months[k - 1] = std::atoi(argv[k]);
  std::printf("kind\tsize\tmonths\tlines\tleft%%\twrong days\tmonths wrong\tfirst wrong seed\texchanged\tcpu ms mean\tcpu ms most\n");
  for (const cashier_test::MonthKind kind : cashier_test::kMonthKinds)
    for (int s = 0; s < 3; ++s) {
      long lines = 0, left = 0, wrongDays = 0, wrongMonths = 0, exchanged = 0;
      long firstWrong = -1;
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
      }
      std::printf("%s\t%d\t%d\t%ld\t%.1f\t%ld\t%ld\t%ld\t%ld\t%.1f\t%.1f\n", cashier_test::KindName(kind), sizes[s], months[s], lines,
                  lines ? 100.0 * double(left) / double(lines) : 0.0, wrongDays, wrongMonths, firstWrong, exchanged, months[s] ? cpu / months[s] : 0.0, most);
      std::fflush(stdout);
    }
  return 0;
}
