/*
 * Checks how ControlItems turns events that a control raises by name, and real mouse input on a
 * button, into Qt signals that carry the ControlItem concerned. The fixture holds one collection
 * and one fake element. A test adds the control with its kind, attaches QSignalSpy objects, fires
 * the event and reads the recorded arguments. The spies have to be attached before the event,
 * because they record only later emissions.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "platform/automation/object.h"
#include "template/controls/control_items.h"
#include "template/controls/plain_controls.h"

using automation::Variant;
using template_controls::ControlItem;
using template_controls::ControlItems;

namespace {

// A control that raises whatever event a test asks for, as an element raises its events.
class FakeElement : public QWidget, public automation::Object {
public:
  explicit FakeElement(QWidget* parent) : QWidget(parent) {}
  // The list is taken by value, so a test can pass a braced list and RaiseEvent gets an lvalue
  // private to this call.
  void Fire(const QString& event, std::vector<Variant> args = {}) { RaiseEvent(event, args); }
};

// Two int16 values, then two floats, in the order the mouse signals report them after the item. At
// 15 twips a pixel, 150 and 45 stand for 10 and 3 pixels.
std::vector<Variant> MouseArgs() { return {Variant(int16_t(1)), Variant(int16_t(2)), Variant(150.0f), Variant(45.0f)}; }

class Sink : public ::testing::Test {
protected:
  // Members are destroyed in reverse order: items goes first, while the element still lives, and
  // canvas then deletes the element as its child.
  QWidget canvas;
  ControlItems items;
  // Owned by canvas. A test may still delete it early, since a child's destructor takes it off its
  // parent's list.
  FakeElement* element = new FakeElement(&canvas);
};

TEST_F(Sink, ClickIsDroppedAndDblClickRaised) {
  ControlItem* item = items.Add(element, 0);
  QSignalSpy clicks(&items, &ControlItems::CtlClick);
  QSignalSpy doubles(&items, &ControlItems::DblClick);
  element->Fire(QStringLiteral("Click"));
  EXPECT_EQ(clicks.count(), 0);
  element->Fire(QStringLiteral("DblClick"));
  ASSERT_EQ(doubles.count(), 1);
  EXPECT_EQ(doubles[0][0].value<ControlItem*>(), item);
  EXPECT_EQ(item->Ctrl(), element);
  EXPECT_EQ(item->CtlButton(), nullptr);
}

struct EventCase {
  // The event name as the element raises it; upper and lower case count.
  const char* name;
  const char* signal;  // the signal raised, or nullptr when the name is dropped
};

class SinkEvents : public Sink, public ::testing::WithParamInterface<EventCase> {};

// Puts a spy on every signal that ControlItems itself declares, so an event that raises a wrong or
// an additional signal is caught too. Starting at methodOffset() leaves out the signals inherited
// from QObject.
TEST_P(SinkEvents, RaiseTheirSignalOrNothing) {
  items.Add(element, 0);
  std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
  const QMetaObject* meta = items.metaObject();
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
    if (meta->method(i).methodType() == QMetaMethod::Signal)
      spies.emplace_back(QString::fromLatin1(meta->method(i).name()), std::make_unique<QSignalSpy>(&items, meta->method(i)));
  // Equals the number of cases below that expect a signal. A new signal fails here until this
  // count is changed, and it needs a case of its own.
  ASSERT_EQ(spies.size(), 13u);
  // All events get the four mouse arguments, so those whose signals carry fewer must cope with a
  // longer list.
  element->Fire(QString::fromLatin1(GetParam().name), MouseArgs());
  QStringList raised;
  for (const auto& [name, spy] : spies)
    for (int k = 0; k < spy->count(); ++k) raised << name;
  const QStringList expected = GetParam().signal ? QStringList{QString::fromLatin1(GetParam().signal)} : QStringList{};
  EXPECT_EQ(raised, expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SinkEvents,
    ::testing::Values(EventCase{"MouseDown", "MouseDown"}, EventCase{"MouseMove", "MouseMove"}, EventCase{"MouseUp", "MouseUp"},
                      EventCase{"DropDownOpen", "DropDownOpen"}, EventCase{"DropDownPicClick", "DropDownPicClick"},
                      EventCase{"DropDownClose", "DropDownClose"}, EventCase{"SaveClick", "SaveClick"},
                      EventCase{"CtlGotFocus", "CtlGotFocus"}, EventCase{"CtlLostFocus", "CtlLostFocus"},
                      EventCase{"DblClick", "DblClick"}, EventCase{"Change", "Change"}, EventCase{"SelChange", "SelChange"},
                      EventCase{"CtlClick", "CtlClick"}, EventCase{"mousedown", nullptr}, EventCase{"Mousedown", nullptr},
                      EventCase{"Click", nullptr}, EventCase{"KeyDown", nullptr}, EventCase{"KeyPress", nullptr},
                      EventCase{"Resize", nullptr}, EventCase{"TextChanged", nullptr}));

// Place 0 holds the item, places 1 to 4 the event's own arguments, and place 5 the kind given to
// Add, here 0.
TEST_F(Sink, MouseEventsPassTheirArgumentsAndTheKind) {
  ControlItem* item = items.Add(element, 0);
  QSignalSpy spy(&items, &ControlItems::MouseDown);
  element->Fire(QStringLiteral("MouseDown"), MouseArgs());
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].value<ControlItem*>(), item);
  EXPECT_EQ(spy[0][1].value<int16_t>(), 1);
  EXPECT_EQ(spy[0][2].value<int16_t>(), 2);
  EXPECT_EQ(spy[0][3].value<float>(), 150.0f);
  EXPECT_EQ(spy[0][4].value<float>(), 45.0f);
  EXPECT_EQ(spy[0][5].value<int16_t>(), 0);
}

TEST_F(Sink, DropDownCloseCarriesItsId) {
  ControlItem* item = items.Add(element, 0);
  QSignalSpy spy(&items, &ControlItems::DropDownClose);
  element->Fire(QStringLiteral("DropDownClose"), {Variant(int32_t(7))});
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].value<ControlItem*>(), item);
  EXPECT_EQ(spy[0][1].value<int32_t>(), 7);
}

TEST_F(Sink, ACheckBoxClickIsKind0AndAButtonClickKind1) {
  auto* button = new template_controls::PushButtonControl(&canvas);
  button->resize(80, 24);
  canvas.show();
  items.Add(element, 0);
  ControlItem* buttonItem = items.Add(button, 1);
  EXPECT_EQ(buttonItem->CtlButton(), button);
  EXPECT_EQ(buttonItem->Ctrl(), nullptr);
  QSignalSpy clicks(&items, &ControlItems::CtlClick);
  element->Fire(QStringLiteral("CtlClick"));
  QTest::mouseClick(button->Button(), Qt::LeftButton, {}, QPoint(10, 5));
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_EQ(clicks[0][1].value<int16_t>(), 0);
  EXPECT_EQ(clicks[1][0].value<ControlItem*>(), buttonItem);
  EXPECT_EQ(clicks[1][1].value<int16_t>(), 1);
}

// The pixel position is multiplied by 15: (10, 6) arrives as 150 and 90. One move may be delivered
// more than once, so only the last is read.
TEST_F(Sink, AMouseMoveOverAButtonIsKind1InTwips) {
  auto* button = new template_controls::PushButtonControl(&canvas);
  button->resize(80, 24);
  canvas.show();
  items.Add(button, 1);
  QSignalSpy moves(&items, &ControlItems::MouseMove);
  QTest::mouseMove(button->Button(), QPoint(10, 6));
  ASSERT_GE(moves.count(), 1);
  const QList<QVariant> last = moves.last();
  EXPECT_EQ(last[3].value<float>(), 150.0f);
  EXPECT_EQ(last[4].value<float>(), 90.0f);
  EXPECT_EQ(last[5].value<int16_t>(), 1);
}

TEST_F(Sink, TwoWindowsReceiveOnlyTheirOwnControlsEvents) {
  ControlItems other;
  auto* second = new FakeElement(&canvas);
  items.Add(element, 0);
  other.Add(second, 0);
  QSignalSpy mine(&items, &ControlItems::Change);
  QSignalSpy theirs(&other, &ControlItems::Change);
  element->Fire(QStringLiteral("Change"));
  EXPECT_EQ(mine.count(), 1);
  EXPECT_EQ(theirs.count(), 0);
}

TEST_F(Sink, ADeletedElementsItemIsDroppedAndTheOthersStillReport) {
  auto* second = new FakeElement(&canvas);
  items.Add(element, 0);
  ControlItem* secondItem = items.Add(second, 0);
  delete element;
  EXPECT_EQ(items.Count(), 1);
  QSignalSpy spy(&items, &ControlItems::SelChange);
  second->Fire(QStringLiteral("SelChange"));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].value<ControlItem*>(), secondItem);
}

// Add still returns an item for kind 2, but it is connected to nothing and both of its accessors
// give null.
TEST_F(Sink, AnUnknownKindHoldsNoControlAndRaisesNothing) {
  ControlItem* item = items.Add(element, 2);
  QSignalSpy spy(&items, &ControlItems::DblClick);
  element->Fire(QStringLiteral("DblClick"));
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(item->Ctrl(), nullptr);
  EXPECT_EQ(item->CtlButton(), nullptr);
}

}  // namespace
