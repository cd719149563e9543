// The template script's procedures around the commands: a "Before…" that cancels stops its
// command, an "After…" cannot; the choice between a new row and an overwrite in stepping mode;
// the money limit; remembered values; a command given while another runs.
#include <QApplication>
#include <QTimer>

#include "dialogs/choice_box.h"
#include "elements/money_box.h"
#include "entry/bill_entry_opener.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "library/window_openers.h"
#include "platform/data/recordset.h"
#include "platform/script/script_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

using automation::Variant;

// LoggingScript writes one Sub for each name here. A procedure missing from the list would leave
// no trace in the log, so a wrong call to it would pass unnoticed; the last two names appear in no
// expected log and would show up as extra entries.
const char* const kProcedures[] = {"BeforeSave",      "AfterSave",      "BeforeNew",          "AfterNew",
                                   "BeforeCover",     "AfterCover",     "BeforeCreateNew",    "AfterCreateNew",
                                   "BeforeCreatNewNote", "PreviousButtonClick"};

// Every procedure notes its name in 日志 and cancels when 停 names it.
QString LoggingScript() {
  QString code;
  // The one argument fills all three places of %1. For BeforeSave the Sub appends "|BeforeSave"
  // before it looks at 停, so a procedure that cancels is still logged.
  for (const char* name : kProcedures)
    code += QStringLiteral("Sub %1()\r\n  日志 = 日志 & \"|%1\"\r\n  If 停 = \"%1\" Then My.CancelCode = True\r\nEnd Sub\r\n").arg(QString::fromLatin1(name));
  return code;
}

// A variable the script control does not have reads as an empty log, the same as one that was
// emptied.
QString Log(entry::Frm票据打印_票据打印* window) {
  const auto log = window->ScriptControl1().Variable(QStringLiteral("日志"));
  return log ? log->toString() : QString();
}

// The table name is fixed, so this counts only for tests whose template is 收据.
long StoredRows(data::Connection& db) { return db.Execute(QStringLiteral("SELECT * FROM [票据查询_收据]"))->RecordCount(); }

// With BeforeSave cancelling, the log ends there, no row is stored and no message is shown. With
// AfterSave cancelling, the row is already stored and the message still appears, so the outcome
// equals that of the case without a stop.
TEST_F(EntryTest, BeforeProceduresCancelTheirCommandAfterProceduresCannot) {
  const struct {
    const char* command;
    const char* stop;
    const char* log;
    long rows;        // stored rows afterwards
    bool succeeded;   // "保存成功！" shown
  } cases[] = {
      {"保存", "", "|BeforeSave|AfterSave", 1, true},
      {"保存", "BeforeSave", "|BeforeSave", 0, false},
      {"保存", "AfterSave", "|BeforeSave|AfterSave", 1, true},
      {"新开票", "", "|BeforeCreateNew|AfterCreateNew", 0, false},
      {"新开票", "BeforeCreateNew", "|BeforeCreateNew", 0, false},
  };
  AddTemplate(QStringLiteral("收据"), LoggingScript());
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {{u"MT13", QStringLiteral("'1'")}});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " / " + c.stop);
    // The cases share one database. Without this the third case would count 2 rows, its own and
    // the one stored by the first.
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据]"));
    CloseBillEntry();
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
    // Both variables are set after opening because they live in this window's script control.
    // Emptying 日志 at this point also drops anything logged while the window opened.
    window->ScriptControl1().SetVariable(QStringLiteral("停"), Variant(QString::fromUtf8(c.stop)));
    window->ScriptControl1().SetVariable(QStringLiteral("日志"), Variant(QString()));
    ui::ScriptedReplies replies;
    // An answer is queued only where the success message is expected.
    if (c.succeeded) replies.Push(ui::vbOK);
    window->Execute(QString::fromUtf8(c.command));
    EXPECT_EQ(Log(window), QString::fromUtf8(c.log));
    EXPECT_EQ(StoredRows(Db()), c.rows);
    // The number of requests shows whether the message appeared, and an empty queue shows that the
    // OK was used up by it.
    EXPECT_EQ(replies.Requests().size(), c.succeeded ? 1 : 0);
    EXPECT_EQ(replies.Remaining(), 0);
  }
}

