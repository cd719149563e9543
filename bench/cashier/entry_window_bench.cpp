// The journal entry window opened from the ledger's 新增 and closed again (退出, nothing typed), as
// a cashier enters the day's lines: on the bank book of an account with a month of 2,000 lines
// (and its bank statement, a third of it ticked), beside the cash book of an account with a month
// of 2,000 lines in the same run. Opening ends when the entry window shows its grid, closing when
// the ledger it went back to shows its rows again.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "cashier/entry_window.h"
#include "cashier/ledger_window.h"
#include "cashier/periods.h"
#include "cashier/report_filter.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/ui/spread_grid.h"

namespace {

constexpr int kLines = 2000;

// An account set with cash account 1001 and bank account 1002, each with kLines lines in March 2016,
// and the bank's statement of the month, the main window on it.
class Month {
 public:
  static Month& Get() {
    static Month month;
    return month;
  }

 private:
  Month() {
    const QString path = dir_.filePath(QStringLiteral("bench.P16"));
    frame::CreateFirstAccountSet(path, QDate(2016, 1, 5));
    const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    connection_ = data::OpenConnection(conStr);
    sqlite3* db = connection_->handle();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "INSERT INTO 账户管理 (账户类别,账户代码,账户名称,日记账启用期初余额,对账单启用期初余额,启用日期,启用) VALUES "
                 "('现金','1001','库存现金',50000,0,'2016-01-01','√'),"
                 "('银行存款','1002','工行',100000,100000,'2016-01-01','√')",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,制单人,勾对)"
                       " VALUES (?1,?2,?3,?4,'记',?5,?6,'转账支票','ZZ0001',?7,?8,'张会计',?9)",
                       -1, &insert, nullptr);
    const auto add = [&](const char* book, const char* account, int line, double debit, double credit, bool ticked) {
      const QDate date = QDate(2016, 3, 1).addDays(line * 31 / kLines);
      sqlite3_bind_text(insert, 1, book, -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, account, -1, SQLITE_STATIC);
      sqlite3_bind_double(insert, 3, cashier::PeriodOfDate(date));
      const QByteArray day = date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
      sqlite3_bind_text(insert, 4, day.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 5, line % 500 + 1);
      const QByteArray summary = QStringLiteral("第%1笔货款").arg(line + 1).toUtf8();
      sqlite3_bind_text(insert, 6, summary.constData(), -1, SQLITE_TRANSIENT);
      debit > 0 ? sqlite3_bind_double(insert, 7, debit) : sqlite3_bind_null(insert, 7);
      credit > 0 ? sqlite3_bind_double(insert, 8, credit) : sqlite3_bind_null(insert, 8);
      ticked ? sqlite3_bind_text(insert, 9, "√", -1, SQLITE_STATIC) : sqlite3_bind_null(insert, 9);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    };
    for (int line = 0; line < kLines; ++line) {
      const double amount = 100 + (line * 37 % 9000) / 4.0;
      const bool in = line % 3 != 0;
      add("现金日记账", "1001", line, in ? amount : 0, in ? 0 : amount, false);
      const bool ticked = line % 3 == 1;
      add("银行日记账", "1002", line, in ? amount : 0, in ? 0 : amount, ticked);
      if (ticked) add("银行对账单", "1002", line, in ? 0 : amount, in ? amount : 0, true);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.ConStr = conStr;
    frame.SetPaneText(frame::kPeriodPane, QStringLiteral("2016年03月"));
    frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
    frame.resize(1280, 800);
    frame.show();
  }

  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> connection_;
};

// Lets the event loop show and delete what the step before asked for, as the clerk waits for it.
void Settle() {
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// The ledger of `book` on `account` for March 2016, shown in the main window.
cashier::Frm出纳管理_账表* ShowLedger(const QString& book, const QString& account) {
  cashier::LedgerFilter() = cashier::ReportFilter{account,           QString(),         QStringLiteral("2016-03-01"),
                                                  QStringLiteral("2016-03-31"), QStringLiteral("TRUE"), QStringLiteral("TRUE"),
                                                  QStringLiteral("TRUE"),       QStringLiteral("TRUE")};
  cashier::Frm出纳管理_账表* ledger = cashier::OpenCashierBook(book);
  Settle();
  return ledger;
}

// The entry window shown in the main window, if one is.
cashier::Frm出纳管理_数据录入* ShownEntry() {
  for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
    if (auto* entry = dynamic_cast<cashier::Frm出纳管理_数据录入*>(sub->widget())) return entry;
  return nullptr;
}

// 新增 of the ledger of `book`, then 退出 of the entry window, each until the screen has settled;
// `phase` 0 times the opening, 1 the closing.
void EntryWindow(benchmark::State& state, const QString& book, const QString& account, int phase) {
  Month::Get();
  cashier::Frm出纳管理_账表* ledger = ShowLedger(book, account);
  const int ledgerRows = ledger->fpSpread1->MaxRows();
  QString opened;
  int rowsAfter = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    ledger->CommandBars_Execute(QStringLiteral("新增"));
    Settle();
    const qint64 opening = clock.nsecsElapsed();
    cashier::Frm出纳管理_数据录入* entry = ShownEntry();
    if (!entry) {
      bench_support::Fail(state, "no entry window came up");
      break;
    }
    opened = entry->windowTitle();
    clock.start();
    entry->RunCommand(QStringLiteral("退出"));
    Settle();
    const qint64 closing = clock.nsecsElapsed();
    state.SetIterationTime(double(phase == 0 ? opening : closing) / 1e9);
    rowsAfter = ledger->fpSpread1->MaxRows();
  }
  state.counters["ledger_rows"] = double(ledgerRows);
  const bool inFront = frame::MDIFrm::Instance().MdiArea()->activeSubWindow() == ledger->parentWidget();
  bench_support::Check(state, opened == book + QStringLiteral("录入") && !ShownEntry() && ledgerRows > kLines && rowsAfter == ledgerRows && inFront,
                       QStringLiteral("entry window \"%1\" opened, %2 ledger rows before and %3 after, the ledger %4in front")
                           .arg(opened)
                           .arg(ledgerRows)
                           .arg(rowsAfter)
                           .arg(inFront ? "" : "not "));
}

BENCHMARK_CAPTURE(EntryWindow, BankBookOpens, QStringLiteral("银行日记账"), QStringLiteral("1002"), 0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(EntryWindow, CashBookOpens, QStringLiteral("现金日记账"), QStringLiteral("1001"), 0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(EntryWindow, BankBookCloses, QStringLiteral("银行日记账"), QStringLiteral("1002"), 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(EntryWindow, CashBookCloses, QStringLiteral("现金日记账"), QStringLiteral("1001"), 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
