// The boxes of the cashier's dialogs typed as a clerk types (a click, Ctrl+A, the keys): the account
// dialog keeps an opening balance as typed, showing a sound one grouped and refusing the rest by
// name; its start date, the filters' days and the cash count's day are read in every form the
// grids read, or refused once naming the box, never taken as another day.

#include <QApplication>
#include <QTest>

#include "cashier/account_dialog.h"
#include "cashier/cash_count.h"
#include "cashier/cashier_fixture.h"
#include "cashier/filter_dialogs.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "platform/ui/date_cell_editor.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "support/typed_text.h"

namespace {

using namespace cashier;
using frame_test::OnNextModal;

// A click into the box, Ctrl+A and the keys of the text; an empty text leaves the box emptied.
void TypeInto(QLineEdit* box, const QString& text) {
  // The click gives the box the focus and Ctrl+A then selects what it holds, so the keys replace a
  // preset text such as 2016-01-01 instead of being added to it.
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  // An empty text brings no keys to overwrite the selection, so Delete has to remove it; without
  // this the emptied-box cases would leave the preset date standing.
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  test_support::TypeText(box, text);
}

// The focus leaves the box for another field, as a click on it would take it.
void Leave(QLineEdit* box, QWidget* next) {
  // The tests need the box's end-of-editing handling to have run before they read its text, since
  // an amount is regrouped at that moment and not while it is typed.
  next->setFocus(Qt::MouseFocusReason);
  if (box->hasFocus()) emit box->editingFinished();  // offscreen a window may not take the focus
}

// Shared by the suites below: a frame with January 2016 as its period on a fresh account set. The
// journal filter's preset range of 2016-01-01 to 2016-01-31 follows from that period, so another
// month here would change what those tests expect.
class TypedBoxes : public cashier_test::AccountSetTest {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    ShowInFrame(QStringLiteral("2016年01月"));
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, the frame going while the account set it shows
    // still exists.
    frame::MDIFrm::Destroy();
    AccountSetTest::TearDown();
  }

  // 新增账户 of a bank account with its code and name typed, activated.
  std::unique_ptr<Frm出纳管理_账户管理> NewBankAccount() {
    // Kind and title are set before the dialog is shown, and the code is the 1002 that Stored()
    // looks for. Callers type the balance or date under test and press OK themselves.
    auto dialog = std::make_unique<Frm出纳管理_账户管理>();
    dialog->AccItem->setText(QStringLiteral("银行存款"));
    dialog->setWindowTitle(QStringLiteral("新增账户"));
    dialog->show();
    // Focus and key events go to the active window, and offscreen nothing activates the dialog by
    // itself.
    QApplication::setActiveWindow(dialog.get());
    TypeInto(dialog->AccNo, QStringLiteral("1002"));
    TypeInto(dialog->AccName, QStringLiteral("工行"));
    return dialog;
  }
  QString Stored(const QString& column) const {
    // The column name is put into the SQL as it stands, so pass literal names. A Null or Empty
    // value reads as "(none)", and asking for 账户代码 that way shows that a refused dialog left no
    // account behind.
    const automation::Variant value = Scalar(QStringLiteral("SELECT %1 FROM 账户管理 WHERE 账户代码='1002'").arg(column));
    return value.isNull() || value.isEmpty() ? QStringLiteral("(none)") : value.toString();
  }
};

// ---- opening balances ----

struct BalanceCase {
  const char* what;
  const char* journal;    // typed into 日记账's 启用期初余额
  const char* statement;  // typed into 对账单's
  // For a sound amount this is the grouped form, even when the other box is refused: 10 shows as
  // 10.00 beside a statement balance of 0.005. A refused amount stays exactly as typed.
  const char* shown;      // the journal box once left
  const char* refusal;    // nullptr: stored
  // Compared with the stored value as text, which has no trailing zero: 1,234.50 is expected as
  // 1234.5. Refused cases return before it is read, so they carry nullptr.
  const char* stored;     // 日记账启用期初余额 stored
};

