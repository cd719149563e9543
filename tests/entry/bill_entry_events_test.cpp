/*
 * Drives an open bill entry window by raising its elements' events by name and by running toolbar
 * commands, then checks what the window did. The elements and their scripts are stored before
 * Open; RaiseEvent then stands in for the user, and the outcome is read from element values,
 * toolbar states or the recorded messages. Any answer to a message, file dialog or choice box has
 * to be queued before the event that shows it. Scripts reach an element through My.Controls under
 * its name followed by _Name.
 */
#include <QDir>
#include <QTest>
#include <array>

#include "dialogs/choice_box.h"
#include "elements/label.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "library/window_openers.h"
#include "platform/data/recordset.h"
#include "platform/script/script_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/scripted_replies.h"
#include "template/controls/control_items.h"

namespace entry_test {
namespace {

using automation::Variant;

// MT2 names the group and MT3 1 ticks the box from the start. All four begin ticked, so a 0
// afterwards shows a box that was cleared and 丁 shows that another group is left alone.
TEST_F(EntryTest, CheckBoxClickClearsTheRestOfItsGroupOnly) {
  AddTemplate(QStringLiteral("收据"));
  // The quote in O'组 would end an SQL text early unless doubled, so the group must be matched with
  // such a name too.
  for (const char16_t* name : {u"甲", u"乙", u"丙"})
    AddElement(QStringLiteral("收据"), QString::fromUtf16(name), QStringLiteral("检查框"), {{u"MT2", Text(QStringLiteral("O'组"))}, {u"MT3", QStringLiteral("'1'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("丁"), QStringLiteral("检查框"), {{u"MT2", Text(QStringLiteral("别组"))}, {u"MT3", QStringLiteral("'1'")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  automation::Object* clicked = Element(window, QStringLiteral("甲"));
  // The event is raised without a mouse click, so nothing toggles 甲 itself: it keeps its 1 while 乙
  // and 丙 lose theirs.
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
  // Item 12 is 保存资料, which is disabled when the window opens.
  ui::CommandBarControl* button = window->tbSystem()->Control(12);
  Element(window, QStringLiteral("客户"))->RaiseEvent(QStringLiteral("CtlGotFocus"));
  EXPECT_EQ(window->CurCtlName(), QStringLiteral("客户"));
  EXPECT_TRUE(button->Enabled());
  // 备注 has <无> as its table, meaning no link. Moving there must disable the command again, so its
  // state has to be set at every change of focus.
  Element(window, QStringLiteral("备注"))->RaiseEvent(QStringLiteral("CtlGotFocus"));
  EXPECT_FALSE(button->Enabled());
}

TEST_F(EntryTest, DataTablesOpenOnTheTableOfTheFocusedElement) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("客户"), QStringLiteral("编辑框"), {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("名称"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("备注"), QStringLiteral("编辑框"), {{u"关联表名", Text(QStringLiteral("<无>"))}});
  // The openers are shared by the whole program, and the lambda set below refers to the local
  // tabs. They must be put back before this test ends, so keep assertions that return early out of
  // the lines between.
  const library::WindowOpeners saved = library::Openers();
  std::vector<std::optional<QString>> tabs;
  library::Openers().dataTables = [&](const std::optional<QString>& selTab) { tabs.push_back(selTab); };
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  window->Execute(QStringLiteral("资料表"));  // nothing focused yet: the window keeps its own tab
  Element(window, QStringLiteral("客户"))->RaiseEvent(QStringLiteral("CtlGotFocus"));
  window->Execute(QStringLiteral("资料表"));
  Element(window, QStringLiteral("备注"))->RaiseEvent(QStringLiteral("CtlGotFocus"));
  window->Execute(QStringLiteral("资料表"));
  library::Openers() = saved;
  // Three different answers: no value before any focus, the table's name for a linked element, and
  // an empty text, not <无>, for one without a link.
  const std::vector<std::optional<QString>> expected{std::nullopt, QStringLiteral("客户"), QString()};
  EXPECT_EQ(tabs, expected);
}

TEST_F(EntryTest, DoubleClickingAPictureLoadsOrClearsIt) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("印章.png"));
  ASSERT_TRUE(WritePicture(file));
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("印章"), QStringLiteral("图片"));
  AddElement(QStringLiteral("收据"), QStringLiteral("备注"), QStringLiteral("编辑框"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  automation::Object* picture = Element(window, QStringLiteral("印章"));
  const auto path = [&] { return picture->Get(QStringLiteral("FilePath")).toString(); };
  ui::ScriptedReplies replies;

  Element(window, QStringLiteral("备注"))->RaiseEvent(QStringLiteral("DblClick"));  // not a picture: nothing

  // The cases run in this order on one picture, each starting from what the last one left: New
  // loads the file, Close and the empty answer keep it, and Cover clears it. Reordering them
  // changes the expected paths.
  const struct {
    const char* answer;
    bool fileChosen;  // the file dialog shows and picks the file
    QString after;
  } cases[] = {
      {"New", true, file},
      {"Close", false, file},
      {"", false, file},  // the title bar's close box
      {"Cover", false, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Declared anew for each case, so that if no choice box shows, it stays empty and the check of
    // the question fails.
    QString question;
    // The callback looks at the box while it is open. The box has the same New and Cover answers
    // as when saving a bill, but here its buttons must carry the picture texts.
    AnswerChoiceBox(QString::fromUtf8(c.answer), [&](dialogs::Frm公共_消息框& box) {
      EXPECT_EQ(box.BtnNew->text(), QStringLiteral("加载图片"));
      EXPECT_EQ(box.BtnCover->text(), QStringLiteral("清除图片"));
      question = dynamic_cast<automation::Object*>(box.SLabel1)->Get(QStringLiteral("Value")).toString();
    });
    // A file is queued only where the file dialog should show. Remaining at 0 afterwards proves
    // that it was used.
    if (c.fileChosen) replies.PushFile(file);
    picture->RaiseEvent(QStringLiteral("DblClick"));
    EXPECT_EQ(question, QStringLiteral("选择更新\"印章\"中的图片！"));
    EXPECT_EQ(path(), c.after);
    EXPECT_EQ(replies.Remaining(), 0);
  }
  // One request after four cases: just New reached the file dialog, and the choice boxes are not
  // counted here.
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].title, QStringLiteral("加载图片"));
  // A cancelled file dialog changes nothing.
  AnswerChoiceBox(QStringLiteral("New"));
  replies.PushCancel();
  picture->RaiseEvent(QStringLiteral("DblClick"));
  // Cover had emptied the path, and it is still empty after the cancel.
  EXPECT_EQ(path(), QString());
}

TEST_F(EntryTest, MyOffersTheElementEventSink) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("甲"), QStringLiteral("编辑框"));
  AddElement(QStringLiteral("收据"), QStringLiteral("键"), QStringLiteral("按钮"));
  AddElement(QStringLiteral("收据"), QStringLiteral("线"), QStringLiteral("直线"));  // lines are not registered
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ui::ScriptedReplies replies;
  // The caption carries the script's result out to the test. Three elements were added, but the
  // line is not counted, which leaves 2.
  window->MyCode(QStringLiteral("Sub T()\r\nMy.Caption = My.CtrlItems.Count\r\nEnd Sub"), QStringLiteral("T"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("2"));
  EXPECT_TRUE(replies.Requests().isEmpty());
}

// Two counters work together here: 计数 rises by one at each formula run, and the scripts of 甲 copy
// it into 记 behind a word for the event. The text in 记 therefore tells which script ran last and
// how many formula runs came before it. The steps build on each other, so their order matters.
TEST_F(EntryTest, ElementEventsRunTheirScriptsAndTheFormulaAtTheirMoments) {
  AddTemplate(QStringLiteral("收据"));
  // Every formula run counts itself in 计数.
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[计数]=[计数]+1' WHERE 票据模板名称='收据'"));
  AddElement(QStringLiteral("收据"), QStringLiteral("计数"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'2'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("记"), QStringLiteral("编辑框"));
  AddElement(QStringLiteral("收据"), QStringLiteral("甲"), QStringLiteral("编辑框"),
             {{u"运行代码", Text(QStringLiteral("Sub Change()\r\nMy.Controls(\"记_Name\").Value = \"变\" & My.Controls(\"计数_Name\").Value\r\nEnd Sub\r\n"
                                               "Sub LostFocus()\r\nMy.Controls(\"记_Name\").Value = \"离\" & My.Controls(\"计数_Name\").Value\r\nEnd Sub"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("键"), QStringLiteral("按钮"),
             {{u"运行代码", Text(QStringLiteral("My.Controls(\"甲_Name\").Value = My.Controls(\"甲_Name\").Value & \"击\""))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("空键"), QStringLiteral("按钮"));
  AddElement(QStringLiteral("收据"), QStringLiteral("坏键"), QStringLiteral("按钮"), {{u"运行代码", Text(QStringLiteral("x = 1 / 0"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("表"), QStringLiteral("表格"), {{u"MT1", QStringLiteral("'1'")}, {u"MT2", QStringLiteral("'1'")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  automation::Object* first = Element(window, QStringLiteral("甲"));
  ui::ScriptedReplies replies;

  first->RaiseEvent(QStringLiteral("Change"));  // its script, no formula
  // No digit follows 变, because 计数 is still empty: Change ran the script but not the formula.
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("记"))), QStringLiteral("变"));
  first->RaiseEvent(QStringLiteral("CtlLostFocus"));  // the formula first, then the script sees its result
  // The 1 shows the order. Had the script run before the formula, 记 would hold 离 alone.
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("记"))), QStringLiteral("离1"));
  Element(window, QStringLiteral("表"))->RaiseEvent(QStringLiteral("SelChange"));  // a grid's selection: the formula
  // 2 is the sum of the lost focus and this selection; Change added nothing.
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("计数"))), QStringLiteral("2"));

  // A push button runs its code as the body of ScriptCode, again at every click; an empty one nothing.
  Element(window, QStringLiteral("键"))->RaiseEvent(QStringLiteral("Click"));
  Element(window, QStringLiteral("键"))->RaiseEvent(QStringLiteral("Click"));
  Element(window, QStringLiteral("空键"))->RaiseEvent(QStringLiteral("Click"));
  // 甲 began empty and gained one 击 from each of the two clicks.
  EXPECT_EQ(ValueOf(first), QStringLiteral("击击"));
  EXPECT_TRUE(replies.Requests().isEmpty());
  // A failing one is reported with the script runner's warning, beginning with the code added.
  replies.Push(ui::vbOK);
  Element(window, QStringLiteral("坏键"))->RaiseEvent(QStringLiteral("Click"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(QStringLiteral("Sub ScriptCode()\r\nx = 1 / 0\r\nEnd Sub代码第2行语法错误，错误类型为：")))
      << replies.Requests()[0].prompt.toStdString();
  // Hovering a push button names it.
  std::array<automation::Variant, 4> at{Variant(int16_t(0)), Variant(int16_t(0)), Variant(1.0), Variant(1.0)};
  // The four arguments are the event's button, shift state, x and y, with the types a script
  // handler receives.
  Element(window, QStringLiteral("键"))->RaiseEvent(QStringLiteral("MouseMove"), at);
  // The pane belongs to the one main frame, not to the bill window, so the name is read there.
  EXPECT_EQ(frame::MDIFrm::Instance().PaneText(frame::kStatusPane), QStringLiteral("键"));
}

// A GotFocus script that fails shows its box once: the focus the box gives back runs it no more;
// the user's next click or key in the window lets it run again. One that succeeds runs every time.
TEST_F(EntryTest, AFailedGotFocusRunsAgainOnlyWhenTheUserActsAgain) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("记"), QStringLiteral("编辑框"));
  AddElement(QStringLiteral("收据"), QStringLiteral("坏"), QStringLiteral("编辑框"),
             {{u"运行代码", Text(QStringLiteral("Sub GotFocus()\r\nx = 1 / 0\r\nEnd Sub"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("好"), QStringLiteral("编辑框"),
             {{u"运行代码", Text(QStringLiteral("Sub GotFocus()\r\nMy.Controls(\"记_Name\").Value = My.Controls(\"记_Name\").Value & \"到\"\r\nEnd Sub"))}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ui::ScriptedReplies replies;
  automation::Object* failing = Element(window, QStringLiteral("坏"));
  // One answer is queued for the one box expected. The next is pushed only after the click, when a
  // second box is due.
  replies.Push(ui::vbOK);
  failing->RaiseEvent(QStringLiteral("CtlGotFocus"));
  EXPECT_EQ(replies.Requests().size(), 1);
  failing->RaiseEvent(QStringLiteral("CtlGotFocus"));  // the focus back from the box
  failing->RaiseEvent(QStringLiteral("CtlGotFocus"));
  EXPECT_EQ(replies.Requests().size(), 1) << "no second box without the user";
  // A real mouse event, sent to another element. Raised events alone do not count as the user
  // acting, as the two repeats above show.
  QTest::mouseClick(dynamic_cast<QWidget*>(Element(window, QStringLiteral("记"))), Qt::LeftButton);
  replies.Push(ui::vbOK);
  failing->RaiseEvent(QStringLiteral("CtlGotFocus"));
  // Requests adds up over the whole test, so 2 means one new box.
  EXPECT_EQ(replies.Requests().size(), 2) << "the user clicked again";
  automation::Object* working = Element(window, QStringLiteral("好"));
  working->RaiseEvent(QStringLiteral("CtlGotFocus"));
  working->RaiseEvent(QStringLiteral("CtlGotFocus"));
  // Two runs without a click between them leave two 到: a script that succeeds is not held back.
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("记"))), QStringLiteral("到到"));
}

TEST_F(EntryTest, ACustomToolbarButtonRunsItsStoredCodeNeverTheCommandOfItsCaption) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("记"), QStringLiteral("编辑框"));
  // The caption is the same as that of the built-in 保存 command, so a button handled by its caption
  // would save the bill.
  AddElement(QStringLiteral("收据"), QStringLiteral("键"), QStringLiteral("按钮"),
             {{u"MT1", QStringLiteral("'1'")}, {u"M预置数据", Text(QStringLiteral("保存"))},
              {u"运行代码", Text(QStringLiteral("My.Controls(\"记_Name\").Value = \"一\""))}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ui::CommandBarControl* button = window->tbCustom()->Control(1);
  ASSERT_EQ(button->Caption(), QStringLiteral("保存"));
  ui::ScriptedReplies replies;
  // Triggers the button's action, the same one a click on the toolbar fires.
  button->Action()->trigger();
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("记"))), QStringLiteral("一"));
  // The code is read at every click.
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 运行代码='My.Controls(\"记_Name\").Value = \"二\"' WHERE 控件名称='键'"));
  button->Action()->trigger();
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("记"))), QStringLiteral("二"));
  EXPECT_TRUE(replies.Requests().isEmpty());  // no "保存成功！"
  // After two clicks the bill table is still empty, which rules out a silent save as well.
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_收据]"))->RecordCount(), 0);
}

}  // namespace
}  // namespace entry_test
