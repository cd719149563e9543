// The check box element under the offscreen platform: clicks, events, members by name, storing.
#include "elements/choice/check_box.h"
#include "elements/choice/event_log.h"

#include "platform/automation/error.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace elements {
namespace {

using automation::Variant;
using testing::EventLog;

struct CheckBoxFixture : ::testing::Test {
  QWidget window;
  SCheckBox* box = new SCheckBox(&window);

  CheckBoxFixture()
  {
    window.resize(200, 100);
    box->setGeometry(10, 10, 30, 30);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void ClickMark() { QTest::mouseClick(box->MarkArea(), Qt::LeftButton, {}, QPoint(10, 10)); }
};

TEST_F(CheckBoxFixture, NewBoxDefaults)
{
  EXPECT_EQ(box->CtlStyle(), QStringLiteral("空√"));
  EXPECT_EQ(box->BackStyle(), 0);
  EXPECT_EQ(box->Status(), 0);
  EXPECT_EQ(box->Get("BorderColor").toLong(), 14001492);
  EXPECT_EQ(box->Get("GroupString").toString(), QString());
  EXPECT_TRUE(box->Value().isEmpty());
  EXPECT_FALSE(box->HasMember("PrtChrSpace"));
  EXPECT_FALSE(box->HasMember("Required"));
  EXPECT_TRUE(box->HasMember("PrtFont"));
}

TEST_F(CheckBoxFixture, ClickInFillInStepsTheStateAndRaisesClickCtlClickChange)
{
  box->SetStatus(1);
  EventLog log(*box);
  ClickMark();
  EXPECT_EQ(box->Value(), QStringLiteral("1"));
  EXPECT_EQ(box->Text(), QStringLiteral("√"));
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown", "MouseUp", "Click", "CtlClick", "Change"}));
  ClickMark();
  EXPECT_EQ(box->Value(), QStringLiteral("0"));
  EXPECT_EQ(box->Text(), QStringLiteral(" "));
}

TEST_F(CheckBoxFixture, ThreeStateStyleCycles)
{
  box->SetStatus(1);
  box->SetCtlStyle(QStringLiteral("空√■"));
  QStringList marks;
  for (int i = 0; i < 4; ++i) {
    ClickMark();
    marks << box->Value() + "=" + box->Text();
  }
  EXPECT_EQ(marks, (QStringList{"1=√", "2=■", "0= ", "1=√"}));
}

TEST_F(CheckBoxFixture, UnknownStateStaysButTheEventsStillCome)
{
  box->SetStatus(1);
  box->SetValue(QStringLiteral("5"));
  EventLog log(*box);
  ClickMark();
  EXPECT_EQ(box->Value(), QStringLiteral("5"));
  EXPECT_EQ(box->Text(), QString());
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown", "MouseUp", "Click", "CtlClick", "Change"}));
}

TEST_F(CheckBoxFixture, ClicksThatAreNotAcceptedRaiseOnlyTheMouseEvents)
{
  const std::function<void(SCheckBox&)> setups[] = {
      [](SCheckBox&) {},  // design state
      [](SCheckBox& b) { b.SetStatus(1); b.SetReadOnly(true); },
      [](SCheckBox& b) { b.SetStatus(1); b.SetEnabled(false); },
  };
  for (const auto& setup : setups) {
    box->SetStatus(0);
    box->SetReadOnly(false);
    box->SetEnabled(true);
    box->SetValue(QStringLiteral("0"));
    setup(*box);
    EventLog log(*box);
    ClickMark();
    EXPECT_EQ(box->Value(), QStringLiteral("0"));
    EXPECT_EQ(log.Names(), (QStringList{"MouseDown", "MouseUp"}));
  }
}

TEST_F(CheckBoxFixture, AssigningValueRaisesNothingAndABadValueIsATypeMismatch)
{
  box->SetCtlStyle(QStringLiteral("×√"));
  EventLog log(*box);
  box->Let("Value", Variant("1"));
  EXPECT_EQ(box->Text(), QStringLiteral("√"));
  try {
    box->Let("Value", Variant("yes"));
    ADD_FAILURE();
  } catch (const automation::VbError& e) {
    EXPECT_EQ(e.number, automation::err::TypeMismatch);
  }
  EXPECT_EQ(box->Text(), QStringLiteral("√"));
  EXPECT_TRUE(log.Names().isEmpty());
}

TEST_F(CheckBoxFixture, FocusRaisesGotAndLostFocus)
{
  QWidget other(&window);
  other.setFocusPolicy(Qt::StrongFocus);
  other.show();
  other.setFocus();
  EventLog log(*box);
  box->MarkArea()->setFocus();
  other.setFocus();
  EXPECT_EQ(log.Names(), (QStringList{"CtlGotFocus", "CtlLostFocus"}));
}

TEST_F(CheckBoxFixture, DeletingABoxThatHoldsTheFocus)
{
  box->MarkArea()->setFocus();
  delete box;
  box = nullptr;
  QWidget survivor(&window);
  survivor.setFocusPolicy(Qt::StrongFocus);
  survivor.show();
  survivor.setFocus();
  EXPECT_EQ(QApplication::focusWidget(), &survivor);
}

TEST_F(CheckBoxFixture, StoredPropertiesRoundTripWithDefaultsLeftOut)
{
  box->SetCtlStyle(QStringLiteral("×√"));
  box->SetGroupString(QStringLiteral("性别"));
  box->SetBackStyle(1);
  box->SetValue(QStringLiteral("1"));
  PropertyBag bag;
  box->WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("Status"));
  EXPECT_FALSE(bag.Contains("PrtChrSpace"));
  SCheckBox copy(&window);
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.CtlStyle(), QStringLiteral("×√"));
  EXPECT_EQ(copy.GroupString(), QStringLiteral("性别"));
  EXPECT_EQ(copy.BackStyle(), 1);
  EXPECT_EQ(copy.Value(), QStringLiteral("1"));
  EXPECT_EQ(copy.Text(), QStringLiteral("√"));  // the stored Text, shown until Value is assigned
}

}  // namespace
}  // namespace elements