class OpeningBalances : public TypedBoxes, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(OpeningBalances, AnOpeningBalanceIsKeptAsTypedOrRefusedNamingItsField) {
  const BalanceCase& c = GetParam();
  ui::ScriptedReplies replies;
  // A reply is queued just for the cases that expect a message; for a sound amount the empty
  // request list further down proves that nothing was asked.
  if (c.refusal) replies.Push(ui::vbOK);
  auto dialog = NewBankAccount();
  TypeInto(dialog->R1, QString::fromUtf8(c.journal));
  Leave(dialog->R1, dialog->D1);
  TypeInto(dialog->D1, QString::fromUtf8(c.statement));
  Leave(dialog->D1, dialog->AccName);
  // Read before OK is pressed, so this checks what leaving the box did to the text, apart from
  // what saving does.
  EXPECT_EQ(dialog->R1->text(), QString::fromUtf8(c.shown)) << c.what;
  QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
  if (c.refusal) {
    // An ASSERT, because LastRequest() below needs a request to return.
    ASSERT_EQ(replies.Requests().size(), 1) << c.what;
    EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(c.refusal)) << c.what;
    EXPECT_FALSE(dialog->ResultDlg) << c.what;
    EXPECT_EQ(Stored(QStringLiteral("账户代码")), QStringLiteral("(none)")) << c.what << ": nothing stored";
    return;
  }
  EXPECT_TRUE(replies.Requests().isEmpty()) << c.what;
  EXPECT_TRUE(dialog->ResultDlg) << c.what;
  EXPECT_EQ(Stored(QStringLiteral("日记账启用期初余额")), QString::fromUtf8(c.stored)) << c.what;
}

// The cases sit on both sides of each limit. 1.999 must not become 2.00, nor 0.001 become 0;
// 9,999,999,999,999.99 is the bound named in the refusal and is itself accepted. The 33-digit
// number must be called too large, not non-numeric.
INSTANTIATE_TEST_SUITE_P(
    Typed, OpeningBalances,
    ::testing::Values(
        BalanceCase{"a sound amount is shown grouped", "1234.5", "0", "1,234.50", nullptr, "1234.5"},
        BalanceCase{"three places are not rounded up", "1.999", "0", "1.999", "日记账启用期初余额最多两位小数！", nullptr},
        BalanceCase{"half a cent on the statement side", "10", "0.005", "10.00", "对账单启用期初余额最多两位小数！", nullptr},
        BalanceCase{"a tenth of a cent is no zero", "0.001", "0", "0.001", "日记账启用期初余额最多两位小数！", nullptr},
        BalanceCase{"a number too large for the account", "99999999999999999999", "0", "99999999999999999999",
                    "日记账启用期初余额太大，绝对值不超过9,999,999,999,999.99！", nullptr},
        BalanceCase{"more digits than any number holds", "123456789012345678901234567890123", "0", "123456789012345678901234567890123",
                    "日记账启用期初余额太大，绝对值不超过9,999,999,999,999.99！", nullptr},
        BalanceCase{"the largest amount", "9,999,999,999,999.99", "0", "9,999,999,999,999.99", nullptr, "9999999999999.99"},
        BalanceCase{"letters are no number", "abc", "0", "abc", "日记账启用期初余额为非数字类型！", nullptr}));

TEST_F(TypedBoxes, AnAccountCodeTooLongForANumberIsCalledTooLong) {
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  auto dialog = NewBankAccount();
  // Thirty digits against the limit of 28. The typing replaces the 1002 that NewBankAccount()
  // entered, and the refusal must speak of length rather than of a wrong number.
  TypeInto(dialog->AccNo, QStringLiteral("123456789012345678901234567890"));
  TypeInto(dialog->R1, QStringLiteral("0"));
  QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("账户代码太长，最多28位数字！"));
}

