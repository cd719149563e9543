// Closed months stay closed, for cash and bank accounts alike: one row per change an accountant
// might try (an early line, a moved start, a new code, 停用, opening items), with nothing closed or
// with January and February 2016 closed. Each row expects the change refused with the message the
// clerk reads, or made where no closed month rests on it, and every report of January and February
// exactly as it was before the attempt.

#include <QDate>
#include <functional>

#include "cashier/account_store.h"
#include "cashier/cashier_fixture.h"
#include "cashier/closed_lines.h"
#include "cashier/ledger_queries.h"
#include "cashier/opening_balances.h"
#include "cashier/report_filter.h"
#include "cashier/voucher_batch.h"
#include "cashier/voucher_rows.h"
#include "platform/data/connection.h"
#include "platform/data/sql_quote.h"

namespace {

using namespace cashier;

const QString kCash = QStringLiteral("现金日记账"), kJournal = QStringLiteral("银行日记账"), kStatement = QStringLiteral("银行对账单");

class ClosedMonths : public cashier_test::AccountSetTest {
 public:
  using AccountSetTest::Exec;
  using AccountSetTest::SetCurrentPeriod;
  // Cash 1010 (1,000.00, started with the book): 50.00 in on 01-20, 30.00 out on 02-10, 10.00 in on
  // 03-05. Cash 1020 started 2016-03-01 (500.00) whose five lines of 20.00 in February an earlier
  // release let in before its start. Bank 100201 started with the book at 5,000.00 on both sides:
  // opening items 300.00 借 and 120.00 贷 on the journal side and 180.00 贷 on the statement, so both
  // sides adjust to 5,180.00; 200.00 in on 01-15 on both sides, ticked. Bank 100220 started
  // 2016-03-01 (800.00 / 800.00) with an opening item of 60.00 it paid on 2016-02-20 that the bank
  // had not. All enabled; `closed`: January and February closed.
  void Build(bool closed) {
    AddAccount(QStringLiteral("现金"), QStringLiteral("1010"), QStringLiteral("库存现金"), QStringLiteral("1000"), QStringLiteral("0"));
    Line(kCash, QStringLiteral("1010"), QDate(2016, 1, 20), QStringLiteral("50"), QString());
    Line(kCash, QStringLiteral("1010"), QDate(2016, 2, 10), QString(), QStringLiteral("30"));
    Line(kCash, QStringLiteral("1010"), QDate(2016, 3, 5), QStringLiteral("10"), QString());
    AddAccount(QStringLiteral("现金"), QStringLiteral("1020"), QStringLiteral("备用金"), QStringLiteral("500"), QStringLiteral("0"));
    StartOn(QStringLiteral("1020"), QDate(2016, 3, 1));
    for (int day = 10; day < 15; ++day) Line(kCash, QStringLiteral("1020"), QDate(2016, 2, day), QStringLiteral("20"), QString());
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("100201"), QStringLiteral("工行"), QStringLiteral("5000"), QStringLiteral("5000"));
    Line(kJournal, QStringLiteral("100201"), QDate(2015, 12, 28), QStringLiteral("300"), QString());
    Line(kJournal, QStringLiteral("100201"), QDate(2015, 12, 29), QString(), QStringLiteral("120"));
    Line(kStatement, QStringLiteral("100201"), QDate(2015, 12, 30), QString(), QStringLiteral("180"));
    Line(kJournal, QStringLiteral("100201"), QDate(2016, 1, 15), QStringLiteral("200"), QString(), QStringLiteral(",勾对='√'"));
    Line(kStatement, QStringLiteral("100201"), QDate(2016, 1, 15), QString(), QStringLiteral("200"), QStringLiteral(",勾对='√'"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("100220"), QStringLiteral("建行"), QStringLiteral("800"), QStringLiteral("800"));
    StartOn(QStringLiteral("100220"), QDate(2016, 3, 1));
    Line(kJournal, QStringLiteral("100220"), QDate(2016, 2, 20), QString(), QStringLiteral("60"));
    if (closed) SetCurrentPeriod(QDate(2016, 3, 1));
  }

