// The report filter dialogs offscreen on a real account set: what each lists, where it starts,
// what it refuses and what it hands to the report window, as text the statements can use.

#include <QApplication>
#include <QLocale>
#include <QRadioButton>

#include "cashier/cashier_fixture.h"
#include "cashier/filter_dialogs.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "platform/ui/scripted_replies.h"

namespace {

using namespace cashier;
using frame_test::OnNextModal;

// The fixture gives the tests one set of accounts, a main frame showing February 2016 and an empty
// shared ledger filter. Tests that need another period or other accounts change them after SetUp.
class FilterDialogs : public cashier_test::AccountSetTest {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    // The period shown here is where the dialogs take their starting dates from, so February 2016
    // gives 2016-02-01 to 2016-02-29.
    ShowInFrame(QStringLiteral("2016年02月"));
    AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("1000"), QStringLiteral("0"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1003"), QStringLiteral("农行"), QStringLiteral("0"), QStringLiteral("0"));
    // The last argument leaves 1009 switched off. It is a bank account like 1002 and 1003, so the
    // lists expected below prove that switched-off accounts are left out.
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1009"), QStringLiteral("停用的"), QStringLiteral("0"), QStringLiteral("0"), false);
    // LedgerFilter() hands out one object that outlives a test, so values accepted in an earlier
    // test would otherwise show up in this one.
    LedgerFilter() = ReportFilter{};
  }
  // Runs even when an ASSERT ends a test early, so the German default locale, which is
  // process-wide, cannot leak into later tests. The frame goes before the base fixture, the
  // reverse of the order in SetUp.
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    frame::MDIFrm::Destroy();
    AccountSetTest::TearDown();
  }
  // Keeps the list's own order, so comparing the result checks the sorting as well as the
  // contents.
  static QStringList Items(QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }
};

TEST_F(FilterDialogs, JournalFilterListsTheBookKindAndHandsOverDatesAndSwitches) {
  // A German short date would read 01.02.16; the statement must still get #2016-02-01#.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The same dialog class serves both books; the window title set before Run() decides whether
  // cash or bank accounts are listed.
  for (const auto& [caption, items] : std::vector<std::pair<QString, QStringList>>{
           {QStringLiteral("现金日记账"), {QStringLiteral("1001 - 现金")}},
           {QStringLiteral("银行对账单"), {QStringLiteral("1002 - 工行"), QStringLiteral("1003 - 农行")}}}) {
    ReportFilter target;
    Frm出纳管理_账簿过滤 dialog(target);
    dialog.setWindowTitle(caption);
    // The callback has to be registered before Run(), which blocks while the dialog is open; the
    // checks and clicks inside happen during that call.
    OnNextModal<Frm出纳管理_账簿过滤>([&](Frm出纳管理_账簿过滤& shown) {
      EXPECT_EQ(Items(shown.Combo1), items) << caption.toStdString();
      // February of a leap year ends on the 29th.
      EXPECT_EQ(shown.DateTimePicker1->text(), QStringLiteral("2016-02-01"));
      EXPECT_EQ(shown.DateTimePicker2->text(), QStringLiteral("2016-02-29"));
      // Picks the last entry: index 0 for the cash book, index 1 for the bank statement, whose
      // account code is then 1003.
      shown.Combo1->setCurrentIndex(int(items.size()) - 1);
      shown.CheckBox2->setChecked(false);
      shown.CheckBox4->setChecked(false);
      shown.BtnOK->click();
    });
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(target.MyAcc, AccountCodeOfItem(items.back()));
    EXPECT_EQ(target.BeginDate, QStringLiteral("2016-02-01"));
    EXPECT_EQ(target.EndDate, QStringLiteral("2016-02-29"));
    // Only the second and fourth switches were cleared, so the alternating pattern would expose
    // two neighbouring switches being swapped.
    EXPECT_EQ(QStringList({target.c1, target.C2, target.C3, target.C4}),
              QStringList({"TRUE", "FALSE", "TRUE", "FALSE"}));
  }
}

