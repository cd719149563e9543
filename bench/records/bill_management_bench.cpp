// Bill management's speed on the sample cheque under bill management: registering a block of
// 999 numbers (the numbers by RunNo and one batch save) beside the same rows inserted through the
// SQLite C API in one transaction; marking 1,000 selected rows of the ledger window, and marking
// them and saving the batch.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "../support/bench_checks.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/sample_template.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/system/program_folder.h"
#include "platform/ui/spread_grid.h"
#include "records/batch_save.h"
#include "records/bill_accounts.h"
#include "records/bill_registration.h"
#include "records/stored_bill_window.h"

namespace {

const QString kCheque = QStringLiteral("银行支票");

// A first account set with the sample cheque under bill management. The frame's account set is
// this one only while a benchmark of this file runs (the other benchmarks have their own).
class ManagedCheque {
 public:
  static ManagedCheque& Get() {
    static ManagedCheque account;
    return account;
  }
  data::Connection& Db() { return *db_; }
  QString Path() const { return path_; }
  QString ConStr() const { return conStr_; }
  void Clear() { db_->Execute(QStringLiteral("DELETE * FROM [票据查询_银行支票]")); }
  // The stored forms whose number is `pattern` (LIKE).
  long Forms(const QString& pattern = QStringLiteral("NO%")) {
    return db_->Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票] WHERE 票据号码 LIKE '%1'").arg(pattern))->Fields().Item(0).Value().toLong();
  }

 private:
  ManagedCheque() {
    system_layer::SetProgramFolder(dir_.path());
    path_ = QDir(dir_.path()).filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path_);
    conStr_ = data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword));
    db_ = data::OpenConnection(conStr_);
    db_->CursorLocation = data::adUseClient;
    library::AddSampleTemplate(*db_);
    records::CreateBillAccount(*db_, {kCheque, QStringLiteral("10"), QStringLiteral("出票日期")});
  }
  QTemporaryDir dir_;
  QString path_, conStr_;
  std::shared_ptr<data::Connection> db_;
};

// The frame on this file's account set for the length of one benchmark.
class FrameOnAccount {
 public:
  FrameOnAccount() : previous_(frame::MDIFrm::Instance().ConStr) {
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.ConStr = ManagedCheque::Get().ConStr();
    frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  }
  ~FrameOnAccount() { frame::MDIFrm::Instance().ConStr = previous_; }

 private:
  QString previous_;
};

// 号码登记's work for 999 forms: the numbers, then the rows in one batch save.
void BM_RegisterNineHundredNinetyNineNumbers(benchmark::State& state) {
  ManagedCheque& account = ManagedCheque::Get();
  for (auto _ : state) {
    state.PauseTiming();
    account.Clear();
    state.ResumeTiming();
    const std::optional<QStringList> numbers = records::RegistrationNumbers(QStringLiteral("NO0001"), 999);
    const records::SaveOutcome outcome = records::RegisterNumbers(account.Db(), kCheque, *numbers);
    if (!bench_support::Check(state, outcome.saved, outcome.failure)) break;
  }
  state.counters["rows"] = 999;
  bench_support::CheckEqual(state, account.Forms(), 999, QStringLiteral("registered forms"));
}
BENCHMARK(BM_RegisterNineHundredNinetyNineNumbers)->Unit(benchmark::kMillisecond);

// The anchor: the same 999 numbers inserted through the SQLite C API in one transaction.
void BM_SqliteCApiInsertsTheSameNumbers(benchmark::State& state) {
  ManagedCheque& account = ManagedCheque::Get();
  sqlite3* db = nullptr;
  sqlite3_open_v2(account.Path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, 5000);
  for (auto _ : state) {
    state.PauseTiming();
    account.Clear();
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO \"票据查询_银行支票\" (\"票据号码\") VALUES (?)", -1, &statement, nullptr);
    for (int n = 1; n <= 999; ++n) {
      const QByteArray number = QStringLiteral("NO%1").arg(n, 4, 10, QLatin1Char('0')).toUtf8();
      sqlite3_bind_text(statement, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
      sqlite3_step(statement);
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  state.counters["rows"] = 999;
  bench_support::CheckEqual(state, account.Forms(), 999, QStringLiteral("inserted forms"));
}
BENCHMARK(BM_SqliteCApiInsertsTheSameNumbers)->Unit(benchmark::kMillisecond);

// A ledger window of its own on 1,000 registered forms, every row selected.
records::Frm票据打印_票据查询* LedgerOfAThousand() {
  ManagedCheque& account = ManagedCheque::Get();
  account.Clear();
  records::RegisterNumbers(account.Db(), kCheque, *records::RegistrationNumbers(QStringLiteral("NO0001"), 999));
  records::RegisterNumbers(account.Db(), kCheque, {QStringLiteral("NO1000")});
  records::Frm票据打印_票据查询* window = records::NewStoredBillWindow(QStringLiteral("票据管理 - ") + kCheque, {});
  window->fpSpread1()->SetSelection(-1, 1, -1, window->GridRows());
  return window;
}

// The rows that carry a mark, read from the window's records.
double Marked(records::Frm票据打印_票据查询* window) {
  auto rows = window->Records()->Clone();
  int marked = 0;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
    for (const char* field : {"出票", "作废"})
      if (rows->Fields().Item(QString::fromUtf8(field)).Value().toString() == QStringLiteral("√")) ++marked;
  return marked;
}

void Close(records::Frm票据打印_票据查询* window) {
  window->fpSpread1()->SetSelection(-1, 1, -1, 1);
  window->CommandBars_Execute(QStringLiteral("取消"));  // drops the pending marks: nothing to ask at closing
  delete window->parentWidget();
}

// 出票, then 作废, on the 1,000 selected rows: the records edited, the cells and the colours;
// with save:1 the marks are written as well, 1,000 edited rows in one batch save.
void BM_MarkAThousandSelectedRows(benchmark::State& state) {
  FrameOnAccount frame;
  records::Frm票据打印_票据查询* window = LedgerOfAThousand();
  data::Connection& db = ManagedCheque::Get().Db();
  for (auto _ : state) {
    // Each round starts from blank forms: a form 作废 may not be issued again (the window says
    // so and keeps it), so marking in turn would time that refusal.
    state.PauseTiming();
    window->CommandBars_Execute(QStringLiteral("取消"));
    db.Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 出票=NULL, 作废=NULL"));
    window->AddTable();
    window->fpSpread1()->SetSelection(-1, 1, -1, window->GridRows());
    state.ResumeTiming();
    window->CommandBars_Execute(QStringLiteral("出票"));
    window->CommandBars_Execute(QStringLiteral("作废"));
    if (state.range(0) != 0) {
      const records::SaveOutcome outcome = records::SaveBatch(*window->Records());
      if (!bench_support::Check(state, outcome.saved, outcome.failure)) break;
    }
  }
  state.counters["rows"] = window->GridRows();
  state.counters["marked"] = Marked(window);
  // Every one of the 1,000 rows carries the last mark given, in the records and, saved, in the table.
  const QString last = QStringLiteral("作废");
  const long saved = ManagedCheque::Get().Db()
                         .Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票] WHERE %1='√'").arg(last))
                         ->Fields().Item(0).Value().toLong();
  bench_support::Check(state, window->GridRows() == 1000 && Marked(window) >= 1000 && (state.range(0) == 0 || saved == 1000),
                       QStringLiteral("%1 of 1,000 rows marked %2, %3 saved").arg(Marked(window)).arg(last).arg(saved));
  Close(window);
}
BENCHMARK(BM_MarkAThousandSelectedRows)->ArgName("save")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