  void Line(const QString& book, const QString& code, const QDate& date, const QString& debit, const QString& credit,
            const QString& extra = QString()) {
    AddVoucher(book, code, date, debit, credit);
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=%1%2 WHERE ID=(SELECT MAX(ID) FROM 出纳凭证)").arg(date.toString(QStringLiteral("yyyy.MM")), extra));
  }
  void StartOn(const QString& code, const QDate& day) {
    Exec(QStringLiteral("UPDATE 账户管理 SET 启用日期=#%1# WHERE 账户代码=%2").arg(day.toString(Qt::ISODate), data::SqlText(code)));
  }
  int IdOf(const QString& code) { return int(Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码=") + data::SqlText(code)).toLong()); }

  // Every report of January and February 2016 (and the account lists), as the grid shows them.
  // Without `openingPositions` the reports that show the opening position of 100220, which starts in
  // the open month, are left out: its opening items, its statements of the days before its start and
  // the account list, which its opening items may still change.
  QString ClosedReports(bool openingPositions = true) {
    const auto connection = Connect();
    QStringList out;
    const auto add = [&](ReportKind kind, const ReportFilter& filter, int accountKind = 1) {
      const ReportTable t = BuildReport(*connection, kind, filter, accountKind);
      QStringList rows;
      for (const QStringList& row : t.rows) rows << row.join(QLatin1Char('|'));
      out << CaptionOfKind(kind) + QLatin1Char(' ') + filter.MyAcc + QLatin1Char(' ') + filter.BeginDate + QLatin1Char('\n') +
                 rows.join(QLatin1Char('\n'));
    };
    const auto book = [](const char* code) {
      return ReportFilter{QString::fromUtf8(code), QString(), QStringLiteral("2016-01-01"), QStringLiteral("2016-02-29"),
                          QStringLiteral("TRUE"), QStringLiteral("TRUE"), QStringLiteral("TRUE"), QStringLiteral("TRUE")};
    };
    for (const char* code : {"1010", "1020"}) add(ReportKind::现金日记账, book(code));
    for (const char* code : {"100201", "100220"}) {
      add(ReportKind::银行日记账, book(code));
      add(ReportKind::银行对账单, book(code));
      if (!openingPositions && QByteArray(code) == "100220") continue;
      add(ReportKind::银行期初未达账, {QString::fromUtf8(code)});
      add(ReportKind::企业期初未达账, {QString::fromUtf8(code)});
      for (const char* day : {"2016-01-31", "2016-02-29"})
        add(ReportKind::银行存款余额调节表, {QString::fromUtf8(code), QString(), QString::fromUtf8(day), QString(), QStringLiteral("TRUE")});
    }
    for (const char* day : {"2016-01-15", "2016-01-20", "2016-02-10", "2016-02-29"})
      for (ReportKind kind : {ReportKind::现金日报表, ReportKind::银行存款日报表, ReportKind::银行对账日报表})
        add(kind, {QString(), QString(), QString::fromUtf8(day)});
    add(ReportKind::资金月报表, {QStringLiteral("1"), QStringLiteral("999999"), QStringLiteral("2016-01-01"), QStringLiteral("2016-01-31")});
    add(ReportKind::资金月报表, {QStringLiteral("1"), QStringLiteral("999999"), QStringLiteral("2016-02-01"), QStringLiteral("2016-02-29")});
    add(ReportKind::出纳初始数据, {}, 1);
    if (openingPositions) add(ReportKind::出纳初始数据, {}, 2);
    connection->Close();
    return out.join(QStringLiteral("\n\n"));
  }

  // The entry window's 保存 of one new row (or of the correction of row `id`) under `caption`:
  // its warning, or "saved" once written.
  QString Enter(const QString& caption, const QString& code, const QString& date, const QString& debit, const QString& credit,
                const QString& id = QString()) {
    const auto connection = Connect();
    VoucherBatch batch(connection, caption);
    batch.Open(id);
    if (id.isEmpty()) batch.AddRow(code, QStringLiteral("出纳"), QDate(2016, 3, 20));
    batch.SetText(1, k日期, date);
    batch.SetText(1, k借方金额, debit);
    batch.SetText(1, k贷方金额, credit);
    const VoucherBatch::Check check = batch.CheckRows(ReadBookPeriods(*connection));
    if (check.passed) batch.Write();
    connection->Close();
    return check.passed ? QStringLiteral("saved") : check.warning;
  }

  // The account dialog's 确定 on stored account `code` with `change` made to its fields.
  QString Modify(const QString& code, const std::function<void(AccountInput&)>& change) {
    const auto connection = Connect();
    const int id = IdOf(code);
    const StoredAccount stored = *LoadAccount(*connection, id);
    AccountInput input{stored.kind, stored.code, stored.name, stored.currency, stored.bank.value_or(QString()),
                       stored.bankAccount.value_or(QString()), StoredAmountText(stored.journalOpening),
                       StoredAmountText(stored.statementOpening), stored.startDate};
    change(input);
    const QString refusal = SaveAccount(*connection, id, input);
    connection->Close();
    return refusal.isEmpty() ? QStringLiteral("saved") : refusal;
  }

  // 停用 as the account list does it (the dialog's 修改 then opens on a disabled account).
  QString Disable(const QString& code) {
    const auto connection = Connect();
    const QString refusal = AccountSwitchRefusal(*connection, IdOf(code), QStringLiteral("停用"));
    if (refusal.isEmpty()) Exec(QStringLiteral("UPDATE 账户管理 SET 启用='' WHERE 账户代码=") + data::SqlText(code));
    connection->Close();
    return refusal.isEmpty() ? QStringLiteral("disabled") : refusal;
  }

  // 删除 of an opening item in its window: the refusal, or the row deleted.
  QString DeleteOpeningItem(const QString& code, const QDate& date) {
    const auto connection = Connect();
    const QString refusal = ClosedOpeningItemsRefusal(*connection, code, QStringLiteral("删除"));
    if (refusal.isEmpty())
      Exec(QStringLiteral("DELETE * FROM 出纳凭证 WHERE 账户代码=%1 AND 日期=#%2#").arg(data::SqlText(code), date.toString(Qt::ISODate)));
    connection->Close();
    return refusal.isEmpty() ? QStringLiteral("deleted") : refusal;
  }

  // Bank 100202 started 2016-02-01 at 2,000.00 in its journal and 2,050.00 at the bank: the
  // enterprise paid 50.00 on 2016-01-20 that the bank had not, so both sides adjust to 2,000.00.
  void ReopenedAccount() {
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("100202"), QStringLiteral("农行"), QStringLiteral("2000"), QStringLiteral("2050"));
    StartOn(QStringLiteral("100202"), QDate(2016, 2, 1));
    Line(kJournal, QStringLiteral("100202"), QDate(2016, 1, 20), QString(), QStringLiteral("50"));
  }

  QString ItemId(const QString& code, const QDate& date) {
    return Scalar(QStringLiteral("SELECT ID FROM 出纳凭证 WHERE 账户代码=%1 AND 日期=#%2#").arg(data::SqlText(code), date.toString(Qt::ISODate))).toString();
  }
};

struct ClosedCase {
  const char* why;
  bool closed;                                   // January and February closed
  std::function<void(ClosedMonths&)> prepare;    // more of the book, before the reports are read
  std::function<QString(ClosedMonths&)> attempt;
  const char* refusal;                           // or what was done where nothing closed rests on it
  bool openingPositions = true;                  // false: 100220's opening position may change (ClosedReports)
};

const auto kAsBuilt = [](ClosedMonths&) {};

const std::vector<ClosedCase>& Cases() {
  static const std::vector<ClosedCase> cases = {
      // ---- early lines ----
      {"a cash line dated before its account's start is refused naming the start, as a bank line is", false,
       [](ClosedMonths& t) { t.StartOn(QStringLiteral("1010"), QDate(2016, 1, 10)); },
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("现金日记账录入"), QStringLiteral("1010"), QStringLiteral("2016-01-05"), QStringLiteral("100"), QString());
       },
       "第1行的日期2016-01-05在账户1010的启用日期2016-01-10之前！"},
      {"with February closed, a cash line of the open month before its account's start is refused naming the start", true,
       [](ClosedMonths& t) { t.StartOn(QStringLiteral("1020"), QDate(2016, 3, 15)); },
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("现金日记账录入"), QStringLiteral("1020"), QStringLiteral("2016-03-10"), QStringLiteral("100"), QString());
       },
       "第1行的日期2016-03-10在账户1020的启用日期2016-03-15之前！"},
      {"a bank line dated before its account's start is refused by the same check", true,
       [](ClosedMonths& t) { t.StartOn(QStringLiteral("100220"), QDate(2016, 3, 15)); },
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("银行日记账录入"), QStringLiteral("100220"), QStringLiteral("2016-03-10"), QStringLiteral("100"), QString());
       },
       "第1行的日期2016-03-10在账户100220的启用日期2016-03-15之前！"},
      // ---- start moves ----
      {"nothing closed, a cash account's start moved past its line of 01-20 is refused naming the line", false,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Modify(QStringLiteral("1010"), [](AccountInput& a) { a.startDate = QDate(2016, 2, 1); }); },
       "启用日期改为2016-02-01会使1条现金日记账的凭证早于账户的启用日期而不列入报表（第一条是2016-01-20的现金日记账凭证），不能修改！"},
      {"with January and February closed, a cash account started in January keeps its start", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Modify(QStringLiteral("1010"), [](AccountInput& a) { a.startDate = QDate(2016, 1, 10); }); },
       "期间2016年01月至2016年02月已结账，修改启用日期会改变已结账期间的数字，不能修改！"},
      {"a cash account started in the open month with lines in February keeps its start", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Modify(QStringLiteral("1020"), [](AccountInput& a) { a.startDate = QDate(2016, 4, 1); }); },
       "期间2016年02月已结账，账户1020在这些期间有凭证，修改启用日期会改变已结账期间的数字，不能修改！"},
      {"a bank account started in the open month with an opening item in February keeps its start", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Modify(QStringLiteral("100220"), [](AccountInput& a) { a.startDate = QDate(2016, 3, 2); }); },
       "期间2016年02月已结账，账户100220在这些期间有凭证，修改启用日期会改变已结账期间的数字，不能修改！"},
      {"with January and February closed, a bank account started in January keeps its start", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Modify(QStringLiteral("100201"), [](AccountInput& a) { a.startDate = QDate(2016, 1, 5); }); },
       "期间2016年01月至2016年02月已结账，修改启用日期会改变已结账期间的数字，不能修改！"},
      // ---- code changes ----
      {"a cash account with lines in the closed February keeps its code: its lines would leave February's 现金日记账 of 1020", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Modify(QStringLiteral("1020"), [](AccountInput& a) { a.code = QStringLiteral("1029"); }); },
       "期间2016年02月已结账，账户1020在这些期间有凭证，修改账户代码会改变已结账期间的数字，不能修改！"},
      {"a bank account with lines in the closed months keeps its code", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Modify(QStringLiteral("100201"), [](AccountInput& a) { a.code = QStringLiteral("100209"); }); },
       "期间2016年01月至2016年02月已结账，账户100201在这些期间有凭证，修改账户代码会改变已结账期间的数字，不能修改！"},
      // ---- 停用 ----
      {"a cash account started in the open month but with lines in February is not disabled", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Disable(QStringLiteral("1020")); },
       "期间2016年02月已结账，账户1020在这些期间有凭证，不能停用！"},
      {"a bank account started in the open month but with an opening item in February is not disabled", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.Disable(QStringLiteral("100220")); },
       "期间2016年02月已结账，账户100220在这些期间有凭证，不能停用！"},
      {"a cash account started in January is not disabled", true, kAsBuilt, [](ClosedMonths& t) { return t.Disable(QStringLiteral("1010")); },
       "期间2016年01月至2016年02月已结账，账户1010列在这些期间的报表中，不能停用！"},
      // ---- opening items ----
      {"with the months closed, 银行期初未达账 does not delete the 120.00 item", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.DeleteOpeningItem(QStringLiteral("100201"), QDate(2015, 12, 29)); },
       "期间2016年01月至2016年02月已结账，账户100201的期初未达账已随启用期初余额固定，不能删除！"},
      {"with the months closed, 企业期初未达账 does not delete the 180.00 item", true,
       kAsBuilt,
       [](ClosedMonths& t) { return t.DeleteOpeningItem(QStringLiteral("100201"), QDate(2015, 12, 30)); },
       "期间2016年01月至2016年02月已结账，账户100201的期初未达账已随启用期初余额固定，不能删除！"},
      {"with the months closed, 银行期初未达账录入 saves no new item of 999.00", true,
       kAsBuilt,
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("银行期初未达账录入"), QStringLiteral("100201"), QStringLiteral("2015-12-31"), QStringLiteral("999"), QString());
       },
       "期间2016年01月至2016年02月已结账，账户100201的期初未达账已随启用期初余额固定，不能新增！"},
      {"with the months closed, 企业期初未达账录入 saves no new item of 55.00", true,
       kAsBuilt,
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("企业期初未达账录入"), QStringLiteral("100201"), QStringLiteral("2015-12-31"), QString(), QStringLiteral("55"));
       },
       "期间2016年01月至2016年02月已结账，账户100201的期初未达账已随启用期初余额固定，不能新增！"},
      {"with the months closed, an opening item corrected from 300.00 to 301.00 is not saved", true,
       kAsBuilt,
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("银行期初未达账录入"), QStringLiteral("100201"), QStringLiteral("2015-12-28"), QStringLiteral("301"), QString(),
                        t.ItemId(QStringLiteral("100201"), QDate(2015, 12, 28)));
       },
       "期间2016年01月至2016年02月已结账，账户100201的期初未达账已随启用期初余额固定，不能修改！"},
      {"with the months closed, the same opening item ticked in January says first that it is fixed: its tick stays too", true,
       [](ClosedMonths& t) {
         t.Exec(QStringLiteral("UPDATE 出纳凭证 SET 勾对='√',勾对日期=#2016-01-05# WHERE ID=") + t.ItemId(QStringLiteral("100201"), QDate(2015, 12, 28)));
       },
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("银行期初未达账录入"), QStringLiteral("100201"), QStringLiteral("2015-12-28"), QStringLiteral("301"), QString(),
                        t.ItemId(QStringLiteral("100201"), QDate(2015, 12, 28)));
       },
       "期间2016年01月至2016年02月已结账，账户100201的期初未达账已随启用期初余额固定，不能修改！"},
      // ---- opening items of an account that stands in no closed month ----
      {"an account started on the open month's first day takes an opening item on the entry window's default day, in the closed "
       "February",
       true, kAsBuilt,
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("银行期初未达账录入"), QStringLiteral("100220"), QStringLiteral("2016-02-29"), QStringLiteral("70"), QString());
       },
       "saved", false},
      {"the same account takes an item typed for any earlier day, in a closed month or before the book", true, kAsBuilt,
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("企业期初未达账录入"), QStringLiteral("100220"), QStringLiteral("2016-02-27"), QString(), QStringLiteral("25")) +
                t.Enter(QStringLiteral("企业期初未达账录入"), QStringLiteral("100220"), QStringLiteral("2015-12-31"), QStringLiteral("5"), QString());
       },
       "savedsaved", false},
      {"its item is still refused on its start", true, kAsBuilt,
       [](ClosedMonths& t) {
         return t.Enter(QStringLiteral("银行期初未达账录入"), QStringLiteral("100220"), QStringLiteral("2016-03-01"), QStringLiteral("70"), QString());
       },
       "第1行的日期2016-03-01不在账户100220的启用日期2016-03-01之前，不是期初未达账！"},
      {"with February reopened, an account started 02-01 has its 01-20 item deleted and re-entered on 01-28 by one rule", true,
       [](ClosedMonths& t) {
         t.SetCurrentPeriod(QDate(2016, 2, 1));
         t.ReopenedAccount();
       },
       [](ClosedMonths& t) {
         return t.DeleteOpeningItem(QStringLiteral("100202"), QDate(2016, 1, 20)) +
                t.Enter(QStringLiteral("银行期初未达账录入"), QStringLiteral("100202"), QStringLiteral("2016-01-28"), QString(), QStringLiteral("50"));
       },
       "deletedsaved"},
      {"once February is closed again, that item is neither deleted nor added", true, [](ClosedMonths& t) { t.ReopenedAccount(); },
       [](ClosedMonths& t) {
         return t.DeleteOpeningItem(QStringLiteral("100202"), QDate(2016, 1, 20)) + QLatin1Char('/') +
                t.Enter(QStringLiteral("银行期初未达账录入"), QStringLiteral("100202"), QStringLiteral("2016-01-28"), QString(), QStringLiteral("50"));
       },
       "期间2016年02月已结账，账户100202的期初未达账已随启用期初余额固定，不能删除！/"
       "期间2016年02月已结账，账户100202的期初未达账已随启用期初余额固定，不能新增！"},
  };
  return cases;
}

