// The journal entry window opened from the ledger's 新增 and closed again (退出, nothing typed), as
// a cashier enters the day's lines: on the bank book of an account with a month of 2,000 lines
// (and its bank statement, a third of it ticked), beside the cash book of an account with a month
// of 2,000 lines in the same run. Opening ends when the entry window shows its grid, closing when
// the ledger it went back to shows its rows again, with the line stored while the window was open.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <string>
#include <tuple>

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
  // A line of `book` on `account` dated 2016-03-15, stored as the entry window's 保存 stores it.
  void AddLine(const QString& book, const QString& account) {
    connection_->Execute(QStringLiteral("INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,借方金额,制单人) "
                                        "VALUES ('%1','%2',2016.03,#2016-03-15#,'零星收入',88.8,'张会计')")
                             .arg(book, account));
  }

 private:
  Month() {
    const QString path = dir_.filePath(QStringLiteral("bench.P16"));
    frame::CreateFirstAccountSet(path, QDate(2016, 1, 5));
    const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    connection_ = data::OpenConnection(conStr);
    // Line i of the month: dated day i * 31 / kLines, two in three receipts; a third of the bank
    // book's lines are on the statement and ticked. Written through SQLite: the bench times the
    // windows, not this.
    const auto write = [&](const char* book, const char* account, bool receipts, bool ticked, const char* which) {
      const QString sql =
          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < {last}) "
                         "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,制单人,勾对) "
                         "SELECT '{book}','{account}',2016.03,date('2016-03-01','+'||(i*31/{lines})||' days'),'记',i%500+1,"
                         "'第'||(i+1)||'笔货款','转账支票','ZZ0001',IIF((i%3<>0)={in},100+(i*37%9000)/4.0,NULL),"
                         "IIF((i%3<>0)={in},NULL,100+(i*37%9000)/4.0),'张会计',IIF({ticked} AND i%3=1,'√',NULL) FROM n WHERE {which}")
              .replace(QStringLiteral("{last}"), QString::number(kLines - 1))
              .replace(QStringLiteral("{lines}"), QString::number(kLines))
              .replace(QStringLiteral("{book}"), QString::fromUtf8(book))
              .replace(QStringLiteral("{account}"), QString::fromUtf8(account))
              .replace(QStringLiteral("{in}"), receipts ? QStringLiteral("1") : QStringLiteral("0"))
              .replace(QStringLiteral("{ticked}"), ticked ? QStringLiteral("1") : QStringLiteral("0"))
              .replace(QStringLiteral("{which}"), QString::fromUtf8(which));
      sqlite3_exec(connection_->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    };
    sqlite3_exec(connection_->handle(),
                 "INSERT INTO 账户管理 (账户类别,账户代码,账户名称,日记账启用期初余额,对账单启用期初余额,启用日期,启用) VALUES "
                 "('现金','1001','库存现金',50000,0,'2016-01-01','√'),"
                 "('银行存款','1002','工行',100000,100000,'2016-01-01','√')",
                 nullptr, nullptr, nullptr);
    write("现金日记账", "1001", true, false, "1");
    write("银行日记账", "1002", true, true, "1");
    write("银行对账单", "1002", false, true, "i%3=1");  // the bank's side of the ticked lines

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
    Month::Get().AddLine(book, account);
    clock.start();
    entry->RunCommand(QStringLiteral("退出"));
    Settle();
    const qint64 closing = clock.nsecsElapsed();
    state.SetIterationTime(double(phase == 0 ? opening : closing) / 1e9);
    rowsAfter = ledger->fpSpread1->MaxRows();
  }
  state.counters["ledger_rows"] = double(ledgerRows);
  // Each closing showed the line stored while the entry window was open: one row more each time.
  const bool inFront = frame::MDIFrm::Instance().MdiArea()->activeSubWindow() == ledger->parentWidget();
  const int expected = ledgerRows + int(state.iterations());
  bench_support::Check(state, opened == book + QStringLiteral("录入") && !ShownEntry() && ledgerRows > kLines && rowsAfter == expected && inFront,
                       QStringLiteral("entry window \"%1\" opened, %2 ledger rows before and %3 after (not %4), the ledger %5in front")
                           .arg(opened)
                           .arg(ledgerRows)
                           .arg(rowsAfter)
                           .arg(expected)
                           .arg(inFront ? "" : "not "));
}

// The bank book and the cash book, each opening and closing.
const bool kRegistered = [] {
  for (const char* phase : {"Opens", "Closes"})
    for (const auto& [name, book, account] : {std::tuple{"BankBook", u"银行日记账", "1002"}, std::tuple{"CashBook", u"现金日记账", "1001"}})
      benchmark::RegisterBenchmark((std::string("EntryWindow/") + name + phase).c_str(),
                                   [book = QString::fromUtf16(book), account = QString::fromLatin1(account),
                                    closes = std::string(phase) == "Closes"](benchmark::State& state) {
                                     EntryWindow(state, book, account, closes ? 1 : 0);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(5);
  return true;
}();

}  // namespace
