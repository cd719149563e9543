// The date element under the offscreen platform: the face's Text, Change, spin buttons, keys,
// the calendar, focus and stored properties.
#include "elements/choice/date_box.h"
#include "elements/choice/date_calendar.h"
#include "elements/choice/element_window.h"
#include "elements/choice/event_log.h"

#include "platform/automation/error.h"

#include <QTest>
#include <gtest/gtest.h>

namespace elements {
namespace {

using automation::Variant;
using testing::EventLog;

int ErrorNumber(const std::function<void()>& call)
{
  try {
    call();
  } catch (const automation::VbError& e) {
    return e.number;
  }
  return 0;
}

struct DateBoxFixture : ::testing::Test, elements::testing::ElementWindow<SDateBox> {
  DateBoxFixture() { Show({600, 300}, {10, 10, 360, 30}, {400, 200, 50, 20}); }
  // The left edge of character i of the formatted value, walking cells as a press does.
  int CharLeft(const QString& formatted, int i)
  {
    const QFontMetrics m(box->font());
    int left = 0;
    for (int k = 0; k < i; ++k) left += m.horizontalAdvance(formatted[k]) + box->LabelWidth();
    return left;
  }
  void PressFace(int x) { QTest::mousePress(box->Face(), Qt::LeftButton, {}, QPoint(x, 5)); }
  void ReleaseFace(int x) { QTest::mouseRelease(box->Face(), Qt::LeftButton, {}, QPoint(x, 5)); }
};

TEST_F(DateBoxFixture, NewElementDefaults)
{
  EXPECT_EQ(box->BackStyle(), 2);
  EXPECT_EQ(box->BorderStyle(), 1);
  EXPECT_EQ(box->BorderColor(), 14001492);
  EXPECT_EQ(box->DateStyle(), 3);
  EXPECT_EQ(box->DateType(), QStringLiteral("＿年＿月＿日"));
  EXPECT_EQ(box->CtlSplit(), QStringLiteral("60,60,60"));
  EXPECT_EQ(box->LabelWidth(), 20);
  EXPECT_EQ(box->LabelStyle(), QStringLiteral("年月日"));
  EXPECT_TRUE(box->ShowLabel());
  EXPECT_EQ(box->FormatStr(), QStringLiteral("yyyy年MM月dd日"));
  EXPECT_EQ(box->Get("PrtChrSpace").toString(), QStringLiteral("60,60,60"));
  EXPECT_FALSE(box->DropDownButton());
  EXPECT_FALSE(box->UpDownButton());
}

TEST_F(DateBoxFixture, TextOfTheFaceByStyle)
{
  const struct {
    int dateStyle;
    const char* labelStyle;
    bool showLabel;
    const char* format;
    const char* value;
    const char* text;
  } cases[] = {
      {3, "年月日", true, "", "2013-03-01", "2013年03月01日"},
      {3, "年月日", false, "", "2013-03-01", "2013,03,01"},
      {3, "连字符(－)", true, "", "2013-03-01", "2013-03-01"},
      {0, "年月日", true, "", "2013-10-20", "贰零壹叁年零壹拾月零贰拾日"},
      {1, "年月日", true, "", "2013-03-01", "贰零壹叁年叁月零壹日"},
      {2, "年月日", true, "", "2013-03-01", "二○一三年三月一日"},
      {6, "年月日", true, "", "2013-03-01", "2013年3月01日"},
      {4, "时间字符", true, "", "2013-03-01 08:05:09", "08时05分09秒"},
      {5, "年月日", true, "yyyy-MM-dd", "2013-03-01 08:05:09", "2013-03-01"},
      {5, "年月日", true, "yyyy-MM-dd hh:mm:ss", "2013-3-1 8:05:09", "2013-03-01 08:05:09"},
      {3, "年月日", true, "", "abc", ""},
      {3, "年月日", true, "", "", ""},
      {5, "年月日", true, "yyyy-MM-dd", "", ""},
      // Characters the pattern does not name are copied: "/" stays "/", quoted or escaped too.
      {5, "年月日", true, "MM/dd/yyyy", "2013-03-01", "03/01/2013"},
      {5, "年月日", true, "yyyy/M/d \"/\" hh:mm", "2013-03-01 08:05:09", "2013/3/1 / 08:05"},
      {5, "年月日", true, "dd\\/MM", "2013-03-01", "01/03"},
  };
  for (const auto& c : cases) {
    box->SetDateStyle(c.dateStyle);
    box->SetLabelStyle(QString::fromUtf8(c.labelStyle));
    box->SetShowLabel(c.showLabel);
    box->SetFormatStr(QString::fromUtf8(c.format));
    box->Let("Value", Variant(c.value));
    EXPECT_EQ(box->Text(), QString::fromUtf8(c.text)) << c.dateStyle << " " << c.value;
    EXPECT_EQ(box->Value(), QString::fromUtf8(c.value));
  }
}

TEST_F(DateBoxFixture, StyleMembersWaitForTheNextRedrawAndEveryRedrawRaisesChange)
{
  FillIn();
  EventLog log(*box);
  box->SetValue(QStringLiteral("2013-03-01"));
  box->SetDateStyle(0);
  EXPECT_EQ(box->Text(), QStringLiteral("2013年03月01日"));
  box->SetText(QStringLiteral("abc"));
  box->Call("Refresh");
  EXPECT_EQ(box->Text(), QStringLiteral("贰零壹叁年零叁月零壹日"));
  box->SetValue(QStringLiteral("2013-03-01"));
  box->SetValue(QStringLiteral("2013-03-01"));
  EXPECT_EQ(log.Count("Change"), 4);
}

TEST_F(DateBoxFixture, AChangeHandlerThatAssignsValueDoesNotRecurse)
{
  EventLog log(*box);
  int depth = 0;
  int deepest = 0;
  log.On("Change", [&](std::span<Variant>) {
    ++depth;
    deepest = std::max(deepest, depth);
    box->SetValue(QStringLiteral("2020-02-02"));
    --depth;
  });
  box->SetValue(QStringLiteral("2013-03-01"));
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(log.Count("Change"), 1);
  EXPECT_EQ(box->Value(), QStringLiteral("2020-02-02"));
  EXPECT_EQ(box->Text(), QStringLiteral("2020年02月02日"));
}

TEST_F(DateBoxFixture, AWidthThatIsNoNumberStopsTheRedrawWithoutChange)
{
  box->SetCtlSplit(QStringLiteral("60,x,60"));
  EventLog log(*box);
  try {
    box->Let("Value", Variant("2013-03-01"));
    ADD_FAILURE();
  } catch (const automation::VbError& e) {
    EXPECT_EQ(e.number, automation::err::TypeMismatch);
  }
  EXPECT_EQ(log.Count("Change"), 0);
  EXPECT_EQ(box->Text(), QStringLiteral("2013年"));
}

TEST_F(DateBoxFixture, ABadWidthReachesRefreshButNotAResize)
{
  FillIn();
  box->SetValue(QStringLiteral("2013-03-01"));
  box->SetCtlSplit(QStringLiteral("60,x,60"));
  box->resize(300, 30);  // a Qt event: nobody to report to, the face keeps what it drew
  EXPECT_EQ(ErrorNumber([&] { box->Call("Refresh"); }), automation::err::TypeMismatch);
}

TEST_F(DateBoxFixture, NumeralMethodsByNameStoreBackTheirArgument)
{
  box->SetDateStyle(0);
  Variant month("1");
  Variant args[] = {Variant::ByRef(&month)};
  EXPECT_EQ(box->Call("NumToMonth", args).toString(), QStringLiteral("零壹"));
  EXPECT_EQ(month.toString(), QStringLiteral("零壹"));
}

TEST_F(DateBoxFixture, PressOnTheFaceSelectsADatePartInSpinStyle)
{
  box->SetUpDownButton(true);
  FillIn();
  box->SetValue(QStringLiteral("2024-05-06"));
  const QString formatted = QStringLiteral("2024年05月06日");
  EventLog log(*box);
  PressFace(CharLeft(formatted, 1) + 1);  // second digit of the year
  EXPECT_EQ(box->SelPart(), QStringLiteral("yyyy"));
  PressFace(CharLeft(formatted, 6) + 1);  // second digit of the month
  EXPECT_EQ(box->SelPart(), QStringLiteral("m"));
  PressFace(CharLeft(formatted, 4) + 1);  // 年 keeps the part
  EXPECT_EQ(box->SelPart(), QStringLiteral("m"));
  EXPECT_EQ(log.Count("MouseDown"), 0);
  PressFace(CharLeft(formatted, formatted.size()) + 5);  // right of the last character
  EXPECT_EQ(log.Count("MouseDown"), 1);
}

TEST_F(DateBoxFixture, SpinArrowStepsTheSelectedPartOnEveryTick)
{
  box->SetUpDownButton(true);
  FillIn();
  box->SetValue(QStringLiteral("2024-01-31"));
  PressFace(CharLeft(QStringLiteral("2024年01月31日"), 5) + 1);
  ASSERT_EQ(box->SelPart(), QStringLiteral("m"));
  auto* area = box->ButtonArea();
  ASSERT_TRUE(area->isVisible());
  EventLog log(*box);
  const QPoint up(8, 3);
  QTest::mousePress(area, Qt::LeftButton, {}, up);
  EXPECT_TRUE(box->RepeatRunning());
  EXPECT_EQ(box->Value(), QStringLiteral("2024-01-31"));  // the press itself steps nothing
  box->RepeatTick();
  EXPECT_EQ(box->Value(), QStringLiteral("2024-02-29 00:00:00"));
  EXPECT_EQ(log.Count("Change"), 2);
  box->RepeatTick();
  EXPECT_EQ(box->Value(), QStringLiteral("2024-03-29 00:00:00"));
  QTest::mouseRelease(area, Qt::LeftButton, {}, up);
  EXPECT_FALSE(box->RepeatRunning());
  EXPECT_EQ(log.Count("MouseDown"), 0);
  EXPECT_EQ(log.Count("MouseUp"), 0);
}

TEST_F(DateBoxFixture, SpinFromAnEmptyValueStartsAtNowAndStepsTheYear)
{
  box->SetUpDownButton(true);
  FillIn();
  box->SetValue(QString());
  auto* area = box->ButtonArea();
  const QPoint up(8, 3);
  QTest::mousePress(area, Qt::LeftButton, {}, up);
  EXPECT_EQ(box->SelPart(), QStringLiteral("yyyy"));
  const QDate today = QDate::currentDate();
  EXPECT_TRUE(box->Value().startsWith(today.toString(QStringLiteral("yyyy-MM-dd"))));
  box->RepeatTick();
  EXPECT_TRUE(box->Value().startsWith(QString::number(today.year() + 1)));
  QTest::mouseRelease(area, Qt::LeftButton, {}, up);
}

TEST_F(DateBoxFixture, FaceKeysStepTheDayAndClear)
{
  FillIn();
  box->SetValue(QStringLiteral("2024-03-01"));
  box->Face()->setFocus();
  EventLog log(*box);
  QTest::keyClick(box->Face(), Qt::Key_Left);
  EXPECT_EQ(box->Value(), QStringLiteral("2024-02-29 00:00:00"));
  EXPECT_EQ(log.Count("Change"), 2);
  QTest::keyClick(box->Face(), Qt::Key_Right);
  EXPECT_EQ(box->Value(), QStringLiteral("2024-03-01 00:00:00"));
  log.Clear();
  QTest::keyClick(box->Face(), Qt::Key_Delete);
  EXPECT_EQ(box->Value(), QString());
  EXPECT_EQ(box->Text(), QString());
  EXPECT_EQ(log.Count("Change"), 4);  // the new value, clear, once more, the closing redraw
  EXPECT_EQ(log.Count("KeyDown"), 0);
  QTest::keyClick(box->Face(), Qt::Key_Right);  // no date: today
  EXPECT_TRUE(box->Value().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-M-d"))));
}

TEST_F(DateBoxFixture, FocusOnTheFaceRaisesMoveThenGotFocus)
{
  FillIn();
  EventLog log(*box);
  box->Face()->setFocus();
  other->setFocus();
  const QStringList names = log.Names({"Change"});
  EXPECT_EQ(names, (QStringList{"MouseMove", "CtlGotFocus", "CtlLostFocus"}));
  EXPECT_EQ(log.Calls("MouseMove").first(), QStringLiteral("MouseMove(1, 0, 1, 1)"));
}

TEST_F(DateBoxFixture, PressOpensTheCalendarAndAPickedDaySetsTheValue)
{
  box->SetDropDownButton(true);
  FillIn();
  box->SetValue(QStringLiteral("2013-03-05"));
  EventLog log(*box);
  PressFace(20);
  DateCalendar* calendar = box->Calendar();
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(log.Names(), (QStringList{"CtlGotFocus", "MouseDown"}));  // the press also focuses the face
  EXPECT_EQ(calendar->YearCaption(), QStringLiteral("2013年"));
  EXPECT_EQ(calendar->MonthCaption(), QStringLiteral("03月"));
  EXPECT_EQ(calendar->MarkedDay(), 5);
  ReleaseFace(20);
  log.Clear();
  const QPoint day20 = calendar->DayCell(20).center();
  QTest::mousePress(calendar, Qt::LeftButton, {}, day20);
  EXPECT_EQ(box->Value(), QStringLiteral("2013-03-05"));  // Change comes on the press, before the value
  EXPECT_EQ(log.Count("Change"), 1);
  QTest::mouseRelease(calendar, Qt::LeftButton, {}, day20);
  EXPECT_TRUE(box->Value().startsWith(QStringLiteral("2013-3-20 ")));
  EXPECT_EQ(box->Value().size(), QStringLiteral("2013-3-20 08:05:09").size());
  EXPECT_EQ(box->Text(), QStringLiteral("2013年03月20日"));
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(log.Count("Change"), 3);
}

TEST_F(DateBoxFixture, CalendarStepsMonthsAndYearsWithinRange)
{
  FillIn();
  box->SetValue(QStringLiteral("2024-01-15"));
  box->OpenDate();
  DateCalendar* calendar = box->Calendar();
  QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->PreviousButton().center());
  EXPECT_EQ(calendar->YearCaption() + calendar->MonthCaption(), QStringLiteral("2023年12月"));
  EXPECT_EQ(calendar->MarkedDay(), 0);
  QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->NextButton().center());
  EXPECT_EQ(calendar->MarkedDay(), 15);  // back in the selected month
  QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->YearCaptionRect().center());
  EXPECT_TRUE(calendar->SteppingYears());
  int16_t year = 9999, month = 6, day = 0;
  box->MoveDateCap(year, month, day);
  QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->NextButton().center());
  EXPECT_EQ(calendar->YearCaption(), QStringLiteral("9999年"));
  // A held button repeats through the element's repeat timer.
  QTest::mousePress(calendar, Qt::LeftButton, {}, calendar->PreviousButton().center());
  EXPECT_TRUE(box->RepeatRunning());
  box->RepeatTick();
  EXPECT_EQ(calendar->YearCaption(), QStringLiteral("9998年"));
  QTest::mouseRelease(calendar, Qt::LeftButton, {}, calendar->PreviousButton().center());
  EXPECT_FALSE(box->RepeatRunning());
}

