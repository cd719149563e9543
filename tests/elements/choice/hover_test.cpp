// Hover ticks of the three elements, driven one tick at a time: MouseEnter and MouseLeave, the
// outer ring and when tracking stops.
#include "elements/choice/check_box.h"
#include "elements/choice/combo_box.h"
#include "elements/choice/date_box.h"
#include "elements/choice/event_log.h"
#include "elements/text_editor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace elements {
namespace {

using testing::EventLog;

// Each element with its hover tick and timer reachable from the tests.
template <class E>
struct Hoverable : E {
  using E::E;
  using E::HoverOn;
  using E::HoverTick;
  using E::HoverTimerActive;
};

void MoveOver(QWidget* widget)
{
  const QPoint pos(3, 3);
  QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

struct HoverFixture : ::testing::Test {
  QWidget window;
  QWidget* other = new QWidget(&window);
  const QPoint cursor{7, 9};
  HoverFixture()
  {
    window.resize(400, 200);
    other->setGeometry(300, 150, 50, 20);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
  }
};

TEST_F(HoverFixture, DropDownEntersEveryTickAndLeavesOnceTheListIsClosed)
{
  auto* box = new Hoverable<SComboBox>(&window);
  box->setGeometry(10, 10, 150, 24);
  box->SetStatus(1);
  box->Refresh();
  box->AddItem("A", 1, {});
  MoveOver(box);
  EXPECT_TRUE(box->HoverTimerActive());
  EventLog log(*box);
  box->HoverTick(true, cursor);
  box->HoverTick(true, cursor);
  EXPECT_EQ(log.Calls("MouseEnter"), (QStringList{"MouseEnter(7, 9)", "MouseEnter(7, 9)"}));
  EXPECT_TRUE(box->HoverOn());
  box->OpenCombo();
  log.Clear();
  box->HoverTick(false, cursor);  // the list is open: its own watch closes it
  EXPECT_TRUE(log.Names({}).isEmpty());
  EXPECT_TRUE(box->HoverTimerActive());
  QTest::mouseClick(other, Qt::LeftButton);  // a press outside closes the list
  EXPECT_FALSE(box->DropDownShown());
  EXPECT_EQ(log.Count("MouseLeave"), 1);
  EXPECT_FALSE(box->HoverTimerActive());
}

TEST_F(HoverFixture, DropDownStaysLitWhileItsTextIsEdited)
{
  auto* box = new Hoverable<SComboBox>(&window);
  box->setGeometry(10, 10, 150, 24);
  box->SetStatus(1);
  box->Refresh();
  box->Text1()->setFocus();
  EventLog log(*box);
  box->HoverTick(false, cursor);
  EXPECT_EQ(log.Names({}), (QStringList{"MouseEnter"}));
  other->setFocus();
  log.Clear();
  box->HoverTick(false, cursor);
  EXPECT_EQ(log.Calls("MouseLeave"), (QStringList{"MouseLeave(7, 9)"}));
  EXPECT_FALSE(box->HoverOn());
  EXPECT_FALSE(box->HoverTimerActive());
}

TEST_F(HoverFixture, DisabledOrDesignDropDownDoesNotLightUp)
{
  auto* box = new Hoverable<SComboBox>(&window);
  box->setGeometry(10, 10, 150, 24);
  EventLog log(*box);
  MoveOver(box);
  box->HoverTick(true, cursor);
  box->SetStatus(1);
  box->SetEnabled(false);
  box->Refresh();
  box->HoverTick(true, cursor);
  EXPECT_EQ(log.Count("MouseMove"), 1);
  EXPECT_EQ(log.Count("MouseEnter"), 0);
  EXPECT_FALSE(box->HoverOn());
}

TEST_F(HoverFixture, CheckBoxEntersWhileInsideAndLeavesOnce)
{
  auto* box = new Hoverable<SCheckBox>(&window);
  box->setGeometry(10, 10, 24, 24);
  box->SetStatus(1);
  MoveOver(box->MarkArea());
  EXPECT_TRUE(box->HoverTimerActive());
  EventLog log(*box);
  box->HoverTick(true, cursor);
  EXPECT_TRUE(box->HoverOn());
  box->HoverTick(false, cursor);
  EXPECT_EQ(log.Names({}), (QStringList{"MouseEnter", "MouseLeave"}));
  EXPECT_FALSE(box->HoverTimerActive());
  box->SetReadOnly(true);
  MoveOver(box->MarkArea());
  EXPECT_FALSE(box->HoverTimerActive());
}

TEST_F(HoverFixture, DateBoxRingStaysLitWhileFocusedAndRaisesNoEnterOrLeave)
{
  auto* box = new Hoverable<SDateBox>(&window);
  box->setGeometry(10, 10, 260, 24);
  box->SetStatus(1);
  box->Refresh();
  box->Face()->setFocus();
  EventLog log(*box);
  box->HoverTick(false, cursor);
  EXPECT_TRUE(box->HoverOn());
  other->setFocus();
  box->HoverTick(false, cursor);
  EXPECT_FALSE(box->HoverOn());
  EXPECT_FALSE(box->HoverTimerActive());
  EXPECT_EQ(log.Count("MouseEnter") + log.Count("MouseLeave"), 0);
}

}  // namespace
}  // namespace elements
