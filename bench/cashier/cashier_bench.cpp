// The cashier book's heavy paths: saving a batch of 1,000 entered lines (checked, then written in
// one transaction), and loading 100,000 rows of 出纳凭证 the way the entry window loads its batch
// into its grid, beside the SQLite C API reading the same rows.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "cashier/entry_window.h"
#include "cashier/opening_balances.h"
#include "cashier/voucher_batch.h"
#include "cashier/voucher_rows.h"
#include "frame/account_schema.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/ui/flex_grid.h"

namespace {

// Times the voucher table from both ends, writing entered lines into it and reading a full one
// back. The saving run has an account set of its own and empties the table after each pass, while
// the others share one set of 100,000 rows, built on first use and kept until the program ends.
// Those rows must stay as they are, because the reading runs compare what they get with exactly
// 100,000. The recordset run and the entry load open the same query in the same way, so the gap
// between their times is roughly the cost of the grid.
const QString kBatchSelect = QStringLiteral(
    "SELECT ID,所属窗体,账户代码,会计期间,序号,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,备注,制单人 FROM 出纳凭证");

// Members are destroyed in reverse order, so this set lets go of its connection before the
// directory holding the database file is removed; keep `dir` first.
struct AccountSet {
  QTemporaryDir dir;
  QString path;
  std::shared_ptr<data::Connection> connection;
  explicit AccountSet(int rows) {
    path = dir.filePath(QStringLiteral("bench.P16"));
    frame::CreateFirstAccountSet(path, QDate(2016, 1, 5));
    connection = data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    if (rows == 0) return;
    // Filled through SQLite directly: the bench measures reading, not this.
    sqlite3* db = connection->handle();
    // One transaction around all the inserts, since otherwise SQLite would commit each row by
    // itself and filling 100,000 would take far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // ?2 stands twice, so 序号 and 凭证号 both get the row's number i from a single bind.
    sqlite3_prepare_v2(db,
                       "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,序号,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,备注,制单人)"
                       " VALUES ('银行日记账','1002',?1,?2,?3,'收',?2,?4,'转账支票','ZZ0001',?5,NULL,'','张会计')",
                       -1, &insert, nullptr);
    for (int i = 1; i <= rows; ++i) {
      // The dates run from 2016-01-01 to 2016-12-30 and wrap: row 364 falls on 30 December, row
      // 365 on 1 January again. Insertion order is therefore not date order.
      const QDate date = QDate(2016, 1, 1).addDays(i % 365);
      sqlite3_bind_double(insert, 1, cashier::PeriodOfDate(date));
      sqlite3_bind_int(insert, 2, i);
      const QByteArray day = date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the text, as `day` is gone at the end of the pass while
      // the binding outlives it.
      sqlite3_bind_text(insert, 3, day.constData(), -1, SQLITE_TRANSIENT);
      const QByteArray memo = QStringLiteral("第%1笔货款").arg(i).toUtf8();
      sqlite3_bind_text(insert, 4, memo.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 5, 1234.5 + i % 100);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
};

void BM_SaveBatchOf1000Lines(benchmark::State& state) {
  AccountSet set(0);
  const cashier::BookPeriods periods = cashier::ReadBookPeriods(*set.connection);
  for (auto _ : state) {
    cashier::VoucherBatch batch(set.connection, QStringLiteral("银行日记账录入"));
    batch.Open(QString());
    for (int i = 1; i <= 1000; ++i) {
      batch.AddRow(QStringLiteral("1002"), QStringLiteral("张会计"), QDate(2016, 5, 20));
      // The amount is typed with a thousands separator, and the count after the write looks for
      // the number 1234.5, so a line stored with another amount is missed there.
      batch.SetText(i, cashier::k借方金额, QStringLiteral("1,234.50"));
      batch.SetText(i, cashier::k摘要, QStringLiteral("货款"));
    }
    if (!batch.CheckRows(periods).passed) bench_support::Fail(state, "a line was refused");
    batch.Write();
    // Counting and emptying stay off the clock. Without the delete a second pass would count 2,000
    // lines instead of 1,000.
    state.PauseTiming();
    const long written = set.connection->Execute(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 借方金额=1234.5 AND 摘要='货款'"))->Fields().Item(0).Value().toLong();
    set.connection->Execute(QStringLiteral("DELETE * FROM 出纳凭证"));
    state.ResumeTiming();
    if (!bench_support::CheckEqual(state, written, 1000, QStringLiteral("lines saved"))) break;
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SaveBatchOf1000Lines)->Unit(benchmark::kMillisecond);

// The set is built at the first call, which each caller makes ahead of its timing loop, so the
// filling is not measured.
AccountSet& HundredThousand() {
  static AccountSet set(100000);
  return set;
}

// The check before 保存 of 1000 new lines of an account whose book holds 100,000 lines: the book is
// read once for the bound of its balance.
void BM_CheckBatchOf1000LinesBeside100000(benchmark::State& state) {
  AccountSet& set = HundredThousand();
  // The account, so that its bank book counts its lines from its start.
  set.connection->Execute(QStringLiteral("DELETE * FROM 账户管理 WHERE 账户代码='1002'"));
  // Google Benchmark may call the function several times while it settles the number of
  // iterations, and the set is shared, so the account is deleted first and then inserted anew.
  set.connection->Execute(
      QStringLiteral("INSERT INTO 账户管理 (账户类别,账户代码,账户名称,启用日期) VALUES ('银行存款','1002','基本户',#2016-01-01#)"));
  const cashier::BookPeriods periods = cashier::ReadBookPeriods(*set.connection);
  // Filled once and never written: each iteration checks the same 1,000 lines, and the shared
  // table keeps its row count.
  cashier::VoucherBatch batch(set.connection, QStringLiteral("银行日记账录入"));
  batch.Open(QString());
  for (int i = 1; i <= 1000; ++i) {
    batch.AddRow(QStringLiteral("1002"), QStringLiteral("张会计"), QDate(2016, 1, 1).addDays(i % 365));
    batch.SetText(i, cashier::k借方金额, QStringLiteral("1,234.50"));
  }
  for (auto _ : state)
    if (!batch.CheckRows(periods).passed) bench_support::Fail(state, "a line was refused");
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CheckBatchOf1000LinesBeside100000)->Unit(benchmark::kMillisecond);

// The batch recordset and the grid's cells, as the entry window loads them.
void BM_EntryLoad100000Rows(benchmark::State& state) {
  AccountSet& set = HundredThousand();
  ui::FlexGrid grid;
  for (auto _ : state) {
    auto rows = data::Recordset::Create();
    rows->Open(kBatchSelect, set.connection, data::adOpenStatic, data::adLockBatchOptimistic);
    // Emptied first, so that each pass builds the cells anew instead of overwriting those of the
    // pass before.
    grid.SetRows(0);
    grid.SetCols(cashier::kVoucherFieldCount);
    // One row more than the records, for the heading in row 0; the last record is then in row
    // 100000.
    grid.SetRows(int(rows->RecordCount()) + 1);
    cashier::FillEntryCells(grid, *rows);
    benchmark::DoNotOptimize(grid.TextMatrix(100000, cashier::k借方金额));
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  bench_support::Check(state, grid.Rows() == 100001 && !grid.TextMatrix(100000, cashier::k借方金额).isEmpty(),
                       QStringLiteral("the grid holds %1 rows, the last without its amount").arg(grid.Rows()));
}
BENCHMARK(BM_EntryLoad100000Rows)->Unit(benchmark::kMillisecond);

// The batch recordset alone.
void BM_EntryRecordset100000Rows(benchmark::State& state) {
  AccountSet& set = HundredThousand();
  for (auto _ : state) {
    auto rows = data::Recordset::Create();
    rows->Open(kBatchSelect, set.connection, data::adOpenStatic, data::adLockBatchOptimistic);
    benchmark::DoNotOptimize(rows->RecordCount());
    if (!bench_support::CheckEqual(state, rows->RecordCount(), 100000, QStringLiteral("lines opened"))) break;
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_EntryRecordset100000Rows)->Unit(benchmark::kMillisecond);

// The same rows through the SQLite C API: every column of every row read once.
void BM_SqliteCApi100000Rows(benchmark::State& state) {
  AccountSet& set = HundredThousand();
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(set.path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  // Has to name the same 15 columns as kBatchSelect for the comparison to hold, and the loop bound
  // below repeats that number.
  const QByteArray sql = QStringLiteral("SELECT ID,所属窗体,账户代码,会计期间,序号,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,备注,制单人 FROM 出纳凭证")
                             .toUtf8();
  int64_t lines = 0;
  for (auto _ : state) {
    // Prepared within the loop, so each pass also pays for compiling the statement.
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr);
    int64_t bytes = 0;
    lines = 0;
    // `++lines` is reached only when a row came and is never zero, so it counts without ending the
    // loop. An error from the step ends it early, and the short count fails the check at the end.
    while (sqlite3_step(select) == SQLITE_ROW && ++lines)
      for (int c = 0; c < 15; ++c) {
        // Text is measured by its bytes; numbers and NULLs, such as the empty 贷方金额, go through the
        // double read, which gives 0.0 for NULL.
        if (sqlite3_column_type(select, c) == SQLITE_TEXT) bytes += sqlite3_column_bytes(select, c);
        else benchmark::DoNotOptimize(sqlite3_column_double(select, c));
      }
    sqlite3_finalize(select);
    benchmark::DoNotOptimize(bytes);
  }
  // sqlite3_close refuses while a statement is still open, so it relies on the finalize in each
  // pass.
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * 100000);
  bench_support::CheckEqual(state, lines, 100000, QStringLiteral("lines read"));
}
BENCHMARK(BM_SqliteCApi100000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