// The stored rows A and B tell the outcomes apart: New leaves A first and makes three rows, Cover
// turns A into 新 and keeps two, and the other answers change nothing and run no procedure.
TEST_F(EntryTest, SteppingModeAsksBetweenANewRowAndAnOverwrite) {
  const struct {
    const char* answer;
    const char* log;
    long rows;
    const char* firstRow;  // 编号 of the first stored row afterwards
  } cases[] = {
      {"New", "|BeforeNew|AfterNew", 3, "A"},
      {"Cover", "|BeforeCover|AfterCover", 2, "新"},
      {"Close", "", 2, "A"},
      {"", "", 2, "A"},
  };
  AddTemplate(QStringLiteral("收据"), LoggingScript());
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {{u"MT13", QStringLiteral("'1'")}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据]"));
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('A')"));
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('B')"));
    PlayedStoredBills* records = ShowStoredBills(QStringLiteral("票据查询 - 收据"), QStringLiteral("收据"));
    // The recordset and the list's row number are set to the same bill, A. Rows count from 1.
    records->Records()->MoveFirst();
    records->SetMyRow(1);
    // Taken before the save, so the check after New shows that the recordset held since then has
    // moved to the new row.
    const auto rows = records->Records();
    // Bill entry is opened only after the list is shown and placed on A, because stepping mode
    // takes its bill from that list.
    CloseBillEntry();
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
    ASSERT_TRUE(window->BatchPrt);
    EXPECT_EQ(Element(window, QStringLiteral("编号"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("A"));
    // The value differs from both stored rows, so an overwrite and a new row can each be
    // recognised afterwards.
    Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("新")));
    window->ScriptControl1().SetVariable(QStringLiteral("日志"), Variant(QString()));
    // The answer has to be arranged before Save, since the box comes up during that call.
    AnswerChoiceBox(QString::fromUtf8(c.answer), [](dialogs::Frm公共_消息框& box) {
      EXPECT_EQ(box.BtnNew->text(), QStringLiteral("新增"));
      EXPECT_EQ(box.BtnCover->text(), QStringLiteral("覆盖"));
    });
    ui::ScriptedReplies replies;
    // A procedure is logged just in the cases that store something, so a non-empty log also stands
    // for the expected return value: true for New and Cover, false for the other two.
    EXPECT_EQ(window->Save(), QString::fromUtf8(c.log) != QString());
    EXPECT_EQ(Log(window), QString::fromUtf8(c.log));
    EXPECT_EQ(StoredRows(Db()), c.rows);
    // Sorting by ID puts the row inserted first on top, whatever order the list uses.
    EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 编号 FROM [票据查询_收据] ORDER BY ID"))->Fields().Item(0).Value().toString(),
              QString::fromUtf8(c.firstRow));
    if (QString::fromUtf8(c.answer) == QStringLiteral("New")) {
      EXPECT_EQ(records->MyRow(), 3);  // the new row is the current one
      EXPECT_EQ(rows->Fields().Item(QStringLiteral("编号")).Value().toString(), QStringLiteral("新"));
    }
    // No message is expected with any answer, so each one that came is reported with its text.
    for (const auto& request : replies.Requests()) ADD_FAILURE() << request.prompt.toStdString();
    // Deleting the parent window takes the list with it. Left open, it would still be there when
    // the next case shows its own.
    delete records->parentWidget();
  }
}

