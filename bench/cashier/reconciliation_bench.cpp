// The automatic bank reconciliation of 20,000 bank-journal lines against 20,000 statement lines of
// one account over a year: the match through the data layer (the Jet statement translated, its
// rows read into a recordset, one UPDATE per ticked line in one transaction), beside the same
// translated statement and the same updates run straight through the SQLite C API in the same run;
// and the reconciliation window opening on those lines.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QTemporaryDir>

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

constexpr int kLines = 20000;

const cashier::ReconciliationScope kScope{QStringLiteral("1002"), QStringLiteral("2016-01-01"), QStringLiteral("2016-12-31"),
                                          QStringLiteral("FALSE")};

// An account set with 20,000 journal lines and 20,000 statement lines: 19,000 pairs (every 25th
// amount repeats, so those lines have two counterparts), 1,000 lines of each book without one, and
// as many lines of another account with the same amounts.
class Reconciliation {
 public:
  static Reconciliation& Get() {
    static Reconciliation set;
    return set;
  }
  data::Connection& Db() { return *connection_; }
  QString ConStr() const { return conStr_; }
  void ClearTicks() { sqlite3_exec(connection_->handle(), "UPDATE 出纳凭证 SET 勾对=NULL", nullptr, nullptr, nullptr); }

 private:
  Reconciliation() {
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
    for (int i = 0; i < kLines; ++i) {
      // Every 25th line takes the amount of the line two before it (the same direction).
      const int k = i % 25 == 0 && i >= 2 ? i - 2 : i;
      const double amount = 100 + k + (k % 100) / 100.0;
      const bool received = i % 2 == 0;
      add("银行日记账", "1002", i / 55, received ? amount : 0, received ? 0 : amount, i);
      if (i < kLines - 1000) {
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
  Reconciliation& set = Reconciliation::Get();
  size_t ticked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set.ClearTicks();
    state.ResumeTiming();
    ticked = cashier::AutoMatch(set.Db(), kScope).size();
  }
  state.counters["ticked"] = double(ticked);
  state.SetItemsProcessed(state.iterations() * 2 * kLines);
}
BENCHMARK(BM_AutomaticMatchThroughTheDataLayer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AutomaticMatchThroughTheSqliteCApi(benchmark::State& state) {
  Reconciliation& set = Reconciliation::Get();
  // The statement as the data layer hands it to SQLite, with the layer's functions registered on
  // the same handle.
  const QByteArray sql = data::TranslateJetText(cashier::AutoMatchStatement(kScope)).toUtf8();
  sqlite3* db = set.Db().handle();
  size_t ticked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set.ClearTicks();
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &select, nullptr);
    std::vector<sqlite3_int64> ids;
    while (sqlite3_step(select) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(select, 0));
    sqlite3_finalize(select);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE 出纳凭证 SET 勾对='√' WHERE ID=?1", -1, &update, nullptr);
    for (const sqlite3_int64 id : ids) {
      sqlite3_bind_int64(update, 1, id);
      sqlite3_step(update);
      sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    ticked = ids.size();
  }
  state.counters["ticked"] = double(ticked);
  state.SetItemsProcessed(state.iterations() * 2 * kLines);
}
BENCHMARK(BM_AutomaticMatchThroughTheSqliteCApi)->Unit(benchmark::kMillisecond)->Iterations(5);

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
}
BENCHMARK(BM_ReconciliationWindowLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