// ---- the start date ----

struct DayCase {
  const char* what;
  const char* typed;
  const char* day;      // stored; nullptr: refused
  const char* refusal;  // a part of the one message
};

// Used by both the start date and the journal filter. The accepted days fall after 2016-01-05, the
// first day the filter test types, so there the range stays in order and the reading of the text
// alone decides.
const auto kDays = ::testing::Values(
    DayCase{"with dashes and one digit", "2016-2-21", "2016-02-21", nullptr},
    DayCase{"with slashes", "2016/2/21", "2016-02-21", nullptr},
    DayCase{"eight digits", "20160222", "2016-02-22", nullptr},
    DayCase{"in Chinese", "2016年2月23日", "2016-02-23", nullptr},
    DayCase{"the thirtieth of February", "2016-02-30", nullptr, "“2016-02-30”不是日期"},
    DayCase{"an emptied box", "", nullptr, "不能空着"});

class StartDates : public TypedBoxes, public ::testing::WithParamInterface<DayCase> {};

TEST_P(StartDates, TheStartDateIsTheDayTypedOrOneRefusalNamingTheBox) {
  const DayCase& c = GetParam();
  ui::ScriptedReplies replies;
  if (!c.day) replies.Push(ui::vbOK);
  auto dialog = NewBankAccount();
  // A sound balance, so that the date is the one thing left to refuse.
  TypeInto(dialog->R1, QStringLiteral("100"));
  TypeInto(dialog->DateTimePicker1, QString::fromUtf8(c.typed));
  QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
  if (!c.day) {
    // Exactly one message: leaving the box and pressing OK must not each raise their own.
    ASSERT_EQ(replies.Requests().size(), 1) << c.what;
    const QString prompt = replies.LastRequest().prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("“启用日期”")) && prompt.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << prompt.toStdString();
    EXPECT_FALSE(dialog->ResultDlg) << c.what;
    EXPECT_EQ(dialog->DateTimePicker1->text(), QString::fromUtf8(c.typed)) << c.what << ": the box keeps the typing";
    EXPECT_EQ(Stored(QStringLiteral("启用日期")), QStringLiteral("(none)")) << c.what << ": nothing stored";
    return;
  }
  EXPECT_TRUE(replies.Requests().isEmpty()) << c.what;
  EXPECT_TRUE(dialog->ResultDlg) << c.what;
  // The database formats the date itself, so the comparison does not hang on how a date value
  // turns into text here.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT Format(启用日期,'yyyy-mm-dd') FROM 账户管理 WHERE 账户代码='1002'")).toString(),
            QString::fromUtf8(c.day))
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(Typed, StartDates, kDays);

// ---- the filters' days ----

class JournalFilterDays : public TypedBoxes, public ::testing::WithParamInterface<DayCase> {};

