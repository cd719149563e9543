/*
 * Opens bill entry windows on templates stored through the database and checks what building
 * leaves behind: toolbars and menus, the limit box, the next bill number, the elements and the
 * size of their text. The tests add the template, its element rows and the stored data first and
 * call Open last, because the window is built from those rows as it opens. Where building is
 * expected to show a message, the scripted answer is pushed before Open too. Results are then read
 * from the window's command bars or from the elements found by name.
 */
#include <QBuffer>
#include <QImage>
#include <QToolBar>

#include "entry_fixture.h"
#include "platform/automation/byte_array.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

TEST_F(EntryTest, SystemToolbarAndCustomButtonsInTabOrder) {
  AddTemplate(QStringLiteral("收据"));
  // The rows go in with TAB 7, 1, 0 and 4, out of order, so the toolbar order 键1, 键2, 键3 checked
  // below can come from TAB but not from the order of insertion. 键0 has the lowest TAB but MT1 0,
  // and the count of three shows that it stays off the custom toolbar.
  AddElement(QStringLiteral("收据"), QStringLiteral("键3"), QStringLiteral("按钮"), {{u"MT1", QStringLiteral("'1'")}, {u"TAB", QStringLiteral("7")}, {u"M预置数据", Text(QStringLiteral("三"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("键1"), QStringLiteral("按钮"), {{u"MT1", QStringLiteral("'1'")}, {u"TAB", QStringLiteral("1")}, {u"M预置数据", Text(QStringLiteral("一"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("键0"), QStringLiteral("按钮"), {{u"MT1", QStringLiteral("'0'")}, {u"TAB", QStringLiteral("0")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("键2"), QStringLiteral("按钮"), {{u"MT1", QStringLiteral("'1'")}, {u"TAB", QStringLiteral("4")}, {u"M预置数据", Text(QStringLiteral("二"))}});
  // The same relation is stored twice on purpose: the related template must still be listed once.
  Db().Execute(QStringLiteral("INSERT INTO 关联方案 (原票据, 关联票据) VALUES ('收据', '银行支票')"));
  Db().Execute(QStringLiteral("INSERT INTO 关联方案 (原票据, 关联票据) VALUES ('收据', '银行支票')"));
  // Pictures for the first and third buttons, none for the second.
  QImage icon(32, 32, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so it is filled before it is encoded.
  icon.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  icon.save(&buffer, "PNG");
  auto pictures = data::Recordset::Create();
  // The filter leaves 键2 out, so that one button has no icon to show. The lock is optimistic
  // because the loop below writes to the rows.
  pictures->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 控件名称 IN ('键1','键3')"), Db().shared_from_this(),
                data::adOpenStatic, data::adLockOptimistic);
  for (; !pictures->Eof(); pictures->MoveNext()) {
    pictures->Fields().Item(QStringLiteral("MImage")).SetValue(automation::BytesToVariant(png));
    pictures->Update();
  }
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ui::CommandBar* system = window->tbSystem();
  ASSERT_EQ(system->Count(), 17);
  const char16_t* captions[] = {u"保存", u"打印", u"预览", u"页面", u"最前", u"上一", u"下一", u"最后", u"新开票",
                                u"票据查询", u"资料表", u"保存资料", u"设置关联", u"生成票据", u"退出", u"限额：", u"限额框"};
  for (int i = 1; i <= 17; ++i) {
    ui::CommandBarControl* control = system->Control(i);
    EXPECT_EQ(control->Caption(), QString::fromUtf16(captions[i - 1]));
    // A new bill has nothing to step through, so 最前 to 最后 (5 to 8) are disabled. 保存资料 (12) is
    // disabled because no linked element has had the focus. Controls count from 1, the captions
    // array from 0.
    EXPECT_EQ(control->Enabled(), !(i >= 5 && i <= 8) && i != 12) << i;
    // Items 16 and 17 are the limit's label and box; they stay hidden since no element of this
    // template sets a limit.
    EXPECT_EQ(control->Visible(), i < 16) << i;
    // Separators stand before 打印, 最前, 新开票, 设置关联, 退出 and 限额：, so adding or moving a command shifts
    // these positions along with the captions.
    EXPECT_EQ(control->BeginGroup(), i == 2 || i == 5 || i == 9 || i == 13 || i == 15 || i == 16) << i;
    if (i < 16) {  // the hidden label and box have no widget to measure
      QWidget* widget = qobject_cast<QToolBar*>(system->Widget())->widgetForAction(control->Action());
      ASSERT_NE(widget, nullptr) << i;
      // Item 14, 生成票据, carries the drop-down of related templates and is 8 pixels wider than the
      // rest.
      EXPECT_EQ(widget->minimumSize(), i == 14 ? QSize(76, 56) : QSize(68, 56)) << i;
    }
  }
  ui::CommandBar* custom = window->tbCustom();
  ASSERT_EQ(custom->Count(), 3);
  // Ids run from 999 in tab order, and the same id looks up the button's icon. The caption comes
  // from M预置数据, while Parameter keeps the element's name.
  const struct { int id; const char16_t* caption; const char16_t* element; } buttons[] = {
      {999, u"一", u"键1"}, {1000, u"二", u"键2"}, {1001, u"三", u"键3"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(custom->Control(i + 1)->Id(), buttons[i].id);
    EXPECT_EQ(custom->Control(i + 1)->Caption(), QString::fromUtf16(buttons[i].caption));
    EXPECT_EQ(custom->Control(i + 1)->Parameter(), QString::fromUtf16(buttons[i].element));
    EXPECT_EQ(custom->Control(i + 1)->BeginGroup(), i > 0);
    // The comparison works both ways: 键2 must have no icon, and 键1 and 键3 must have one.
    EXPECT_EQ(window->Bars()->Icon(buttons[i].id).isNull(), i == 1) << buttons[i].id;
  }
  // The related template once (DISTINCT), on the toolbar and in the menu alike, rebuilt or not.
  ui::CommandBar* drop = system->Control(14)->CommandBarPopup();
  ui::CommandBar* menu = window->Bars()->ActiveMenuBar()->Control(3)->CommandBarPopup()->Control(2)->CommandBarPopup();
  // The first pass checks the lists as Open built them, the second after MyShow has run again. A
  // list that was added to instead of replaced would then count 2.
  for (int run = 0; run < 2; ++run) {
    if (run) window->MyShow();
    ASSERT_EQ(drop->Count(), 1);
    ASSERT_EQ(menu->Count(), 1);
    EXPECT_EQ(drop->Control(1)->Caption(), QStringLiteral("银行支票"));
    EXPECT_EQ(menu->Control(1)->Caption(), QStringLiteral("银行支票"));
    EXPECT_TRUE(system->Control(14)->Enabled());
  }
}

// Both elements ask for the limit with MT6 1. One gets the box, and the other causes the message
// but is still built.
TEST_F(EntryTest, MoneyLimitBoxHasOneOwner) {
  AddTemplate(QStringLiteral("收据"));
  // The two ranges differ so that the entries tell who owns the box. 金额乙 runs from 9 to 11, which
  // gives 元, 角 and 分, and with <无> the 4 entries expected. 金额甲, from 0 to 11, would give 12 units
  // and so 13 entries.
  AddElement(QStringLiteral("收据"), QStringLiteral("金额甲"), QStringLiteral("金额明细"), {{u"MT6", QStringLiteral("'1'")}, {u"MT3", QStringLiteral("'0'")}, {u"MT4", QStringLiteral("'11'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("金额乙"), QStringLiteral("金额明细"), {{u"MT6", QStringLiteral("'1'")}, {u"MT3", QStringLiteral("'9'")}, {u"MT4", QStringLiteral("'11'")}});
  ui::ScriptedReplies replies;
  // Pushed before Open because the message appears while the window is being built.
  replies.Push(ui::vbOK);
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("模板只允许一个控件设置限额！"));
  // The higher ID (built first) owns the box: 元, 角, 分.
  ui::CommandBarControl* box = window->tbSystem()->Control(17);
  EXPECT_TRUE(box->Visible());
  ASSERT_EQ(box->ListCount(), 4);
  const char16_t* items[] = {u"<无>", u"元", u"角", u"分"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box->List(i), QString::fromUtf16(items[i]));
  EXPECT_EQ(box->ListIndex(), 0);
  // The refused limit costs 金额甲 only the box: both elements are in the window.
  EXPECT_EQ(window->Controls().size(), 2u);
}

TEST_F(EntryTest, SerialNumberFollowsTheGreatestStoredNumber) {
  // The greatest stored number is raised by one and keeps its prefix: NO098 and NO099 lead to
  // NO100. Compared as text, 9 would rank above 10 and lead to 10, which is already stored; as
  // numbers, 10 is greatest and 11 follows. With nothing stored, the preset text stands.
  struct Case {
    std::vector<const char16_t*> stored;
    // Written into the SQL as it is, which is why the quotes are part of the value: this lets a
    // case store NULL as well as a text.
    const char16_t* mt13;
    const char16_t* expected;
  } cases[] = {
      {{u"NO098", u"NO099"}, u"'0'", u"NO100"},
      {{u"9", u"10"}, u"'0'", u"11"},  // digits alone compare as numbers
      {{}, u"'0'", u"预置"},
      {{u"NO099"}, u"'1'", u""},      // MT13 1 with an empty MT14: the remembered empty text
      {{u"NO099"}, u"NULL", u"预置"},  // a Null MT13 skips numbering
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString name = QStringLiteral("单%1").arg(++n);
    AddTemplate(name);
    // The numbers must be stored before the window opens, since the next one is worked out during
    // building. A fresh template for each case keeps the numbers of one case out of another's
    // table.
    for (const char16_t* value : c.stored)
      Db().Execute(QStringLiteral("INSERT INTO [票据查询_%1] (编号) VALUES (%2)").arg(name, Text(QString::fromUtf16(value))));
    AddElement(name, QStringLiteral("编号"), QStringLiteral("编辑框"),
               {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QString::fromUtf16(c.mt13)}, {u"MT14", QStringLiteral("''")},
                {u"M预置数据", Text(QStringLiteral("预置"))}});
    entry::Frm票据打印_票据打印* window = Open(name);
    EXPECT_EQ(Element(window, QStringLiteral("编号"))->Get(QStringLiteral("Value")).toString(), QString::fromUtf16(c.expected)) << n;
  }
}

TEST_F(EntryTest, RowThatCannotBeBuiltIsNamedAndTheRestAreBuilt) {
  AddTemplate(QStringLiteral("收据"));
  // This font text has no Name or Size, unlike the full list of settings used in the text size
  // test below.
  AddElement(QStringLiteral("收据"), QStringLiteral("坏字体"), QStringLiteral("编辑框"), {{u"M字体", QStringLiteral("'Bold=True'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("好"), QStringLiteral("编辑框"));
  AddElement(QStringLiteral("收据"), QStringLiteral("未知"), QStringLiteral("未知种类"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  // Three rows give a single message, the one about the font; the row of unknown kind passes
  // without a box of its own.
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.Requests()[0].prompt.contains(QStringLiteral("\"坏字体\"")));
  EXPECT_EQ(window->Controls().size(), 2u);
}

TEST_F(EntryTest, BillEntrysOwnStepsWhileBuilding) {
  AddTemplate(QStringLiteral("收据"));
  // The path names no file, so building reports it and leaves FilePath empty instead of keeping
  // the bad path.
  AddElement(QStringLiteral("收据"), QStringLiteral("照片"), QStringLiteral("图片"), {{u"MT1", Text(QStringLiteral("/没有/这个.png"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("码"), QStringLiteral("二维码"),
             {{u"MT13", QStringLiteral("'1'")}, {u"MT14", QStringLiteral("'1'")}, {u"M预置数据", Text(QStringLiteral("数据"))}});
  // 上下 in MT10 asks for up and down buttons, which take the place of the drop-down button.
  AddElement(QStringLiteral("收据"), QStringLiteral("日"), QStringLiteral("日期"), {{u"MT10", Text(QStringLiteral("上下"))}});
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("图片路径出错，请检查！"));
  EXPECT_EQ(Element(window, QStringLiteral("照片"))->Get(QStringLiteral("FilePath")).toString(), QString());
  // A code's MT13 and MT14 are its mask and encoding, never a remembered value.
  EXPECT_EQ(Element(window, QStringLiteral("码"))->Get(QStringLiteral("MaskType")).toLong(), 1);
  EXPECT_EQ(Element(window, QStringLiteral("码"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("数据"));
  EXPECT_TRUE(Element(window, QStringLiteral("日"))->Get(QStringLiteral("UpDownButton")).toBool());
  EXPECT_FALSE(Element(window, QStringLiteral("日"))->Get(QStringLiteral("DropDownButton")).toBool());
}

}  // namespace
}  // namespace entry_test

namespace entry_test {
namespace {

// Bill entry shows the clerk her text against the form as it prints: a 9 pt letter prints
// 3.175 mm high, and the canvas draws it over as many of its pixels a millimetre. An A4 scan at
// 300 dpi (11.81 pixels a millimetre down) shown pixel for pixel draws it at 28.13 pt of a 96 dpi
// screen, shown at 32 % at 9 pt, and a blank page (4 pixels a millimetre) at 9.53 pt.
TEST_F(EntryTest, TextShowsAsLargeAgainstTheFormAsItPrints) {
  // For the scan, 3508 pixels over 297 mm are 11.81 a millimetre, so 3.175 mm take 37.5 pixels, or
  // 28.126 pt at 96 dpi (37.5 × 72 / 96). At 32 % that is 9.0 pt. The blank page gives 3.175 × 4 =
  // 12.7 pixels, or 9.525 pt.
  const struct {
    const char* what;
    bool blank;
    int zoom;
    double points;
  } cases[] = {{"a 300 dpi scan at 100 %", false, 100, 28.126}, {"at 32 %", false, 32, 9.0}, {"a blank page at 100 %", true, 100, 9.525}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = QStringLiteral("发票%1").arg(++n);
    AddTemplate(name);
    // The blank page stores the same pixel size as the scans, so its 9.525 pt also shows that this
    // size is not used when 空白背景 is set.
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 空白背景=%1, 像素宽=2480, 像素高=3508, 页宽=210, 页高=297, 缩放背景=%2 "
                                "WHERE 票据模板名称='%3'").arg(c.blank ? -1 : 0).arg(c.zoom).arg(name));
    AddElement(name, QStringLiteral("客户"), QStringLiteral("编辑框"),
               {{u"M左边距", QStringLiteral("100")}, {u"M顶边距", QStringLiteral("100")}, {u"M宽度", QStringLiteral("400")},
                {u"M高度", QStringLiteral("60")},
                {u"M字体", QStringLiteral("'Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9'")}});
    entry::Frm票据打印_票据打印* window = Open(name);
    ASSERT_NE(window, nullptr);
    auto* box = Element<QWidget>(window, QStringLiteral("客户"));
    ASSERT_NE(box, nullptr);
    // On another screen resolution the same pixels give other point sizes. The skip leaves the
    // whole test, so the cases after it do not run either.
    if (box->logicalDpiY() != 96) GTEST_SKIP() << "the sizes are a 96 dpi screen's";
    EXPECT_NEAR(box->font().pointSizeF(), c.points, 0.01);
    EXPECT_EQ(Element(window, QStringLiteral("客户"))->Get(QStringLiteral("Font")).toObject()->Get(QStringLiteral("Size")).toDouble(), 9)
        << "scripts read the font as set";
    CloseBillEntry();
  }
}

}  // namespace
}  // namespace entry_test