class ClosedMonthCases : public ClosedMonths, public ::testing::WithParamInterface<size_t> {};

TEST_P(ClosedMonthCases, AreRefusedAndLeaveEveryClosedReportAsItWas) {
  const ClosedCase& c = Cases()[GetParam()];
  Build(c.closed);
  c.prepare(*this);
  const QStringList before = ClosedReports(c.openingPositions).split(QLatin1Char('\n'));
  EXPECT_EQ(c.attempt(*this).toStdString(), c.refusal) << c.why;
  // The first line that differs, with the report it belongs to.
  const QStringList after = ClosedReports(c.openingPositions).split(QLatin1Char('\n'));
  QString report;
  for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
    const QString was = before.value(i), now = after.value(i);
    if (i == 0 || before.value(i - 1).isEmpty()) report = was;
    if (was != now) {
      ADD_FAILURE() << c.why << "\n" << report.toStdString() << ": " << was.toStdString() << " became " << now.toStdString();
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cashier, ClosedMonthCases, ::testing::Range(size_t(0), Cases().size()));

// Where no closed month is touched the same changes are free: an opening item of an account started
// in the open month, and a cash account's start moved where no line lies.
TEST_F(ClosedMonths, AccountsOfTheOpenMonthStillTakeTheirOpeningItems) {
  Build(true);
  StartOn(QStringLiteral("100220"), QDate(2016, 3, 15));
  EXPECT_EQ(Enter(QStringLiteral("银行期初未达账录入"), QStringLiteral("100220"), QStringLiteral("2016-03-10"), QString(), QStringLiteral("40")),
            "saved");
  const auto connection = Connect();
  const ReportTable list = BuildReport(*connection, ReportKind::出纳初始数据, {}, 2);
  connection->Close();
  // 100220: the journal side stays at 800.00; the statement side is 800.00 less the 60.00 and 40.00
  // the enterprise paid and the bank had not.
  const int code = int(list.columns.indexOf(QStringLiteral("账户代码")));
  const int journal = int(list.columns.indexOf(QStringLiteral("日记账调整后余额")));
  const int statement = int(list.columns.indexOf(QStringLiteral("对账单调整后余额")));
  QStringList rows;
  for (const QStringList& row : list.rows) rows << row[code] + QLatin1Char('|') + row[journal] + QLatin1Char('|') + row[statement];
  EXPECT_EQ(rows.join(QLatin1Char('/')).toStdString(), "100201|5,180.00|5,180.00/100220|800.00|700.00");
}

TEST_F(ClosedMonths, NothingClosedACashStartMovesWhereNoLineLies) {
  Build(false);
  EXPECT_EQ(Modify(QStringLiteral("1010"), [](AccountInput& a) { a.startDate = QDate(2016, 1, 15); }).toStdString(), "saved");
}

}  // namespace
