// The guards that keep a ticked line of 出纳凭证 from being changed or deleted (two triggers of the
// account set) on the writes a bookkeeper makes in bulk: a month of 110 lines and a year of 1,300
// lines inserted, changed (unticked lines, a new amount each) and deleted through the entry
// window's writer (the batch recordset written in one transaction by SaveBatch), and 20,000 lines
// changed or deleted at once. Each size runs
// on an account set without the triggers and right after on one with them, in the same run; the
// figure is the write alone (the typing and the check before 保存 are the same either way), with
// the write calls it made.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <functional>
#include <memory>
#include <QTemporaryDir>

#include "cashier/batch_save.h"
#include "cashier/opening_balances.h"
#include "cashier/periods.h"
#include "cashier/voucher_batch.h"
#include "cashier/voucher_rows.h"
#include "frame/account_schema.h"
#include "platform/automation/variant.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"

namespace {

using automation::Variant;

const QString kBatchSelect = QStringLiteral(
    "SELECT ID,所属窗体,账户代码,会计期间,序号,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,备注,制单人 FROM 出纳凭证 "
    "WHERE 账户代码='1002'");

// An account set made as a new one is (the triggers in it), or with them dropped as an older
// program's set had none. A ticked pair of another account lies beside the lines written.
struct GuardedSet {
  QTemporaryDir dir;
  std::shared_ptr<data::Connection> connection;
  cashier::BookPeriods periods;

  explicit GuardedSet(bool guarded) {
    const QString path = dir.filePath(QStringLiteral("bench.P16"));
    frame::CreateFirstAccountSet(path, QDate(2016, 1, 5));
    connection = data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    connection->Execute(QStringLiteral(
        "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,序号,日期,摘要,借方金额,勾对,勾对日期) VALUES "
        "('银行日记账','1003',2016.01,1,#2016-01-08#,'货款',500,'√',#2016-01-09#)"));
    connection->Execute(QStringLiteral(
        "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,序号,日期,摘要,贷方金额,勾对,勾对日期) VALUES "
        "('银行对账单','1003',2016.01,1,#2016-01-09#,'货款',500,'√',#2016-01-09#)"));
    if (!guarded) {
      sqlite3_exec(connection->handle(), "DROP TRIGGER TR_出纳凭证_已勾对修改", nullptr, nullptr, nullptr);
      sqlite3_exec(connection->handle(), "DROP TRIGGER TR_出纳凭证_已勾对删除", nullptr, nullptr, nullptr);
    }
    periods = cashier::ReadBookPeriods(*connection);
  }

  bool Guarded() const {
    const auto found = connection->Execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND tbl_name='出纳凭证'"));
    return found->Fields().Item(0).Value().toLong() == 2;
  }

  // The day of line `i` of `lines`: a month's lines in May, a year's over the year.
  static QDate Day(int i, int lines) { return lines <= 110 ? QDate(2016, 5, 1 + i % 31) : QDate(2016, 1, 1).addDays(i % 366); }

  // `lines` lines of 1002 typed into the entry window and checked, ready to be written.
  std::unique_ptr<cashier::VoucherBatch> TypedBatch(int lines) {
    auto batch = std::make_unique<cashier::VoucherBatch>(connection, QStringLiteral("银行日记账录入"));
    batch->Open(QString());
    for (int i = 1; i <= lines; ++i) {
      batch->AddRow(QStringLiteral("1002"), QStringLiteral("张会计"), Day(i, lines));
      batch->SetText(i, cashier::k借方金额, QStringLiteral("1,234.50"));
      batch->SetText(i, cashier::k摘要, QStringLiteral("第%1笔货款").arg(i));
    }
    return batch->CheckRows(periods).passed ? std::move(batch) : nullptr;
  }

  std::shared_ptr<data::Recordset> StoredLines() {
    auto rows = data::Recordset::Create();
    rows->Open(kBatchSelect, connection, data::adOpenStatic, data::adLockBatchOptimistic);
    return rows;
  }

