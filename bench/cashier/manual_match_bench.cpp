// One 手工 over a month end marked all at once (cashier::SetTicks): receipts of amounts of their own
// banked in deposits of 2 to 20 receipts, the earliest first, and cheques the bank pays a few days
// later, each deposit and pair cleared on its own day. Sizes of 240, 1,200 and 6,000 marked lines
// show how the pairing grows; every run starts with no line ticked. Then 手工 over 2,000 marked lines of a
// month as offices bank it (cashier/banked_month.h: receipts to the fen and in round yuan, fees that
// repeat within the week, deposits of 2 to 30, receipts entered up to a week late, one amount credited
// in two weeks, a receipt of the sum of two deposits, a second till, charges and cheques), each
// reading weighed against the others before it is ticked, and the grouping alone over twenty such
// months of each size, with how many lines it leaves unticked in months of one till and of two.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "cashier/bank_matcher.h"
#include "cashier/banked_month.h"
#include "cashier/clearing_groups.h"
#include "cashier/periods.h"
#include "cashier/statement_days.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"

namespace {

// A month end of `lines` lines of account 1002: five sixths receipts and their deposits, the rest
// cheques and the bank's payments of them.
class MonthEnd {
 public:
  static MonthEnd& Get(int lines) {
    static std::map<int, std::unique_ptr<MonthEnd>> sets;
    std::unique_ptr<MonthEnd>& set = sets[lines];
    if (!set) set.reset(new MonthEnd(lines));
    return *set;
  }
  data::Connection& Db() { return *connection_; }
  const std::vector<long>& Ids() const { return ids_; }
  int Deposits() const { return deposits_; }
  void ClearTicks() {
    sqlite3_exec(connection_->handle(), "UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(connection_->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }

 private:
  explicit MonthEnd(int lines) {
    const QString path = dir_.filePath(QStringLiteral("bench.P16"));
    frame::CreateFirstAccountSet(path, QDate(2016, 1, 5));
    connection_ = data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    sqlite3* db = connection_->handle();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,借方金额,贷方金额,制单人,过账)"
                       " VALUES (?1,'1002',?2,?3,'货款',?4,?5,'张会计','√')",
                       -1, &insert, nullptr);
    const auto add = [&](const char* book, int day, long long debitCents, long long creditCents) {
      const QDate date = QDate(2016, 1, 1).addDays(day);
      sqlite3_bind_text(insert, 1, book, -1, SQLITE_STATIC);
      sqlite3_bind_double(insert, 2, cashier::PeriodOfDate(date));
      const QByteArray text = date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
      sqlite3_bind_text(insert, 3, text.constData(), -1, SQLITE_TRANSIENT);
      debitCents > 0 ? sqlite3_bind_double(insert, 4, double(debitCents) / 100) : sqlite3_bind_null(insert, 4);
      creditCents > 0 ? sqlite3_bind_double(insert, 5, double(creditCents) / 100) : sqlite3_bind_null(insert, 5);
      sqlite3_step(insert);
      sqlite3_reset(insert);
      ids_.push_back(long(sqlite3_last_insert_rowid(db)));
    };
    const int receiptLines = lines * 5 / 6, chequeLines = lines - receiptLines;
    int made = 0, receipt = 0, size = 2, depositDay = 0;
    while (made + size + 1 <= receiptLines) {
      long long total = 0;
      for (int k = 0; k < size; ++k, ++receipt) {
        const long long cents = 10001 + (receipt * 37) % 9998;  // 100.01 to 199.98, each once below 9,998 receipts
        total += cents;
        add("银行日记账", receipt / 4, cents, 0);
      }
      depositDay = std::max(depositDay, (receipt - 1) / 4 + 1 + deposits_ % 3);  // on or after its last receipt
      add("银行对账单", depositDay, 0, total);
      ++deposits_;
      made += size + 1;
      size = size == 20 ? 2 : size + 1;
    }
    for (int k = 0; k < chequeLines / 2; ++k) {
      const long long cents = 100001 + k * 13;
      add("银行日记账", k / 3, 0, cents);
      add("银行对账单", k / 3 + 2 + k % 5, cents, 0);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }

  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> connection_;
  std::vector<long> ids_;
  int deposits_ = 0;
};

// How many lines of the account set are not ticked.
double Unticked(data::Connection& db) {
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db.handle(), "SELECT COUNT(*) FROM 出纳凭证 WHERE 勾对 IS NULL", -1, &count, nullptr);
  const double unticked = sqlite3_step(count) == SQLITE_ROW ? double(sqlite3_column_int64(count, 0)) : -1;
  sqlite3_finalize(count);
  return unticked;
}

void BM_ManualMatchOfAMonthEnd(benchmark::State& state) {
  MonthEnd& set = MonthEnd::Get(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    set.ClearTicks();
    state.ResumeTiming();
    const QString refusal = cashier::SetTicks(set.Db(), set.Ids(), true);
    if (!refusal.isEmpty()) bench_support::Fail(state, refusal.toStdString().c_str());
  }
  state.counters["lines"] = double(set.Ids().size());
  state.counters["unticked"] = Unticked(set.Db());
  state.counters["deposits"] = double(set.Deposits());
  state.SetItemsProcessed(state.iterations() * int64_t(set.Ids().size()));
  const double unticked = Unticked(set.Db());
  bench_support::Check(state, unticked >= 0 && unticked < double(set.Ids().size()), QStringLiteral("%1 of %2 lines left unticked").arg(unticked).arg(set.Ids().size()));
}
BENCHMARK(BM_ManualMatchOfAMonthEnd)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(240)->Arg(1200)->Arg(6000);

}  // namespace