TEST_F(DateBoxFixture, MonthGridPlacesDaysByWeekday)
{
  int16_t year = 2013, month = 2, day = 0;
  EXPECT_FALSE(box->MoveDateCap(year, month, day).isValid());
  DateCalendar* calendar = box->Calendar();
  EXPECT_EQ(calendar->DayCell(1).topLeft(), QPoint(2520 / 15, 810 / 15));  // a Friday: sixth column
  year = 2020, month = 8, day = 31;                                        // 1 August 2020 is a Saturday
  EXPECT_EQ(box->MoveDateCap(year, month, day), QDate(2020, 8, 31));
  EXPECT_EQ(calendar->DayCell(31).top(), 2210 / 15);                       // sixth row
  EXPECT_EQ(calendar->MarkedDay(), 31);
}

TEST_F(DateBoxFixture, EmptyValueOpensOnTodayMarkedTwice)
{
  FillIn();
  box->SetValue(QString());
  box->OpenDate();
  DateCalendar* calendar = box->Calendar();
  const QDate today = QDate::currentDate();
  EXPECT_EQ(calendar->ShownYear(), today.year());
  EXPECT_EQ(calendar->ShownMonth(), today.month());
  EXPECT_EQ(calendar->MarkedDay(), today.day());
  EXPECT_TRUE(calendar->TodayMarkerShown());
  EXPECT_TRUE(calendar->TodayMarker().contains(calendar->DayCell(today.day()).center()));
  EXPECT_FALSE(calendar->SteppingYears());
}