TEST_P(JournalFilterDays, TheJournalFilterHandsOverTheDaysTypedOrRefusesOnceNamingTheBox) {
  const DayCase& c = GetParam();
  AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
  ui::ScriptedReplies replies;
  if (!c.day) replies.Push(ui::vbOK);
  ReportFilter target;
  Frm出纳管理_账簿过滤 dialog(target);
  dialog.setWindowTitle(QStringLiteral("现金日记账"));
  // Registered before Run(), which does not return until the modal dialog has closed; the typing
  // has to happen from inside it.
  OnNextModal<Frm出纳管理_账簿过滤>([&](Frm出纳管理_账簿过滤& shown) {
    EXPECT_EQ(shown.DateTimePicker1->text(), QStringLiteral("2016-01-01"));
    EXPECT_EQ(shown.DateTimePicker2->text(), QStringLiteral("2016-01-31"));
    TypeInto(shown.DateTimePicker1, QStringLiteral("2016/1/5"));
    TypeInto(shown.DateTimePicker2, QString::fromUtf8(c.typed));
    shown.BtnOK->click();
    // Still visible means that OK was refused. Cancel must then close the dialog, or Run() would
    // never return.
    if (shown.isVisible()) {
      EXPECT_EQ(shown.DateTimePicker2->text(), QString::fromUtf8(c.typed)) << c.what << ": the box keeps the typing";
      shown.BtnCancel->click();
    }
  });
  EXPECT_EQ(dialog.Run(), c.day != nullptr) << c.what;
  if (c.day) {
    EXPECT_EQ(target.BeginDate, QStringLiteral("2016-01-05")) << c.what;
    EXPECT_EQ(target.EndDate, QString::fromUtf8(c.day)) << c.what;
    EXPECT_TRUE(replies.Requests().isEmpty()) << c.what;
    return;
  }
  // The first day, 2016/1/5, was sound, yet it must not arrive either: the target takes both days
  // or neither.
  EXPECT_TRUE(target.BeginDate.isEmpty()) << c.what << ": nothing handed over";
  ASSERT_EQ(replies.Requests().size(), 1) << c.what;
  const QString prompt = replies.LastRequest().prompt;
  EXPECT_TRUE(prompt.contains(QStringLiteral("“终止日期”")) && prompt.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << prompt.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Typed, JournalFilterDays, kDays);

// ---- the cash count's day ----

TEST_F(TypedBoxes, TheCashCountShowsTheBookOfTheDayTypedAndNoBookForNoDay) {
  // The book behind the figures: 1,000 at the start, 300 in on 5 January and 50 out on 20 January.
  AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("1000"), QStringLiteral("0"));
  AddVoucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 1, 5), QStringLiteral("300"), QString());
  AddVoucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 1, 20), QString(), QStringLiteral("50"));
  ui::ScriptedReplies replies;
  Frm出纳管理_现金盘点 dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // Reads four neighbouring cells of the sheet: the balance brought forward, the day's receipts,
  // the day's payments and the balance at its end.
  const auto book = [&] {
    QStringList cells;
    for (int c = 1; c <= 4; ++c) cells << dialog.fpSpread1->Text(c, 2);
    return cells;
  };
  // Each closing figure is opening plus in less out: 1,000 + 300 = 1,300 on the 5th, 1,300 - 50 =
  // 1,250 on the 20th. The third case goes back to the 6th, a day without movement, so the payment
  // of the 20th must vanish again.
  for (const auto& [typed, expected] : std::vector<std::pair<QString, QStringList>>{
           {QStringLiteral("2016/1/5"), {"1,000.00", "300.00", "0.00", "1,300.00"}},
           {QStringLiteral("20160120"), {"1,300.00", "0.00", "50.00", "1,250.00"}},
           {QStringLiteral("2016年1月6日"), {"1,300.00", "0.00", "0.00", "1,300.00"}}}) {
    TypeInto(dialog.DateTimePicker1, typed);
    QTest::keyClick(dialog.DateTimePicker1, Qt::Key_Return);
    EXPECT_EQ(book(), expected) << typed.toStdString();
    EXPECT_TRUE(dialog.isVisible()) << "Enter reads the day and leaves the dialog open";
  }
  replies.Push(ui::vbOK);
  TypeInto(dialog.DateTimePicker1, QStringLiteral("2016-01-32"));
  QTest::keyClick(dialog.DateTimePicker1, Qt::Key_Return);
  // A count of one also shows that the three sound days above raised no message.
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("“截止日期”"))) << replies.LastRequest().prompt.toStdString();
  // The sheet held 1,300.00 for 6 January just before, so blank cells prove that it was cleared
  // and not merely left alone.
  EXPECT_EQ(book(), QStringList({"", "", "", ""})) << "no figures of another day beside the refused one";
  EXPECT_EQ(dialog.DateTimePicker1->text(), QStringLiteral("2016-01-32"));
}

}  // namespace