// The list is sorted by ID downwards, so the new bill, which has the highest ID, comes first and
// MyRow must be 1. In the ascending list of the test before, the same save ended on row 3; a
// position taken from the number of rows would be wrong here.
TEST_F(EntryTest, ANewRowInSteppingModeIsFoundByItsIdWhereverItIsListed) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('A')"));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('B')"));
  // The newest bills are listed first.
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据查询 - 收据"), QStringLiteral("收据"), QStringLiteral("ID DESC"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("新")));
  AnswerChoiceBox(QStringLiteral("New"));
  EXPECT_TRUE(window->Save());
  EXPECT_EQ(stored->MyRow(), 1);
  EXPECT_EQ(stored->Records()->Fields().Item(QStringLiteral("编号")).Value().toString(), QStringLiteral("新"));
  delete stored->parentWidget();
}

// The procedure copies what the element shows while it runs into 看到. Finding A both there and in
// the element afterwards shows that the step came first and that CancelCode did not undo it.
TEST_F(EntryTest, SteppingProceduresRunAfterTheBillIsShownAndCancelNothing) {
  AddTemplate(QStringLiteral("收据"), QStringLiteral("Sub PreviousButtonClick()\r\n  看到 = My.Controls(\"编号_Name\").Value\r\n"
                                                  "  My.CancelCode = True\r\nEnd Sub"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('A')"));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('B')"));
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据查询 - 收据"), QStringLiteral("收据"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  // Emptied after opening, so the value checked can only come from the step itself.
  window->ScriptControl1().SetVariable(QStringLiteral("看到"), Variant(QString()));
  window->Execute(QStringLiteral("上一"));
  EXPECT_EQ(window->ScriptControl1().Variable(QStringLiteral("看到"))->toString(), QStringLiteral("A"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("A"));
  EXPECT_EQ(stored->MyRow(), 1);
  delete stored->parentWidget();
}

// Nothing else in the test writes 备注, so finding 算过 there shows that the template's formula has
// run.
TEST_F(EntryTest, TheMoneyLimitSetsTheQuotaAndRunsTheFormula) {
  AddTemplate(QStringLiteral("收据"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[备注]=\"算过\"' WHERE 票据模板名称='收据'"));
  AddElement(QStringLiteral("收据"), QStringLiteral("金额"), QStringLiteral("金额明细"),
             {{u"MT6", QStringLiteral("-1")}, {u"MT3", QStringLiteral("9")}, {u"MT4", QStringLiteral("11")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("备注"), QStringLiteral("编辑框"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ui::CommandBarControl* box = window->tbSystem()->Control(17);
  ASSERT_TRUE(box->Visible());
  const QStringList expected{QStringLiteral("<无>"), QStringLiteral("元"), QStringLiteral("角"), QStringLiteral("分")};
  QStringList entries;
  for (int i = 0; i < box->ListCount(); ++i) entries << box->List(i);
  // The order is checked before a choice is made, because index 2 means 角 only in this list. The
  // index counts from 0, with <无> at 0, and the same number arrives as the element's Quota.
  ASSERT_EQ(entries, expected);
  box->SetListIndex(2);  // 角
  window->Execute(QStringLiteral("限额框"));
  EXPECT_EQ(Element(window, QStringLiteral("金额"))->Get(QStringLiteral("Quota")).toLong(), 2);
  EXPECT_EQ(Element(window, QStringLiteral("备注"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("算过"));
}

// MT13 decides whether an element's value is kept and MT14 holds the kept value. The apostrophe in
// O'Brien would end an SQL string early if it were not escaped when stored.
TEST_F(EntryTest, RememberedValuesAreStoredQuotedOnCloseAndTheLastWindowDecides) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("付款人"), QStringLiteral("编辑框"), {{u"MT13", QStringLiteral("'1'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("不留"), QStringLiteral("编辑框"),
             {{u"MT13", QStringLiteral("'0'")}, {u"MT14", QStringLiteral("'旧'")}});
  // Although its MT13 is '1' as for 付款人, the MT14 of this 二维码 element must come through both
  // closes unchanged.
  AddElement(QStringLiteral("收据"), QStringLiteral("码"), QStringLiteral("二维码"),
             {{u"MT13", QStringLiteral("'1'")}, {u"MT14", QStringLiteral("'1'")}});
  entry::Frm票据打印_票据打印* first = Open(QStringLiteral("收据"));
  Element(first, QStringLiteral("付款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("O'Brien")));
  Element(first, QStringLiteral("不留"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("新")));
  // A second window of the template, closed after the first: its value stays.
  auto handOver = data::Recordset::Create();
  // The columns are laid out before Open. No record is added, so the second window is handed an
  // empty recordset.
  handOver->Fields().Append(QStringLiteral("Name"), 202, 255);
  handOver->Open();
  entry::Frm票据打印_票据打印* second = entry::OpenRelatedBill(QStringLiteral("票据打印 - 收据"), handOver);
  Element(second, QStringLiteral("付款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("张 三")));
  // The first window closes while the second is still open, so its value is stored first and then
  // replaced when the second closes. The kept value belongs to the template, not to a window.
  first->Execute(QStringLiteral("退出"));
  // Queries the table at every call, so the same name can be read before and after the second
  // close.
  const auto kept = [&](const char* name) {
    return Db().Execute(QStringLiteral("SELECT MT14 FROM 模板明细表 WHERE 控件名称='%1'").arg(QString::fromUtf8(name)))->Fields().Item(0).Value().toString();
  };
  EXPECT_EQ(kept("付款人"), QStringLiteral("O'Brien"));
  second->parentWidget()->close();
  EXPECT_EQ(kept("付款人"), QStringLiteral("张 三"));
  EXPECT_EQ(kept("不留"), QStringLiteral("旧"));
  EXPECT_EQ(kept("码"), QStringLiteral("1"));
  entry::Frm票据打印_票据打印* again = Open(QStringLiteral("收据"));
  EXPECT_EQ(Element(again, QStringLiteral("付款人"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("张 三"));
}

TEST_F(EntryTest, ACommandGivenWhileAnotherRunsIsIgnoredButMyNests) {
  // "BeforeSave" gives a second 保存 through the window's own handling and a nested My.Save.
  AddTemplate(QStringLiteral("收据"), QStringLiteral("Sub BeforeSave()\r\n  n = n + 1\r\nEnd Sub\r\n"
                                                  "Sub Form_Activate()\r\nEnd Sub"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {{u"MT13", QStringLiteral("'1'")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  window->ScriptControl1().SetVariable(QStringLiteral("n"), Variant(int16_t(0)));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // A direct call here would run before the outer command had begun. The zero timer holds it back
  // until events are next processed, which happens inside that command.
  QTimer::singleShot(0, [window] { window->Execute(QStringLiteral("保存")); });  // arrives during the Tab
  window->Execute(QStringLiteral("保存"));
  EXPECT_EQ(StoredRows(Db()), 1);
  Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("2")));  // another bill typed
  // The return value is false although My.Save stored the bill, so the row count is what proves
  // the save.
  EXPECT_TRUE(window->MyCode(QStringLiteral("Sub Again()\r\nMy.Save\r\nEnd Sub"), QStringLiteral("Again")) == false);
  EXPECT_EQ(StoredRows(Db()), 2);  // My.Save works whatever runs
}

TEST_F(EntryTest, OnlyTheStoredBillsAndDataTablesTestARight) {
  AddTemplate(QStringLiteral("收据"));
  // The openers are shared and changed in place below, so a copy is taken first for putting them
  // back.
  const library::WindowOpeners saved = library::Openers();
  QStringList opened;
  // These replacements note what would be opened instead of showing a window.
  library::Openers().storedBills = [&](const QString& caption) { opened << caption; };
  library::Openers().dataTables = [&](const std::optional<QString>&) { opened << QStringLiteral("资料表"); };
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  // The right is taken away while the window is already open, and the command is still refused, so
  // the right is read when the command is given.
  Db().Execute(QStringLiteral("UPDATE 系统登录表 SET [资料表]=0 WHERE 用户名称='系统管理员'"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("资料表"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("用户\"系统管理员\"没有\"资料表\"权限！"));
  window->Execute(QStringLiteral("票据查询"));  // granted
  // The single entry also shows that the refused 资料表 did not reach its opener.
  EXPECT_EQ(opened, QStringList{QStringLiteral("票据查询 - 收据")});
  EXPECT_EQ(frame::MDIFrm::Instance().LoadCaption, QStringLiteral("票据查询 - 收据"));
  library::Openers() = saved;
}

// A command called from inside its own procedure runs without calling the procedure again: one
// click of 保存 whose BeforeSave calls My.Save stores two bills (the inner save and the click's
// own), not thousands; a procedure that runs itself through My.MyCode runs once.
TEST_F(EntryTest, ACommandInsideItsOwnProcedureDoesNotCallItAgain) {
  AddTemplate(QStringLiteral("收据"), QStringLiteral("Sub BeforeSave()\r\n  次数 = 次数 + 1\r\n  My.Save\r\nEnd Sub\r\n"
                                                    "Sub BeforePrint()\r\n  印 = 印 + 1\r\n  My.MyCode 代码, \"BeforePrint\"\r\nEnd Sub\r\n"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  for (const QString& name : {QStringLiteral("次数"), QStringLiteral("印")})
    window->ScriptControl1().SetVariable(name, Variant(int32_t(0)));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  EXPECT_EQ(StoredRows(Db()), 2);
  EXPECT_EQ(window->ScriptControl1().Variable(QStringLiteral("次数"))->toLong(), 1);
  // The script gets its own text in 代码, so BeforePrint can ask My.MyCode to run BeforePrint again.
  // 印 stays at 1 because that inner request does not enter the procedure a second time.
  window->ScriptControl1().SetVariable(QStringLiteral("代码"), Variant(window->TemplateCode()));
  EXPECT_FALSE(window->MyCode(window->TemplateCode(), QStringLiteral("BeforePrint")));
  EXPECT_EQ(window->ScriptControl1().Variable(QStringLiteral("印"))->toLong(), 1);
  // Once it has ended, the procedure runs again at the next command (a bill changed since: one
  // stored as it stands is not saved again).
  Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("2")));
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  // The count goes from 1 to 2, not to 3: the block on calling BeforeSave lasts just as long as
  // the procedure runs, and it holds again within the second save.
  EXPECT_EQ(window->ScriptControl1().Variable(QStringLiteral("次数"))->toLong(), 2);
}

// A script stopped for its time says so, not "syntax error on line 0".
TEST_F(EntryTest, AStoppedScriptSaysWhyItStopped) {
  // The loop has no exit, and On Error Resume Next makes the script carry on after errors, so the
  // stop has to get through the script's own error handling.
  AddTemplate(QStringLiteral("收据"), QStringLiteral("Sub BeforeSave()\r\n  On Error Resume Next\r\n  Do\r\n  Loop\r\nEnd Sub\r\n"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  // A short limit brings the question up soon instead of leaving the test in the loop for the
  // usual time.
  window->ScriptControl1().SetTimeout(200);
  ui::ScriptedReplies replies;
  // Replies are used in the order queued: Yes to the question about stopping, then OK to the
  // message that gives the reason.
  replies.Push(ui::vbYes);  // 脚本运行时间过长，是否停止？
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  ASSERT_EQ(replies.Requests().size(), 2);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("脚本运行时间过长，是否停止？"));
  EXPECT_EQ(replies.Requests()[1].prompt, script::ScriptControl::StoppedDescription());
  // A stopped BeforeSave also stops its command: nothing is stored, although the script never set
  // CancelCode.
  EXPECT_EQ(StoredRows(Db()), 0);
}

}  // namespace
}  // namespace entry_test