TEST(DateCalendarPlacement, BelowAboveAndShiftedLeft)
{
  QWidget owner;
  DateCalendar calendar(&owner);
  const QRect screen(0, 0, 1024, 768);
  const struct {
    QRect anchor;
    QPoint topLeft;
    bool above;
  } cases[] = {
      {QRect(100, 100, 200, 24), QPoint(100, 124), false},
      {QRect(100, 600, 200, 24), QPoint(100, 600 - DateCalendar::kHeightPx), true},
      {QRect(900, 100, 120, 24), QPoint(1024 - 36 - DateCalendar::kWidthPx, 124), false},
  };
  for (const auto& c : cases) {
    calendar.Place(c.anchor, screen);
    EXPECT_EQ(calendar.pos(), c.topLeft) << c.anchor.y();
    EXPECT_EQ(calendar.OpenedAbove(), c.above);
  }
}

TEST_F(DateBoxFixture, TodayAndClearFromTheCalendar)
{
  FillIn();
  box->SetValue(QStringLiteral("2013-03-05"));
  box->OpenDate();
  DateCalendar* calendar = box->Calendar();
  QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->TodayLineRect().center());
  EXPECT_TRUE(box->Value().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-M-d "))));
  EXPECT_FALSE(calendar->isVisible());
  box->OpenDate();
  EventLog log(*box);
  QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->ClearButton().center());
  EXPECT_EQ(box->Value(), QString());
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(log.Count("Change"), 2);
}

