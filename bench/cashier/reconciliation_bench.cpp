// The automatic bank reconciliation of n bank-journal lines against n statement lines of one
// account over a year (n = 2,000, 8,000 and 20,000, to show how the match grows): the match of
// cashier::AutoMatch, beside a hand-written pairing of the same rules straight on the SQLite C API
// (the lines read once, paired through hash tables by amount, one prepared UPDATE per ticked line
// in one transaction) in the same run; and the reconciliation window opening on 20,000 × 20,000.

#include "platform/data/recordset.h"
#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <unordered_map>

#include "cashier/bank_matcher.h"
#include "cashier/periods.h"
#include "cashier/reconciliation_window.h"
#include "frame/mdi_frame.h"
#include "platform/ui/spread_grid.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/jet_translator.h"

namespace {

constexpr int kLines = 20000;  // each book, for the window

const cashier::ReconciliationScope kScope{QStringLiteral("1002"), QStringLiteral("2016-01-01"), QStringLiteral("2016-12-31"),
                                          QStringLiteral("FALSE")};

// An account set with n journal lines and n statement lines: n - n/20 pairs (every 25th amount
// repeats, so those lines have two counterparts), n/20 lines of each book without one, and as many
// lines of another account with the same amounts.
class Reconciliation {
 public:
  static Reconciliation& Get(int lines = kLines) {
    static std::map<int, std::unique_ptr<Reconciliation>> sets;
    std::unique_ptr<Reconciliation>& set = sets[lines];
    if (!set) set.reset(new Reconciliation(lines));
    return *set;
  }
  data::Connection& Db() { return *connection_; }
  QString ConStr() const { return conStr_; }
  // Every tick taken off, and the change copied into the file, so that a match starts from a
  // file without pending changes of the bench's own.
  void ClearTicks() {
    sqlite3_exec(connection_->handle(), "UPDATE 出纳凭证 SET 勾对=NULL", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(connection_->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }

 private:
  explicit Reconciliation(int lines) {
    const QString path = dir_.filePath(QStringLiteral("bench.P16"));
    frame::CreateFirstAccountSet(path, QDate(2016, 1, 5));
    conStr_ = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    connection_ = data::OpenConnection(conStr_);
    sqlite3* db = connection_->handle();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,结算方式,结算号,借方金额,贷方金额,制单人)"
                       " VALUES (?1,?2,?3,?4,'货款','转账支票',?5,?6,?7,'张会计')",
                       -1, &insert, nullptr);
    const auto add = [&](const char* book, const char* account, int day, double debit, double credit, int number) {
      const QDate date = QDate(2016, 1, 1).addDays(day % 366);
      sqlite3_bind_text(insert, 1, book, -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, account, -1, SQLITE_STATIC);
      sqlite3_bind_double(insert, 3, cashier::PeriodOfDate(date));
      const QByteArray text = date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
      sqlite3_bind_text(insert, 4, text.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 5, number);
      debit > 0 ? sqlite3_bind_double(insert, 6, debit) : sqlite3_bind_null(insert, 6);
      credit > 0 ? sqlite3_bind_double(insert, 7, credit) : sqlite3_bind_null(insert, 7);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    };
    for (int i = 0; i < lines; ++i) {
      // Every 25th line takes the amount of the line two before it (the same direction).
      const int k = i % 25 == 0 && i >= 2 ? i - 2 : i;
      const double amount = 100 + k + (k % 100) / 100.0;
      const bool received = i % 2 == 0;
      add("银行日记账", "1002", i / 55, received ? amount : 0, received ? 0 : amount, i);
      if (i < lines - lines / 20) {
        add("银行对账单", "1002", i / 55 + i % 2, received ? 0 : amount, received ? amount : 0, i);
      } else {
        add("银行对账单", "1002", i / 55, 50000 + i, 0, i);
      }
      add("银行对账单", "1003", i / 55, received ? 0 : amount, received ? amount : 0, i);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }

  QTemporaryDir dir_;
  QString conStr_;
  std::shared_ptr<data::Connection> connection_;
};

void BM_AutomaticMatchThroughTheDataLayer(benchmark::State& state) {
  Reconciliation& set = Reconciliation::Get(int(state.range(0)));
  size_t ticked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set.ClearTicks();
    state.ResumeTiming();
    ticked = cashier::AutoMatch(set.Db(), kScope).size();
  }
  state.counters["ticked"] = double(ticked);
  // The lines it names are ticked in the books.
  const long marked = set.Db().Execute(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 勾对='√'"))->Fields().Item(0).Value().toLong();
  bench_support::Check(state, ticked > 0 && marked == long(ticked), QStringLiteral("%1 lines ticked, %2 marked").arg(ticked).arg(marked));
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_AutomaticMatchThroughTheDataLayer)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(2000)->Arg(8000)->Arg(20000);

// The anchor: the rules written out by hand on the C API. A line of either book within the scope
// takes part; its counterparts are the lines of the other book whose credit is its non-zero debit
// or whose non-zero debit is its credit (one line counted once); a line with exactly one is ticked
// when every switch of 对账设置 that is on finds the two lines' values present and equal.
struct AnchorLine {
  sqlite3_int64 id;
  bool journal;
  bool hasDebit, hasCredit;
  double debit, credit;
  std::string values[4];
  bool present[4];
};

size_t AnchorMatch(sqlite3* db) {
  bool on[4] = {true, true, true, true};
  sqlite3_stmt* settings = nullptr;
  sqlite3_prepare_v2(db, "SELECT 日期相同,摘要相同,结算方式相同,结算号相同 FROM 对账设置 LIMIT 1", -1, &settings, nullptr);
  if (sqlite3_step(settings) == SQLITE_ROW)
    for (int s = 0; s < 4; ++s) on[s] = sqlite3_column_int(settings, s) != 0;
  sqlite3_finalize(settings);

  std::vector<AnchorLine> lines;
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT ID,所属窗体='银行日记账',借方金额,贷方金额,日期,摘要,结算方式,结算号 FROM 出纳凭证 "
                     "WHERE 所属窗体 IN ('银行日记账','银行对账单') AND 账户代码='1002' "
                     "AND 日期 BETWEEN '2016-01-01' AND '2016-12-31' AND 勾对 IS NULL",
                     -1, &select, nullptr);
  while (sqlite3_step(select) == SQLITE_ROW) {
    AnchorLine line{};
    line.id = sqlite3_column_int64(select, 0);
    line.journal = sqlite3_column_int(select, 1) != 0;
    line.hasDebit = sqlite3_column_type(select, 2) != SQLITE_NULL;
    line.hasCredit = sqlite3_column_type(select, 3) != SQLITE_NULL;
    line.debit = sqlite3_column_double(select, 2);
    line.credit = sqlite3_column_double(select, 3);
    for (int s = 0; s < 4; ++s) {
      line.present[s] = sqlite3_column_type(select, 4 + s) != SQLITE_NULL;
      if (on[s] && line.present[s]) line.values[s] = reinterpret_cast<const char*>(sqlite3_column_text(select, 4 + s));
    }
    lines.push_back(std::move(line));
  }
  sqlite3_finalize(select);