TEST_F(FilterDialogs, RefusalsKeepTheDialogOpenAndWriteNothing) {
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  ReportFilter target;
  target.MyAcc = QStringLiteral("old");
  Frm出纳管理_账簿过滤 dialog(target);
  dialog.setWindowTitle(QStringLiteral("银行日记账"));
  OnNextModal<Frm出纳管理_账簿过滤>([&](Frm出纳管理_账簿过滤& shown) {
    // One day before the starting date of 2016-02-01, the smallest step that makes the range run
    // backwards.
    shown.DateTimePicker2->setText(QStringLiteral("2016-01-31"));
    shown.BtnOK->click();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(shown.ResultDlg);
    // The refused dialog is still modal, so without this click Run() would not return.
    shown.BtnCancel->click();
  });
  EXPECT_FALSE(dialog.Run());
  EXPECT_EQ(target.MyAcc, QStringLiteral("old"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("终止日期不能小于起始日期！"));
}

TEST_F(FilterDialogs, WithoutEnabledAccountsTheNoticeEndsTheDialog) {
  // Only the bank accounts are switched off; cash account 1001 stays enabled and must not count
  // for a bank report.
  Exec(QStringLiteral("UPDATE 账户管理 SET 启用='' WHERE 账户类别='银行存款'"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // A marker value: finding it unchanged at the end shows that the failed run wrote nothing to the
  // shared filter.
  LedgerFilter().BeginDate = QStringLiteral("2016-01-01");
  EXPECT_FALSE(RunLedgerFilter(QStringLiteral("银行存款余额调节表")));
  // The bank accounts there are are switched off, not missing.
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("账户尚未启用,请在出纳初始数据中启用账户后再操作！"));
  EXPECT_EQ(LedgerFilter().BeginDate, QStringLiteral("2016-01-01"));
}

TEST_F(FilterDialogs, MonthlyFilterChecksMonthsAndAccountPositions) {
  // The account numbers are positions in the lists, not codes: 0 is 1001, 1 is 1002 and 2 is 1003.
  // An empty refusal means the dialog must accept the input.
  struct Case {
    const char* what;
    QDate from, to;
    int fromAccount, toAccount;
    QString refusal;
  };
  const std::vector<Case> cases = {
      {"same month, different days passes", QDate(2016, 5, 20), QDate(2016, 5, 3), 0, 2, {}},
      {"an earlier to-month is refused", QDate(2016, 5, 1), QDate(2016, 4, 30), 0, 2, QStringLiteral("终止月份不能小于起始月份！")},
      {"a to-account above the from-account is refused", QDate(2016, 5, 1), QDate(2016, 6, 1), 2, 1,
       QStringLiteral("终止账户代码不能小于起始账户代码！")},
      {"one account in both lists passes", QDate(2016, 5, 1), QDate(2016, 6, 1), 1, 1, {}},
  };
  for (const Case& c : cases) {
    ui::ScriptedReplies replies;
    // A reply is queued only where a message is expected to ask for one.
    if (!c.refusal.isEmpty()) replies.Push(ui::vbOK);
    ReportFilter target;
    Frm出纳管理_月报表过滤 dialog(target);
    OnNextModal<Frm出纳管理_月报表过滤>([&](Frm出纳管理_月报表过滤& shown) {
      EXPECT_EQ(Items(shown.Combo1), QStringList({"1001 - 现金", "1002 - 工行", "1003 - 农行"}));
      EXPECT_EQ(shown.Combo2->currentIndex(), 2) << "the to-list starts on the last account";
      // The day is passed along but must not matter: 20 May to 3 May is accepted as the same
      // month, and the begin date comes out as 2016-05-01.
      shown.DateTimePicker1->ShowMonth(c.from);
      shown.DateTimePicker2->ShowMonth(c.to);
      shown.Combo1->setCurrentIndex(c.fromAccount);
      shown.Combo2->setCurrentIndex(c.toAccount);
      shown.BtnOK->click();
      // An accepted dialog has already closed itself; a refused one needs cancelling so that Run()
      // can return false.
      if (shown.isVisible()) shown.BtnCancel->click();
    });
    EXPECT_EQ(dialog.Run(), c.refusal.isEmpty()) << c.what;
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(target.MyAcc, QStringList({"1001", "1002", "1003"})[c.fromAccount]) << c.what;
      EXPECT_EQ(target.MyAcc2, QStringList({"1001", "1002", "1003"})[c.toAccount]) << c.what;
      // The report reads the month of each date.
      EXPECT_EQ(target.BeginDate, FilterDateText(QDate(c.from.year(), c.from.month(), 1))) << c.what;
    } else {
      EXPECT_EQ(replies.LastRequest().prompt, c.refusal) << c.what;
    }
  }
}

TEST_F(FilterDialogs, LongOutstandingDaysAndSide) {
  // The days are kept as text because the box accepts free typing. The 33-digit row is refused as
  // too large, not as no number, although it would overflow a 64-bit integer; 1e3 is refused as no
  // number.
  struct Case {
    QString days;
    int side;
    QString refusal;
  };
  // Whole days only: 2.5 would have to be rounded one way or the other.
  const std::vector<Case> cases = {{"0", 0, {}},
                                   {"45", 1, {}},
                                   {"2.5", 1, "未达天数须为整数！"},
                                   {"2.9", 0, "未达天数须为整数！"},
                                   {"-1", 0, "未达天数不能小于零！"},
                                   {"abc", 0, "未达天数必须为数字！"},
                                   {"1e3", 0, "未达天数必须为数字！"},
                                   {"", 0, "未达天数必须为数字！"},
                                   {"123456789012345678901234567890123", 0, "未达天数不能大于36500！"}};
  for (const Case& c : cases) {
    ui::ScriptedReplies replies;
    if (!c.refusal.isEmpty()) replies.Push(ui::vbOK);
    // Every row writes to the same shared filter, so it is emptied to keep an earlier row's
    // accepted values from satisfying this row's checks.
    LedgerFilter() = ReportFilter{};
    OnNextModal<Frm出纳管理_长期未达账过滤>([&](Frm出纳管理_长期未达账过滤& shown) {
      EXPECT_EQ(shown.EndDate->text(), QStringLiteral("0"));
      EXPECT_TRUE(shown.RadioButton1->button(0)->isChecked());
      shown.EndDate->setText(c.days);
      shown.RadioButton1->button(c.side)->setChecked(true);
      shown.BtnOK->click();
      if (shown.isVisible()) shown.BtnCancel->click();
    });
    EXPECT_EQ(RunLedgerFilter(QStringLiteral("长期未达账")), c.refusal.isEmpty()) << c.days.toStdString();
    if (c.refusal.isEmpty()) {
      // For this report EndDate carries the number of days, while BeginDate carries the reckoning
      // date, the last day of the period shown.
      EXPECT_EQ(LedgerFilter().EndDate, c.days);
      // The comparison is case-sensitive: this dialog writes True and False, unlike the TRUE and
      // FALSE of the book switches.
      EXPECT_EQ(LedgerFilter().c1, c.side == 0 ? QStringLiteral("True") : QStringLiteral("False"));
      EXPECT_EQ(LedgerFilter().BeginDate, QStringLiteral("2016-02-29"));
    } else {
      EXPECT_EQ(replies.LastRequest().prompt, c.refusal);
    }
  }
}

TEST_F(FilterDialogs, TheDailyFilterChangesOnlyTheDay) {
  LedgerFilter() = ReportFilter{"1002", "", "2016-01-01", "2016-01-31", "TRUE", "FALSE", "TRUE", "FALSE"};
  // Moves the period away from February so that the new day, 2016-12-31, differs from the stored
  // 2016-01-01.
  frame::MDIFrm::Instance().SetPaneText(frame::kPeriodPane, QStringLiteral("2016年12月"));
  OnNextModal<Frm出纳管理_账表过滤>([](Frm出纳管理_账表过滤& shown) { shown.BtnOK->click(); });
  ASSERT_TRUE(RunLedgerFilter(QStringLiteral("银行存款日报表")));
  const ReportFilter& f = LedgerFilter();
  // EndDate keeps 2016-01-31 even though it now lies before BeginDate, which shows that the daily
  // dialog leaves it alone.
  EXPECT_EQ(QStringList({f.MyAcc, f.BeginDate, f.EndDate, f.c1, f.C2, f.C3, f.C4}),
            QStringList({"1002", "2016-12-31", "2016-01-31", "TRUE", "FALSE", "TRUE", "FALSE"}));
}

TEST_F(FilterDialogs, ReconciliationFilterWritesItsOwnTarget) {
  ReportFilter target;
  Frm出纳管理_对账过滤 dialog(target);
  OnNextModal<Frm出纳管理_对账过滤>([](Frm出纳管理_对账过滤& shown) {
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("银行存款对账"));
    shown.CheckBox1->setChecked(false);
    shown.BtnOK->click();
  });
  ASSERT_TRUE(dialog.Run());
  // No account was chosen, so 1002 is the starting entry: the first enabled bank account, with
  // cash account 1001 passed over.
  EXPECT_EQ(QStringList({target.MyAcc, target.BeginDate, target.EndDate, target.c1}),
            QStringList({"1002", "2016-02-01", "2016-02-29", "FALSE"}));
}

}  // namespace