  void Clear() { sqlite3_exec(connection->handle(), "DELETE FROM 出纳凭证 WHERE 账户代码='1002'", nullptr, nullptr, nullptr); }
};

// The write calls the process has made so far (/proc/self/io): a statement journal spilled to a
// temporary file shows as many more of them.
long long WriteCalls() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("syscw:")) return line.mid(6).trimmed().toLongLong();
  return 0;
}

// range(0) lines written once an iteration on a set with the triggers when range(1) is 1, without
// them when 0: `prepare` readies the write untimed and gives it; the write alone is timed, and the
// write calls it made are counted. Afterwards the set's stored lines number `stored` of range(0).
void MeasureWrites(benchmark::State& state, const std::function<std::function<void()>(GuardedSet&, int)>& prepare,
                   const std::function<long(int lines)>& stored) {
  const int lines = int(state.range(0));
  const bool guarded = state.range(1) != 0;
  GuardedSet set(guarded);
  if (set.Guarded() != guarded) bench_support::Fail(state, "the triggers are not as asked");
  long long writes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::function<void()> write = prepare(set, lines);
    const long long before = WriteCalls();
    state.ResumeTiming();
    write();
    state.PauseTiming();
    writes += WriteCalls() - before;
    state.ResumeTiming();
  }
  state.SetLabel(QStringLiteral("%1 lines %2").arg(lines).arg(guarded ? "with the ticked-line triggers" : "without them").toStdString());
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["write calls"] = benchmark::Counter(double(writes), benchmark::Counter::kAvgIterations);
  bench_support::CheckEqual(state, set.StoredLines()->RecordCount(), stored(lines), QStringLiteral("stored lines after the writes"));
}

// New lines typed and saved.
void BM_TickGuardsInsertLines(benchmark::State& state) {
  MeasureWrites(state, [&](GuardedSet& set, int lines) -> std::function<void()> {
    set.Clear();
    std::shared_ptr<cashier::VoucherBatch> batch = set.TypedBatch(lines);
    if (!batch) bench_support::Fail(state, "a line was refused");
    return [batch] { batch->Write(); };
  }, [](int lines) { return long(lines); });
}

// Every stored line, none ticked, gets another amount and date, the columns the triggers watch.
void BM_TickGuardsUpdateLines(benchmark::State& state) {
  int round = 0;
  MeasureWrites(state, [&](GuardedSet& set, int lines) -> std::function<void()> {
    if (round++ == 0)
      if (const auto batch = set.TypedBatch(lines)) batch->Write();
    const auto rows = set.StoredLines();
    for (int i = 0; !rows->Eof(); rows->MoveNext(), ++i) {
      rows->Fields().Item(cashier::k借方金额).SetValue(Variant::Double(1000 + round % 2 + i % 100));
      rows->Fields().Item(cashier::k日期).SetValue(Variant::Date(automation::ToOleDate(2016, 5, 1 + (i + round) % 28)));
      rows->Update();
    }
    return [rows] { cashier::SaveBatch(*rows); };
  }, [](int lines) { return long(lines); });
}

// Every stored line, none ticked, taken out.
void BM_TickGuardsDeleteLines(benchmark::State& state) {
  MeasureWrites(state, [](GuardedSet& set, int lines) -> std::function<void()> {
    if (const auto batch = set.TypedBatch(lines)) batch->Write();
    const auto rows = set.StoredLines();
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) rows->Delete();
    return [rows] { cashier::SaveBatch(*rows); };
  }, [](int) { return 0L; });
}

// Each size without the triggers, then with them, so both meet the machine alike.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({110, 0})->Args({110, 1})->Args({1300, 0})->Args({1300, 1});
  b->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
}
// 20,000 lines at once (a year of a busy account written over): a statement journal of this size
// went to a temporary file until connections kept temporary storage in memory.
void Bulk(benchmark::internal::Benchmark* b) {
  b->Args({20000, 0})->Args({20000, 1});
  b->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_TickGuardsInsertLines)->Apply(Sizes);
BENCHMARK(BM_TickGuardsUpdateLines)->Apply(Sizes);
BENCHMARK(BM_TickGuardsDeleteLines)->Apply(Sizes);
BENCHMARK(BM_TickGuardsUpdateLines)->Apply(Bulk);
BENCHMARK(BM_TickGuardsDeleteLines)->Apply(Bulk);

}  // namespace