namespace {

// The month of seed `seed` and about 2,000 lines in an account set of its own.
class BankedMonthSet {
 public:
  explicit BankedMonthSet(unsigned seed) {
    const QString path = dir_.filePath(QStringLiteral("bench.P16"));
    frame::CreateFirstAccountSet(path, QDate(2016, 1, 5));
    connection_ = data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    ids_ = cashier_test::WriteMonth(connection_->handle(), "1002", cashier_test::GenerateMonth(seed, 2000, QDate(2016, 3, 1)));
  }
  data::Connection& Db() { return *connection_; }
  const std::vector<long>& Ids() const { return ids_; }
  void ClearTicks() { sqlite3_exec(connection_->handle(), "UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL", nullptr, nullptr, nullptr); }

 private:
  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> connection_;
  std::vector<long> ids_;
};

void BM_ManualMatchOfABankedMonth(benchmark::State& state) {
  static std::map<unsigned, std::unique_ptr<BankedMonthSet>> sets;
  std::unique_ptr<BankedMonthSet>& set = sets[unsigned(state.range(0))];
  if (!set) set.reset(new BankedMonthSet(unsigned(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    set->ClearTicks();
    state.ResumeTiming();
    QString notice;
    const QString refusal = cashier::SetTicks(set->Db(), set->Ids(), true, &notice);
    if (!refusal.isEmpty()) bench_support::Fail(state, refusal.toStdString().c_str());
  }
  state.counters["lines"] = double(set->Ids().size());
  state.counters["unticked"] = double(Unticked(set->Db()));
  const double unticked = Unticked(set->Db());
  bench_support::Check(state, unticked >= 0 && unticked < double(set->Ids().size()), QStringLiteral("%1 of %2 lines left unticked").arg(unticked).arg(set->Ids().size()));
}
// Seeds 1 to 4 are months of one till, 5 and 9 of two.
BENCHMARK(BM_ManualMatchOfABankedMonth)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(9);

}  // namespace

namespace {

void BM_ClearingGroupsOfTwentyBankedMonths(benchmark::State& state) {
  std::vector<std::pair<bool, std::vector<cashier::MatchLine>>> months;  // two tills?, the lines
  for (unsigned seed = 1; seed <= 20; ++seed) {
    const cashier_test::BankedMonth month = cashier_test::GenerateMonth(seed, int(state.range(0)), QDate(2016, 3, 1));
    months.emplace_back(month.twoTills, cashier_test::MarkedLines(month));
  }
  double lines[2] = {0, 0}, left[2] = {0, 0};
  for (auto _ : state) {
    lines[0] = lines[1] = left[0] = left[1] = 0;
    for (const auto& [twoTills, month] : months) {
      const cashier::LineGroups groups = cashier::ClearingGroups(month);
      size_t ticked = 0;
      for (const std::vector<long>& group : groups.groups) ticked += group.size();
      lines[twoTills] += double(month.size());
      left[twoTills] += double(month.size() - ticked);
    }
  }
  state.counters["lines"] = lines[0] + lines[1];
  state.counters["unticked"] = left[0] + left[1];
  state.counters["unticked_of_one_till"] = left[0];
  state.counters["lines_of_one_till"] = lines[0];
  state.counters["unticked_of_two_tills"] = left[1];
  state.counters["lines_of_two_tills"] = lines[1];
  bench_support::Check(state, lines[0] + lines[1] > 0 && left[0] + left[1] < lines[0] + lines[1], QStringLiteral("no line was grouped"));
}
BENCHMARK(BM_ClearingGroupsOfTwentyBankedMonths)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(60)->Arg(300)->Arg(800)->Arg(2000);

}  // namespace

namespace {

// The grouping alone over a month of fixed fees: 1,950 receipts of 100.00 banked every 2 or 3 days,
// six of them entered days after their deposit (banked_month.h, MonthKind::FixedFees).
void BM_ClearingGroupsOfAFixedFeeMonth(benchmark::State& state) {
  const cashier_test::BankedMonth month = cashier_test::GenerateMonth(unsigned(state.range(0)), 2000, QDate(2016, 3, 1), cashier_test::MonthKind::FixedFees);
  const std::vector<cashier::MatchLine> lines = cashier_test::MarkedLines(month);
  std::map<int, QDate> deposited;
  for (const cashier_test::BankedLine& line : month.lines)
    if (!line.journal) deposited[line.group] = line.date;
  long long receipts = 0, late = 0;
  for (const cashier_test::BankedLine& line : month.lines)
    if (line.journal) {
      ++receipts;
      late += line.date > deposited[line.group];
    }
  cashier::LineGroups groups;
  for (auto _ : state) groups = cashier::ClearingGroups(lines);
  size_t ticked = 0;
  for (const std::vector<long>& group : groups.groups) ticked += group.size();
  state.counters["lines"] = double(lines.size());
  state.counters["ticked"] = double(ticked);
  state.counters["left"] = double(groups.unplaced.size());
  bench_support::CheckEqual(state, receipts, 1950, QStringLiteral("receipts of the month"));
  bench_support::CheckEqual(state, late, 6, QStringLiteral("receipts entered after their deposit"));
  bench_support::CheckEqual(state, (long long)(ticked + groups.unplaced.size() + groups.unbalanced.size()), (long long)lines.size(),
                            QStringLiteral("lines grouped or left"));
}
BENCHMARK(BM_ClearingGroupsOfAFixedFeeMonth)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1)->Arg(2);

}  // namespace
