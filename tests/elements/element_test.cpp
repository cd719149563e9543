// The element base as a new kind sees it: a small kind with one member of its own and one inner part.

#include "element_test_support.h"
#include "elements/element.h"
#include "elements/element_classes.h"
#include "elements/font_object.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/error.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/automation/safe_array.h"

namespace elements {
namespace {

using automation::Variant;
using testing::EventLog;
using testing::Host;

class SProbe : public Element {
 public:
  explicit SProbe(QWidget* parent = nullptr) : Element(parent) {
    part = new QWidget(this);
    part->setGeometry(10, 10, 30, 20);
    part->setFocusPolicy(Qt::StrongFocus);
    ForwardMouseEvents(part);
  }
  QString ClassName() const override { return "SProbe"; }
  QStringList DeclaredEvents() const override { return {"MouseDown", "MouseMove", "MouseUp"}; }
  QStringList PropertyKeys() const override { return {"Extra", "Value", "BackColor", "Font", "PrtFont", "RunCode"}; }

  int Extra = 7;
  QWidget* part;
  QStringList focus;

 protected:
  const automation::MemberTableBase* KindMembers() const override {
    static const auto table = automation::Members<SProbe>().property(
        "Extra", [](SProbe& p) { return Variant(int32_t(p.Extra)); },
        [](SProbe& p, const Variant& v) { p.Extra = v.toLong(); p.PropertyChanged("Extra"); });
    return &table;
  }
  bool HasCommonMember(const QString& name) const override { return name != "Required"; }
  bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override {
    if (key != "Extra") return false;
    Extra = bag.ReadProperty(key, Variant(int32_t(7))).toLong();
    return true;
  }
  bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override {
    if (key != "Extra") return false;
    bag.WriteProperty(key, Variant(int32_t(Extra)), Variant(int32_t(7)));
    return true;
  }
  void OnEnterFocus() override { focus << "enter"; }
  void OnExitFocus() override { focus << "exit"; }
};

TEST(ElementBase, CommonMembersByNameWithTheirDefaults) {
  SProbe probe;
  const struct {
    const char* name;
    Variant value;
  } rows[] = {
      {"Status", Variant(int32_t(0))},       {"Value", Variant("")},
      {"Text", Variant("")},                 {"Enabled", Variant(true)},
      {"Locked", Variant(false)},            {"ReadOnly", Variant(false)},
      {"BackColor", Variant(int32_t(0xFFFFFF))}, {"ForeColor", Variant(int32_t(0x80000012u))},
      {"BorderStyle", Variant(int32_t(1))},  {"BorderColor", Variant(int32_t(14001492))},
      {"PrtLeft", Variant(0.0)},             {"PrtTop", Variant(0.0)},
      {"PrtWidth", Variant(0.0)},            {"PrtHeight", Variant(0.0)},
      {"PrtFont", Variant("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9")},
      {"PrtFontColor", Variant(int32_t(0))}, {"PrtChrSpace", Variant(0.0)},
      {"RunCode", Variant("")},
  };
  for (const auto& row : rows) {
    const Variant got = probe.Get(row.name);
    EXPECT_EQ(got.toString(), row.value.toString()) << row.name;
  }
  EXPECT_EQ(probe.Get("extra").toLong(), 7);  // names are matched without regard to case
  EXPECT_THROW(probe.Get("Required"), automation::VbError);  // a member the kind lacks
  try {
    probe.Get("NoSuchMember");
    ADD_FAILURE();
  } catch (const automation::VbError& e) {
    EXPECT_EQ(e.number, automation::err::NoSuchMember);
  }
}

TEST(ElementBase, AssignmentsStoreAndSignalTheirName) {
  SProbe probe;
  QSignalSpy changed(&probe, &Element::propertyChanged);
  probe.Let("PrtLeft", Variant(12.5));
  probe.Let("RunCode", Variant("Sub Change()\nEnd Sub"));
  probe.Let("Extra", Variant(int32_t(3)));
  probe.Call("Refresh");
  EXPECT_EQ(probe.PrtLeft(), 12.5);
  EXPECT_EQ(probe.RunCode(), "Sub Change()\nEnd Sub");
  EXPECT_EQ(probe.Extra, 3);
  ASSERT_EQ(changed.count(), 3);
  EXPECT_EQ(changed[0][0].toString(), "PrtLeft");
  EXPECT_EQ(changed[2][0].toString(), "Extra");
}

TEST(ElementBase, FontObjectIsSetByReference) {
  SProbe probe;
  QFont f(QStringLiteral("黑体"));
  f.setPointSizeF(10.5);
  f.setBold(true);
  Variant font(StdFont::Create(f));
  probe.Invoke("Font", automation::InvokeKind::PropertySet, std::span<Variant>(&font, 1));
  EXPECT_EQ(probe.Font().family(), "黑体");
  const Variant back = probe.Get("Font");
  ASSERT_TRUE(back.isObject());
  EXPECT_EQ(back.toObject()->Get("Size").toDouble(), 10.5);
  EXPECT_TRUE(back.toObject()->Get("Bold").toBool());
  Variant notAFont("宋体");
  EXPECT_THROW(probe.Invoke("Font", automation::InvokeKind::PropertySet, std::span<Variant>(&notAFont, 1)),
               automation::VbError);
}

// On a canvas shown at another scale than the screen's the element draws its text at the text
// zoom; what it was set to, scripts read back, and a font set later is drawn at the zoom too.
TEST(ElementBase, TextZoomDrawsTheFontLargerAndKeepsTheFontAsSet) {
  SProbe probe;
  QFont nine(QStringLiteral("宋体"));
  nine.setPointSizeF(9);
  probe.SetFont(nine);
  probe.SetTextZoom(3.125);  // a 300 dpi scan shown pixel for pixel on a 96 dpi screen
  EXPECT_DOUBLE_EQ(probe.font().pointSizeF(), 28.125);
  EXPECT_DOUBLE_EQ(probe.Font().pointSizeF(), 9);
  EXPECT_EQ(probe.Get("Font").toObject()->Get("Size").toDouble(), 9);
  QFont twelve = nine;
  twelve.setPointSizeF(12);
  Variant font(StdFont::Create(twelve));
  probe.Invoke("Font", automation::InvokeKind::PropertySet, std::span<Variant>(&font, 1));
  EXPECT_DOUBLE_EQ(probe.font().pointSizeF(), 37.5);
  EXPECT_EQ(probe.Get("Font").toObject()->Get("Size").toDouble(), 12);
  probe.SetTextZoom(1);
  EXPECT_DOUBLE_EQ(probe.font().pointSizeF(), 12);
}

TEST(ElementBase, ContainerMembersPlaceTheElement) {
  Host host;
  auto* probe = new SProbe(&host);
  Variant args[] = {Variant(20.0), Variant(30.0), Variant(100.0), Variant(40.0)};
  probe->Call("Move", args);
  EXPECT_EQ(probe->geometry(), QRect(20, 30, 100, 40));
  probe->Let("Left", Variant(5.0));
  EXPECT_EQ(probe->Get("Left").toDouble(), 5);
  probe->Let("Visible", Variant(false));
  EXPECT_FALSE(probe->Get("Visible").toBool());
  EXPECT_EQ(Element::FromHwnd(probe->hwnd()), probe);
}

TEST(ElementBase, MouseOnAPartIsRelativeToThePartInTwips) {
  Host host;
  auto* probe = new SProbe(&host);
  probe->setGeometry(0, 0, 100, 50);
  host.ShowActive();
  EventLog log(*probe);
  log.withArguments = true;
  QTest::mouseClick(probe->part, Qt::RightButton, Qt::ShiftModifier, QPoint(2, 3));
  QTest::mouseClick(probe, Qt::LeftButton, Qt::ControlModifier, QPoint(60, 40));
  EXPECT_EQ(log.events, QStringList({"MouseDown(2,1,30,45)", "MouseUp(2,1,30,45)", "MouseDown(1,2,900,600)",
                                     "MouseUp(1,2,900,600)"}));
}

TEST(ElementBase, FocusEntersOnceAndLeavesOnce) {
  Host host;
  auto* probe = new SProbe(&host);
  auto* second = new QWidget(probe);
  second->setFocusPolicy(Qt::StrongFocus);
  probe->setGeometry(0, 0, 100, 50);
  host.ShowActive();
  probe->part->setFocus();
  second->setFocus();  // moving inside the element is no entry
  host.FocusOther();
  EXPECT_EQ(probe->focus, QStringList({"enter", "exit"}));
}

TEST(ElementBase, PersistenceInTheKindsOrderWithoutDefaults) {
  SProbe probe;
  PropertyBag empty;
  probe.WriteProperties(empty);
  EXPECT_TRUE(empty.IsEmpty());
  probe.Extra = 9;
  probe.SetRunCode("x");
  probe.SetBackColor(0xEEEEEE);
  PropertyBag bag;
  probe.WriteProperties(bag);
  EXPECT_EQ(bag.Keys(), QStringList({"Extra", "BackColor", "RunCode"}));
  SProbe restored;
  restored.ReadProperties(bag);
  EXPECT_EQ(restored.Extra, 9);
  EXPECT_EQ(restored.RunCode(), "x");
  EXPECT_EQ(restored.BackColor(), 0xEEEEEE);
  // Writing a default again removes the entry.
  restored.SetRunCode("");
  restored.WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("RunCode"));
}

TEST(ElementBase, StoredValuesCompareNullAndByteBlocksWithoutError) {
  const Variant bytes = Variant::Array(automation::SafeArray::FromValues(
      {Variant::Byte(0x89), Variant::Byte('P'), Variant::Byte('N'), Variant::Byte('G')}));
  const struct {
    Variant a, b;
    bool same;
  } rows[] = {
      {Variant::Null(), Variant::Null(), true},
      {Variant::Null(), Variant(""), false},
      {Variant(int32_t(0)), Variant::Null(), false},
      {bytes, Variant(), false},
      {bytes, bytes, false},  // a picture is always written out
  };
  for (const auto& row : rows) EXPECT_EQ(SameStoredValue(row.a, row.b), row.same);
  PropertyBag bag;
  bag.WriteProperty("ImageStream", bytes, Variant());
  EXPECT_TRUE(bag.Contains("ImageStream"));
}

TEST(ElementBase, ClassIdentifiersOfTheTextElements) {
  RegisterTextElementClasses();
  Host host;
  for (const char* kind : {"STextBox", "SLabel", "SMoney", "SSpace"}) {
    const QString id = QStringLiteral("TavrixVantrel.") + kind;
    Element* e = CreateElement(id, QStringLiteral("x"), &host);
    ASSERT_NE(e, nullptr) << kind;
    EXPECT_EQ(e->ClassName(), kind);
    EXPECT_EQ(e->ClassIdentifier(), id);
    EXPECT_TRUE(automation::IsClassRegistered(id));
    EXPECT_EQ(automation::CreateObject(id)->TypeName(), kind);
  }
}

TEST(ElementBase, OleColours) {
  EXPECT_EQ(ToQColor(Rgb(201, 199, 186)), QColor(201, 199, 186));
  EXPECT_EQ(ToQColor(0xD5A554), QColor(0x54, 0xA5, 0xD5));
  EXPECT_EQ(FromQColor(QColor(0x54, 0xA5, 0xD5)), 0xD5A554);
  EXPECT_EQ(ToQColor(kButtonText), QApplication::palette().color(QPalette::ButtonText));
}

}  // namespace
}  // namespace elements