  struct PairHash {
    size_t operator()(const std::pair<double, double>& p) const { return std::hash<double>()(p.first) * 31 + std::hash<double>()(p.second); }
  };
  struct Book {
    std::unordered_map<double, std::vector<size_t>> byDebit, byCredit;
    std::unordered_map<std::pair<double, double>, int, PairHash> byBoth;
  } books[2];
  for (size_t i = 0; i < lines.size(); ++i) {
    const AnchorLine& line = lines[i];
    Book& book = books[line.journal];
    if (line.hasDebit && line.debit != 0) book.byDebit[line.debit].push_back(i);
    if (line.hasCredit) book.byCredit[line.credit].push_back(i);
    if (line.hasDebit && line.debit != 0 && line.hasCredit) ++book.byBoth[{line.debit, line.credit}];
  }
  std::vector<sqlite3_int64> ids;
  for (const AnchorLine& line : lines) {
    if (!((line.hasDebit && line.debit != 0) || (line.hasCredit && line.credit != 0))) continue;
    const Book& other = books[!line.journal];
    static const std::vector<size_t> none;
    const auto find = [&](const std::unordered_map<double, std::vector<size_t>>& map, double amount) -> const std::vector<size_t>& {
      const auto it = map.find(amount);
      return it == map.end() ? none : it->second;
    };
    const std::vector<size_t>& a = line.hasDebit && line.debit != 0 ? find(other.byCredit, line.debit) : none;
    const std::vector<size_t>& b = line.hasCredit ? find(other.byDebit, line.credit) : none;
    size_t both = 0;
    if (line.hasDebit && line.debit != 0 && line.hasCredit) {
      const auto it = other.byBoth.find({line.credit, line.debit});
      if (it != other.byBoth.end()) both = size_t(it->second);
    }
    if (a.size() + b.size() - both != 1) continue;
    const AnchorLine& pair = lines[a.size() == 1 ? a.front() : b.front()];
    bool passes = true;
    for (int s = 0; s < 4; ++s)
      if (on[s] && !(line.present[s] && pair.present[s] && line.values[s] == pair.values[s])) passes = false;
    if (passes) ids.push_back(line.id);
  }

  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE 出纳凭证 SET 勾对='√' WHERE ID=?1", -1, &update, nullptr);
  for (const sqlite3_int64 id : ids) {
    sqlite3_bind_int64(update, 1, id);
    sqlite3_step(update);
    sqlite3_reset(update);
  }
  sqlite3_finalize(update);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return ids.size();
}

void BM_AutomaticMatchHandWrittenOnTheSqliteCApi(benchmark::State& state) {
  Reconciliation& set = Reconciliation::Get(int(state.range(0)));
  size_t ticked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set.ClearTicks();
    state.ResumeTiming();
    ticked = AnchorMatch(set.Db().handle());
  }
  state.counters["ticked"] = double(ticked);
  const long marked = set.Db().Execute(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 勾对='√'"))->Fields().Item(0).Value().toLong();
  bench_support::Check(state, ticked > 0 && marked == long(ticked), QStringLiteral("%1 ticked, %2 marked").arg(ticked).arg(marked));
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_AutomaticMatchHandWrittenOnTheSqliteCApi)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(2000)->Arg(8000)->Arg(20000);

// Opening the window on the same lines, none ticked: both grids filled from their statements.
void BM_ReconciliationWindowLoad(benchmark::State& state) {
  Reconciliation& set = Reconciliation::Get();
  set.ClearTicks();
  frame::MDIFrm::Instance().ConStr = set.ConStr();
  cashier::ReconciliationMembers() = {kScope.MyAcc, {}, kScope.BeginDate, kScope.EndDate, kScope.c1};
  int rows = 0;
  for (auto _ : state) {
    cashier::Frm出纳管理_银行对账 window;
    window.Form_Load();
    rows = window.fpSpread1->MaxRows() + window.fpSpread2->MaxRows();
  }
  state.counters["rows"] = rows;
  // Both books' lines of the scope, none ticked.
  const long lines = set.Db().Execute(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 所属窗体 IN ('银行日记账','银行对账单') AND 账户代码='1002' "
                                                     "AND 日期 BETWEEN #2016-01-01# AND #2016-12-31#"))->Fields().Item(0).Value().toLong();
  bench_support::Check(state, rows > 0 && rows == lines, QStringLiteral("the window shows %1 lines of %2").arg(rows).arg(lines));
}
BENCHMARK(BM_ReconciliationWindowLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
