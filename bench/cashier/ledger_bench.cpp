// The ledger window's heaviest reports on an account with 100,000 bank-journal lines in one year
// (a fifth of them also on the statement, the rest outstanding): the bank journal with its
// running balance and day, period and year totals, as rows and as the window's first paint, and
// the balance reconciliation statement with every outstanding item listed, and the daily and
// monthly reports that add the lines up; each beside the SQLite C API reading the same rows in the
// same run.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "cashier/ledger_queries.h"
#include "cashier/ledger_window.h"
#include "cashier/periods.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/jet_types.h"
#include "platform/ui/spread_grid.h"

namespace {

constexpr int kLines = 100000;

const cashier::ReportFilter kJournal{QStringLiteral("1002"), QString(), QStringLiteral("2016-01-01"), QStringLiteral("2016-12-31"),
                                     QStringLiteral("TRUE"), QStringLiteral("TRUE"), QStringLiteral("TRUE"), QStringLiteral("TRUE")};
const cashier::ReportFilter kStatement{QStringLiteral("1002"), QString(), QStringLiteral("2016-12-31"), QString(), QStringLiteral("TRUE")};

// A connection of the SQLite C API alone. The account set's text columns name the program's
// collation, so a byte-wise one of that name stands in for it (it only has to exist here).
sqlite3* OpenPlain(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_create_collation(db, data::kTextCollation, SQLITE_UTF8, nullptr, [](void*, int a, const void* x, int b, const void* y) {
    const int common = std::memcmp(x, y, size_t(std::min(a, b)));
    return common != 0 ? common : a - b;
  });
  return db;
}

// Reads every column of every row of `sql`; false when the statement is refused.
bool ReadAll(sqlite3* db, const char* sql, int64_t& bytes, int64_t& rows) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) return false;
  const int columns = sqlite3_column_count(select);
  while (sqlite3_step(select) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(select, c) == SQLITE_TEXT) bytes += sqlite3_column_bytes(select, c);
      else benchmark::DoNotOptimize(sqlite3_column_double(select, c));
    }
  }
  sqlite3_finalize(select);
  return true;
}

class Ledger {
 public:
  static Ledger& Get() {
    static Ledger set;
    return set;
  }
  data::Connection& Db() { return *connection_; }
  QString Path() const { return path_; }
  QString ConStr() const { return conStr_; }

 private:
  Ledger() {
    path_ = dir_.filePath(QStringLiteral("bench.P16"));
    frame::CreateFirstAccountSet(path_, QDate(2016, 1, 5));
    conStr_ = data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword));
    connection_ = data::OpenConnection(conStr_);
    sqlite3* db = connection_->handle();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "INSERT INTO 账户管理 (账户类别,账户代码,账户名称,日记账启用期初余额,对账单启用期初余额,启用日期,启用) "
                 "VALUES ('银行存款','1002','工行',100000,100000,'2016-01-01','√')",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,制单人,勾对)"
                       " VALUES (?1,'1002',?2,?3,'记',?4,'货款','转账支票','ZZ0001',?5,?6,'张会计',?7)",
                       -1, &insert, nullptr);
    const auto add = [&](const char* book, const QDate& date, int number, double debit, double credit, bool ticked) {
      sqlite3_bind_text(insert, 1, book, -1, SQLITE_STATIC);
      sqlite3_bind_double(insert, 2, cashier::PeriodOfDate(date));
      const QByteArray day = date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
      sqlite3_bind_text(insert, 3, day.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 4, number);
      if (debit > 0) sqlite3_bind_double(insert, 5, debit); else sqlite3_bind_null(insert, 5);
      if (credit > 0) sqlite3_bind_double(insert, 6, credit); else sqlite3_bind_null(insert, 6);
      if (ticked) sqlite3_bind_text(insert, 7, "√", -1, SQLITE_STATIC); else sqlite3_bind_null(insert, 7);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    };
    for (int i = 0; i < kLines; ++i) {
      const QDate date = QDate(2016, 1, 1).addDays(i * 366 / kLines);
      const double amount = 100 + (i * 37 % 9000) / 4.0;
      const bool in = i % 3 != 0;
      const bool ticked = i % 5 == 0;
      add("银行日记账", date, i % 500 + 1, in ? amount : 0, in ? 0 : amount, ticked);
      if (ticked) add("银行对账单", date, 0, in ? 0 : amount, in ? amount : 0, true);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }

  QTemporaryDir dir_;
  QString path_, conStr_;
  std::shared_ptr<data::Connection> connection_;
};

// The lines `sql` counts (a COUNT(*) through SQLite).
int64_t Counted(const Ledger& set, const char* sql) {
  sqlite3* db = OpenPlain(set.Path());
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &count, nullptr);
  const int64_t lines = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
  sqlite3_finalize(count);
  sqlite3_close(db);
  return lines;
}

