// The month boxes of 资金月报表's filter typed as a clerk types (a click, Ctrl+A, the keys): each
// hands over the month typed in any of the forms people write a month in, or one message naming
// the box stops 确  定 with the typing left as it was, never another month.

#include <QApplication>
#include <QTest>

#include "cashier/cashier_fixture.h"
#include "cashier/filter_dialogs.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "platform/ui/scripted_replies.h"
#include "support/typed_text.h"

namespace {

using namespace cashier;
using frame_test::OnNextModal;

struct MonthCase {
  const char* what;
  const char* from;   // typed into the from-month
  const char* to;     // typed into the to-month
  const char* begin;  // handed over; nullptr: refused
  const char* end;
  const char* refusal;  // the one message, or a part of it
};

class MonthlyFilterMonths : public cashier_test::AccountSetTest, public ::testing::WithParamInterface<MonthCase> {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    ShowInFrame(QStringLiteral("2016年03月"));
    AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
  }
  void TearDown() override {
    frame::MDIFrm::Destroy();
    AccountSetTest::TearDown();
  }
};

TEST_P(MonthlyFilterMonths, TheMonthsTypedAreHandedOverOrOneMessageNamesTheBox) {
  const MonthCase& c = GetParam();
  ui::ScriptedReplies replies;
  if (!c.begin) replies.Push(ui::vbOK);
  ReportFilter target;
  Frm出纳管理_月报表过滤 dialog(target);
  OnNextModal<Frm出纳管理_月报表过滤>([&](Frm出纳管理_月报表过滤& shown) {
    EXPECT_EQ(shown.DateTimePicker1->text(), QStringLiteral("2016年03月")) << "both start in the current period";
    EXPECT_EQ(shown.DateTimePicker2->text(), QStringLiteral("2016年03月"));
    test_support::TypeOver(shown.DateTimePicker1, QString::fromUtf8(c.from));
    test_support::TypeOver(shown.DateTimePicker2, QString::fromUtf8(c.to));
    shown.Combo1->setFocus(Qt::MouseFocusReason);  // the boxes are left before 确  定
    QTest::mouseClick(shown.BtnOK, Qt::LeftButton);
    if (shown.isVisible()) {
      EXPECT_EQ(shown.DateTimePicker1->text(), QString::fromUtf8(c.from)) << c.what << ": the typing stays";
      EXPECT_EQ(shown.DateTimePicker2->text(), QString::fromUtf8(c.to)) << c.what << ": the typing stays";
      shown.BtnCancel->click();
    }
  });
  EXPECT_EQ(dialog.Run(), c.begin != nullptr) << c.what;
  if (c.begin) {
    EXPECT_TRUE(replies.Requests().isEmpty()) << c.what;
    EXPECT_EQ(target.BeginDate, QString::fromUtf8(c.begin)) << c.what;
    EXPECT_EQ(target.EndDate, QString::fromUtf8(c.end)) << c.what;
    return;
  }
  EXPECT_TRUE(target.BeginDate.isEmpty()) << c.what << ": nothing handed over";
  ASSERT_EQ(replies.Requests().size(), 1) << c.what;
  const QString prompt = replies.LastRequest().prompt;
  EXPECT_TRUE(prompt.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << prompt.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Typed, MonthlyFilterMonths,
    ::testing::Values(
        MonthCase{"as the box shows a month", "2016年01月", "2016年02月", "2016-01-01", "2016-02-01", nullptr},
        MonthCase{"in Chinese with one digit", "2016年2月", "2016年2月", "2016-02-01", "2016-02-01", nullptr},
        MonthCase{"with a slash and six digits", "2016/2", "201602", "2016-02-01", "2016-02-01", nullptr},
        MonthCase{"with a dash", "2015-12", "2016-02", "2015-12-01", "2016-02-01", nullptr},
        MonthCase{"a from-month that is no month", "2016/13", "2016年02月", nullptr, nullptr, "“起始月份”须填月份（如 2016年02月），“2016/13”不是月份。"},
        MonthCase{"an emptied from-month", "", "2016年02月", nullptr, nullptr, "“起始月份”须填月份（如 2016年02月），不能空着。"},
        MonthCase{"a thirteenth to-month is named, not taken as January", "2016年01月", "2016年13月", nullptr, nullptr,
                  "“终止月份”须填月份（如 2016年02月），“2016年13月”不是月份。"},
        MonthCase{"a day is not a month", "2016年01月", "2016-02-05", nullptr, nullptr, "“终止月份”"},
        MonthCase{"months typed the wrong way round", "201602", "2016/1", nullptr, nullptr, "终止月份不能小于起始月份！"}));

}  // namespace