TEST_F(DateBoxFixture, ALeftClickOutsideClosesTheCalendarAndChangesNothing)
{
  FillIn();
  box->SetValue(QStringLiteral("2013-03-05"));
  box->OpenDate();
  QTest::mouseClick(other, Qt::RightButton);
  EXPECT_TRUE(box->Calendar()->isVisible());
  QTest::mouseClick(box->Face(), Qt::LeftButton, {}, QPoint(5, 5));  // on the element: opens afresh
  EXPECT_TRUE(box->Calendar()->isVisible());
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_FALSE(box->Calendar()->isVisible());
  EXPECT_EQ(box->Value(), QStringLiteral("2013-03-05"));
}

TEST_F(DateBoxFixture, RunningClockAddsOneSecond)
{
  box->SetUpdateTime(true);
  FillIn();
  EXPECT_TRUE(box->ClockRunning());
  box->SetValue(QStringLiteral("2013-12-31 23:59:59"));
  box->ClockTick();
  EXPECT_EQ(box->Value(), QStringLiteral("2014-01-01 00:00:00"));
  box->SetValue(QString());
  box->ClockTick();
  EXPECT_EQ(box->Value(), QString());
  box->SetUpdateTime(false);
  box->Refresh();
  EXPECT_FALSE(box->ClockRunning());
}