const char* const kJournalCount =
    "SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='1002' AND 所属窗体='银行日记账' AND 日期 BETWEEN '2016-01-01' AND '2016-12-31'";

// The journal shows every line of the year, with its opening row and its totals of each day,
// and month, the year's and the balances carried (at most 400 more rows).
bool CheckJournalRows(benchmark::State& state, const Ledger& set, int64_t rows) {
  const int64_t lines = Counted(set, kJournalCount);
  return bench_support::Check(state, lines > 0 && rows > lines && rows <= lines + 400,
                              QStringLiteral("%1 rows shown for the year's %2 journal lines").arg(rows).arg(lines));
}

// The bank journal's rows: the statement, the running balance and the totals.
void BM_BankJournal100000Rows(benchmark::State& state) {
  Ledger& set = Ledger::Get();
  size_t rows = 0;
  for (auto _ : state) {
    const cashier::ReportTable table = cashier::BuildReport(set.Db(), cashier::ReportKind::银行日记账, kJournal);
    rows = table.rows.size();
    benchmark::DoNotOptimize(table.rows.back());
  }
  state.counters["rows"] = double(rows);
  state.SetItemsProcessed(state.iterations() * kLines);
  CheckJournalRows(state, set, int64_t(rows));
}
BENCHMARK(BM_BankJournal100000Rows)->Unit(benchmark::kMillisecond);

