// The summary statement on 100,000 stored bills grouped by a column of 1,000 values (sum and
// count, then the 合计 row) through the data layer, beside the same grouping hand-written for the
// SQLite C API in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "../support/bench_checks.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "records/summary_sql.h"

namespace {

// Fills one temporary account set with bills, then times two ways of summarising them: a statement
// generated by BuildSummarySql and run through the data layer, and fixed SQL stepped directly in
// SQLite. Both benchmarks share the SummaryAccount singleton, so whichever runs first builds the
// data, before its timed loop starts. Each checks its row count after timing, and the data-layer
// one also checks the grand total.
constexpr int kBills = 100000;
constexpr int kPayees = 1000;

class SummaryAccount {
 public:
  static SummaryAccount& Get() {
    static SummaryAccount account;
    return account;
  }
  data::Connection& Db() { return *db_; }
  QByteArray Path() const { return path_.toUtf8(); }

 private:
  // The table is created through the data layer first, because the insert below is prepared on a
  // second, raw connection to the same file and needs the table to exist.
  SummaryAccount() {
    path_ = QDir(dir_.path()).filePath(QStringLiteral("汇总.P16"));
    frame::CreateFirstAccountSet(path_);
    db_ = data::OpenConnection(data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword)));
    db_->CursorLocation = data::adUseClient;
    db_->Execute(QStringLiteral("CREATE TABLE [票据查询_汇总] (ID COUNTER PRIMARY KEY, 收款人 TEXT(50), 金额 DOUBLE, 出票日期 DATETIME)"));
    sqlite3* raw = nullptr;
    sqlite3_open(Path().constData(), &raw);
    // One transaction around all the inserts spares a commit for each row.
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO \"票据查询_汇总\" (收款人,金额,出票日期) VALUES (?,?,'2026-01-01')", -1, &insert, nullptr);
    for (int i = 0; i < kBills; ++i) {
      // Payees repeat every 1,000 bills, so each gets exactly 100.
      const QByteArray payee = QStringLiteral("收款人%1").arg(i % kPayees).toUtf8();
      // The binding outlives payee, since sqlite3_reset keeps bound values, so SQLite must take
      // its own copy.
      sqlite3_bind_text(insert, 1, payee.constData(), int(payee.size()), SQLITE_TRANSIENT);
      // Amounts cycle separately from payees: bill 1000 is payee 0 again, but its amount is 3 ×
      // 1.25 = 3.75.
      sqlite3_bind_double(insert, 2, (i % 997) * 1.25);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
  }
  // Declared before db_, so it is destroyed after it: the connection is released before the folder
  // is removed.
  QTemporaryDir dir_;
  QString path_;
  std::shared_ptr<data::Connection> db_;
};

void BM_SummaryStatement(benchmark::State& state) {
  SummaryAccount& account = SummaryAccount::Get();
  // Built once outside the loop, so composing the SQL is not timed, only executing it.
  const auto summary = records::BuildSummarySql({{{QStringLiteral("收款人"), true, QString()},
                                                  {QStringLiteral("金额"), false, records::k合计},
                                                  {QStringLiteral("出票日期"), false, records::k统计}},
                                                 QString(), QStringLiteral("票据查询 - 汇总"),
                                                 QStringLiteral("SELECT * FROM [票据查询_汇总] ORDER BY ID ASC"), QString()});
  long rows = 0;
  for (auto _ : state) {
    rows = account.Db().Execute(summary->MySum)->RecordCount();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = double(rows);
  // 1,000 payees and the 合计 row, which adds up every amount: 1.25 × (100 × (0 + … + 996) +
  // (0 + … + 299)) = 62,119,312.50.
  auto result = account.Db().Execute(summary->MySum);
  // The check relies on the total being the last row. Exact comparison holds because multiples of
  // 1.25 at this size have no rounding error in a double.
  result->MoveLast();
  bench_support::Check(state, rows == kPayees + 1 && result->Fields().Item(1).Value().toDouble() == 62119312.5,
                       QStringLiteral("%1 rows, the last summing %2").arg(rows).arg(result->Fields().Item(1).Value().toString()));
}
BENCHMARK(BM_SummaryStatement)->Unit(benchmark::kMillisecond);

void BM_SummaryHandWrittenSqlite(benchmark::State& state) {
  const QByteArray path = SummaryAccount::Get().Path();
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  const char* sql =
      "SELECT 收款人 COLLATE BINARY, SUM(金额), CAST(COUNT(*) AS TEXT) FROM \"票据查询_汇总\" GROUP BY 收款人 COLLATE BINARY "
      "UNION ALL SELECT '合计', SUM(金额), CAST(COUNT(*) AS TEXT) FROM \"票据查询_汇总\"";
  long rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    // Prepared anew on each iteration, so the time includes compiling the SQL; the rows are
    // stepped but their values are not fetched.
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(rows);
  }
  sqlite3_close(db);
  state.counters["rows"] = double(rows);
  bench_support::CheckEqual(state, rows, kPayees + 1, QStringLiteral("rows of the summary"));
}
BENCHMARK(BM_SummaryHandWrittenSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