TEST_F(DateBoxFixture, DeletingAnElementThatHoldsTheFocus)
{
  FillIn();
  box->Face()->setFocus();
  delete box;
  box = nullptr;
  QWidget survivor(&window);
  survivor.setFocusPolicy(Qt::StrongFocus);
  survivor.show();
  survivor.setFocus();
  EXPECT_EQ(QApplication::focusWidget(), &survivor);
}

TEST_F(DateBoxFixture, SpinWinsOverTheDropDownButton)
{
  box->SetUpDownButton(true);
  box->SetDropDownButton(true);
  FillIn();
  box->SetValue(QStringLiteral("2024-05-06"));
  PressFace(1);
  EXPECT_EQ(box->SelPart(), QStringLiteral("yyyy"));
  EXPECT_FALSE(box->Calendar()->isVisible());
}

TEST_F(DateBoxFixture, ButtonAreaAtTheRightEdgeInsideTheFrame)
{
  box->SetDropDownButton(true);
  FillIn();
  EXPECT_EQ(box->ButtonArea()->geometry(), QRect(360 - 20 - 2, 2, 20, 30 - 4));
  EXPECT_EQ(box->Face()->geometry(), QRect(2, 2, 356, 26));
  box->SetBorderStyle(0);
  box->Refresh();
  EXPECT_EQ(box->ButtonArea()->geometry(), QRect(340, 0, 20, 30));
  EXPECT_EQ(box->Face()->geometry(), QRect(0, 0, 360, 30));
}

