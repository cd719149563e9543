#include "entry_fixture.h"
#include "platform/ui/command_bars.h"
#include "template/controls/control_items.h"

namespace entry_test {
namespace {

using automation::Variant;

TEST_F(EntryTest, CheckBoxClickClearsTheRestOfItsGroupOnly) {
  AddTemplate(QStringLiteral("收据"));
  for (const char16_t* name : {u"甲", u"乙", u"丙"})
    AddElement(QStringLiteral("收据"), QString::fromUtf16(name), QStringLiteral("检查框"), {{u"MT2", Text(QStringLiteral("O'组"))}, {u"MT3", QStringLiteral("'1'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("丁"), QStringLiteral("检查框"), {{u"MT2", Text(QStringLiteral("别组"))}, {u"MT3", QStringLiteral("'1'")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  automation::Object* clicked = Element(window, QStringLiteral("甲"));
  clicked->RaiseEvent(QStringLiteral("CtlClick"));
  EXPECT_EQ(clicked->Get(QStringLiteral("Value")).toString(), QStringLiteral("1"));
  EXPECT_EQ(Element(window, QStringLiteral("乙"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("0"));
  EXPECT_EQ(Element(window, QStringLiteral("丙"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("0"));
  EXPECT_EQ(Element(window, QStringLiteral("丁"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("1"));
}

TEST_F(EntryTest, FocusOnALinkedElementEnablesSaveDataCommands) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("客户"), QStringLiteral("编辑框"), {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("名称"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("备注"), QStringLiteral("编辑框"), {{u"关联表名", Text(QStringLiteral("<无>"))}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ui::CommandBarControl* button = window->tbSystem()->Control(12);
  Element(window, QStringLiteral("客户"))->RaiseEvent(QStringLiteral("CtlGotFocus"));
  EXPECT_EQ(window->CurCtlName(), QStringLiteral("客户"));
  EXPECT_TRUE(button->Enabled());
  Element(window, QStringLiteral("备注"))->RaiseEvent(QStringLiteral("CtlGotFocus"));
  EXPECT_FALSE(button->Enabled());
}

}  // namespace
}  // namespace entry_test