// The ledger window rebuilt on the bank journal and painted once.
void BM_BankJournalFirstPaint(benchmark::State& state) {
  Ledger& set = Ledger::Get();
  frame::MDIFrm::Instance().ConStr = set.ConStr();
  cashier::Frm出纳管理_账表 window(cashier::LedgerFilter());
  cashier::LedgerFilter() = kJournal;
  window.Form_Load();
  window.setWindowTitle(QStringLiteral("银行日记账"));
  window.resize(1200, 800);
  window.show();
  for (auto _ : state) {
    window.AddTable();
    benchmark::DoNotOptimize(window.grab());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  CheckJournalRows(state, set, window.fpSpread1->MaxRows());
}
BENCHMARK(BM_BankJournalFirstPaint)->Unit(benchmark::kMillisecond);

// The same journal rows through the SQLite C API: every shown column read once, in the book's order.
void BM_BankJournalSqliteCApi(benchmark::State& state) {
  Ledger& set = Ledger::Get();
  sqlite3* db = OpenPlain(set.Path());
  const char* sql =
      "SELECT ID,审核,过账,勾对,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,制单人,备注 FROM 出纳凭证 "
      "WHERE 账户代码='1002' AND 所属窗体='银行日记账' AND 日期 BETWEEN '2016-01-01' AND '2016-12-31' ORDER BY 日期,ID";
  int64_t rows = 0;
  for (auto _ : state) {
    int64_t bytes = 0;
    rows = 0;
    if (!ReadAll(db, sql, bytes, rows)) bench_support::Fail(state, sqlite3_errmsg(db));
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_close(db);
  state.counters["rows"] = double(rows);
  state.SetItemsProcessed(state.iterations() * kLines);
  bench_support::CheckEqual(state, rows, Counted(set, kJournalCount), QStringLiteral("journal lines read"));
}
BENCHMARK(BM_BankJournalSqliteCApi)->Unit(benchmark::kMillisecond);

// The balance reconciliation statement with its outstanding items listed.
void BM_ReconciliationStatement(benchmark::State& state) {
  Ledger& set = Ledger::Get();
  size_t rows = 0;
  for (auto _ : state) {
    const cashier::ReportTable table = cashier::BuildReport(set.Db(), cashier::ReportKind::银行存款余额调节表, kStatement);
    rows = table.rows.size();
    benchmark::DoNotOptimize(table.rows.back());
  }
  state.counters["rows"] = double(rows);
  // The statement lists the unticked lines, beside its balances.
  const int64_t unticked = Counted(set, "SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='1002' AND 勾对 IS NULL AND 日期<='2016-12-31'");
  bench_support::Check(state, unticked > 0 && int64_t(rows) >= unticked / 2,
                       QStringLiteral("%1 rows for %2 unticked lines").arg(rows).arg(unticked));
}
BENCHMARK(BM_ReconciliationStatement)->Unit(benchmark::kMillisecond);

// The same outstanding rows and balances through the SQLite C API: the two balances and the four
// lists of unticked rows, every listed column read once.
void BM_ReconciliationSqliteCApi(benchmark::State& state) {
  Ledger& set = Ledger::Get();
  sqlite3* db = OpenPlain(set.Path());
  const char* sums =
      "SELECT 所属窗体, SUM(借方金额), SUM(贷方金额) FROM 出纳凭证 WHERE 账户代码='1002' AND 日期<='2016-12-31' GROUP BY 所属窗体";
  const char* lists[] = {
      "SELECT 摘要,日期,结算方式,结算号,贷方金额 FROM 出纳凭证 WHERE 账户代码='1002' AND 勾对 IS NULL AND 日期<='2016-12-31' "
      "AND 所属窗体='银行对账单' AND ABS(贷方金额)>0 ORDER BY 日期,ID",
      "SELECT 摘要,日期,凭证字,凭证号,结算方式,结算号,借方金额 FROM 出纳凭证 WHERE 账户代码='1002' AND 勾对 IS NULL AND 日期<='2016-12-31' "
      "AND 所属窗体='银行日记账' AND ABS(借方金额)>0 ORDER BY 日期,ID",
      "SELECT 摘要,日期,结算方式,结算号,借方金额 FROM 出纳凭证 WHERE 账户代码='1002' AND 勾对 IS NULL AND 日期<='2016-12-31' "
      "AND 所属窗体='银行对账单' AND ABS(借方金额)>0 ORDER BY 日期,ID",
      "SELECT 摘要,日期,凭证字,凭证号,结算方式,结算号,贷方金额 FROM 出纳凭证 WHERE 账户代码='1002' AND 勾对 IS NULL AND 日期<='2016-12-31' "
      "AND 所属窗体='银行日记账' AND ABS(贷方金额)>0 ORDER BY 日期,ID"};
  int64_t rows = 0;
  for (auto _ : state) {
    int64_t bytes = 0;
    rows = 0;
    for (const char* sql : {sums, lists[0], lists[1], lists[2], lists[3]})
      if (!ReadAll(db, sql, bytes, rows)) bench_support::Fail(state, sqlite3_errmsg(db));
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_close(db);
  state.counters["rows"] = double(rows);
  bench_support::Check(state, rows > 0, QStringLiteral("no outstanding row read"));
}
BENCHMARK(BM_ReconciliationSqliteCApi)->Unit(benchmark::kMillisecond);

// The reports that add up an account's lines, on the year's last day: the bank daily report brings
// forward every journal line before it, the fund report of December opens from every line before
// December and adds up December's.
void BM_BankDailyReport(benchmark::State& state) {
  Ledger& set = Ledger::Get();
  const cashier::ReportFilter day{QString(), QString(), QStringLiteral("2016-12-31")};
  for (auto _ : state) benchmark::DoNotOptimize(cashier::BuildReport(set.Db(), cashier::ReportKind::银行存款日报表, day).rows);
  state.SetItemsProcessed(state.iterations() * kLines);
  bench_support::Check(state, !cashier::BuildReport(set.Db(), cashier::ReportKind::银行存款日报表, day).rows.empty(), QStringLiteral("the daily report is empty"));
}
BENCHMARK(BM_BankDailyReport)->Unit(benchmark::kMillisecond);

void BM_FundMonthlyReport(benchmark::State& state) {
  Ledger& set = Ledger::Get();
  const cashier::ReportFilter months{QStringLiteral("1"), QStringLiteral("999999"), QStringLiteral("2016-12-01"), QStringLiteral("2016-12-31")};
  for (auto _ : state) benchmark::DoNotOptimize(cashier::BuildReport(set.Db(), cashier::ReportKind::资金月报表, months).rows);
  state.SetItemsProcessed(state.iterations() * kLines);
  bench_support::Check(state, !cashier::BuildReport(set.Db(), cashier::ReportKind::资金月报表, months).rows.empty(), QStringLiteral("the monthly report is empty"));
}
BENCHMARK(BM_FundMonthlyReport)->Unit(benchmark::kMillisecond);

// The same lines through the SQLite C API: the date and the two amounts of each journal line of the
// account up to the day, read once.
void BM_ReportLinesSqliteCApi(benchmark::State& state) {
  Ledger& set = Ledger::Get();
  sqlite3* db = OpenPlain(set.Path());
  const char* sql =
      "SELECT 账户代码,所属窗体,日期,借方金额,贷方金额 FROM 出纳凭证 WHERE 所属窗体='银行日记账' AND 日期<='2016-12-31' AND 账户代码 IN "
      "(SELECT 账户代码 FROM 账户管理 WHERE 启用='√')";
  int64_t rows = 0;
  for (auto _ : state) {
    int64_t bytes = 0;
    rows = 0;
    if (!ReadAll(db, sql, bytes, rows)) bench_support::Fail(state, sqlite3_errmsg(db));
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kLines);
  bench_support::Check(state, rows > 0, QStringLiteral("no journal line read"));
}
BENCHMARK(BM_ReportLinesSqliteCApi)->Unit(benchmark::kMillisecond);

}  // namespace