TEST_F(DateBoxFixture, AnElementTooSmallIsNotLaidOut)
{
  box->setGeometry(10, 10, 200, 3);
  box->SetStatus(1);
  EventLog log(*box);
  box->Refresh();
  EXPECT_EQ(log.Count("Change"), 0);
}

TEST_F(DateBoxFixture, DesignStateShowsNowAndForwardsPresses)
{
  box->Refresh();
  EXPECT_TRUE(box->Value().startsWith(QString::number(QDate::currentDate().year())));
  EventLog log(*box);
  PressFace(10);
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown"}));
  EXPECT_FALSE(box->Calendar()->isVisible());
}

TEST_F(DateBoxFixture, StoredPropertiesRoundTripWithoutRedrawing)
{
  box->SetDateStyle(0);
  box->SetCtlSplit(QStringLiteral("90,90"));
  box->SetDateType(QStringLiteral("＿年＿月"));
  box->SetPrtChrSpaceText(QStringLiteral("30,30"));
  box->SetUpDownButton(true);
  box->SetValue(QStringLiteral("2013-03-01"));
  PropertyBag bag;
  box->WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("LabelWidth"));
  SDateBox copy(&window);
  EventLog log(copy);
  copy.ReadProperties(bag);
  EXPECT_EQ(log.Count("Change"), 0);
  EXPECT_EQ(copy.DateStyle(), 0);
  EXPECT_EQ(copy.CtlSplit(), QStringLiteral("90,90"));
  EXPECT_EQ(copy.DateType(), QStringLiteral("＿年＿月"));
  EXPECT_EQ(copy.PrtChrSpaceText(), QStringLiteral("30,30"));
  EXPECT_TRUE(copy.UpDownButton());
  EXPECT_EQ(copy.Value(), QStringLiteral("2013-03-01"));
  EXPECT_EQ(copy.Text(), box->Text());

  SDateBox fresh(&window);
  EventLog freshLog(fresh);
  fresh.ReadProperties(PropertyBag());
  EXPECT_EQ(fresh.BackColor(), 16777215);
  EXPECT_EQ(uint32_t(fresh.ForeColor()), 2147483666u);
  EXPECT_EQ(freshLog.Count("Change"), 0);
}

}  // namespace
}  // namespace elements
