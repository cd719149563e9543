// A template from elsewhere (its row marked 外来模板) asks once, with its script shown, before its
// scripts first run: No opens it with its scripts off, Yes trusts it from then on. A template made
// here never asks.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_window.h"
#include "entry/continuous_run.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "platform/data/sql_quote.h"
#include "platform/data/recordset.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/scripted_replies.h"
#include "support/trust_cases.h"

namespace entry_test {
namespace {

// The template 收据 whose script's procedure writes the file `written`.
class TrustTest : public EntryTest {
 protected:
  QString AddWritingTemplate(const QString& procedure) {
    const QString code = QStringLiteral(
                             "Sub %1()\r\n  Set fs = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                             "  fs.CreateTextFile(\"%2\").Write \"x\"\r\nEnd Sub\r\n")
                             .arg(procedure, written);
    AddTemplate(QStringLiteral("收据"), code);
    AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {});
    return code;
  }
  bool Marked() {
    return Db().Execute(QStringLiteral("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称='收据'"))->Fields().Item(0).Value().toBool();
  }
  QTemporaryDir dir;
  const QString written = dir.filePath(QStringLiteral("脚本写的.txt"));
};

TEST_F(TrustTest, AForeignTemplateAsksOnceBeforeItsScriptsRun) {
  AddWritingTemplate(QStringLiteral("Form_Activate"));
  for (const test_support::TrustCase& c : test_support::kTrustCases) {
    SCOPED_TRACE(c.what);
    QFile::remove(written);
    if (c.foreign) Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
    CloseBillEntry();
    test_support::HoldTrustRights(Db(), c);
    ui::ScriptedReplies replies;
    test_support::PushTrustAnswers(replies, c);
    Open(QStringLiteral("收据"));
    test_support::ExpectTrustQuestion(replies, c, QStringLiteral("CreateTextFile"));
    EXPECT_EQ(QFile::exists(written), c.runs);
    EXPECT_EQ(Marked(), c.foreign && !c.runs);
  }
}

// A continuous print run asks the same question, once, before the formula or BeforePrint first runs.
TEST_F(TrustTest, AForeignTemplatesPrintRunAsksOnceBeforeItsScriptsRun) {
  const QString code = AddWritingTemplate(QStringLiteral("BeforePrint"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[编号]=\"公式\"'"));
  for (const test_support::TrustCase& c : test_support::kTrustCases) {
    SCOPED_TRACE(c.what);
    QFile::remove(written);
    if (c.foreign) Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
    test_support::HoldTrustRights(Db(), c);
    ui::ScriptedReplies replies;
    test_support::PushTrustAnswers(replies, c);
    entry::ContinuousRun run(Db(), QStringLiteral("收据"));
    for (int row = 0; row < 2; ++row) {  // asked before the first row only
      EXPECT_TRUE(run.RunFormula());
      EXPECT_FALSE(run.MyCode(code, QStringLiteral("BeforePrint")));
    }
    test_support::ExpectTrustQuestion(replies, c, QStringLiteral("CreateTextFile"));
    if (test_support::TrustReplies(c) == 2) {  // the template holds code and a formula
      EXPECT_EQ(replies.LastRequest().prompt,
                QStringLiteral("信任模板“收据”需要\"票据设计_模板代码\"、\"票据设计_模板公式\"权限，用户\"系统管理员\"没有这些权限。\n"
                               "此模板的脚本不会运行。请让有这些权限的用户打开此模板一次，在询问时选“是”信任它。"));
    }
    EXPECT_EQ(QFile::exists(written), c.runs);
    EXPECT_EQ(run.ElementControl(QStringLiteral("编号"))->Get(QStringLiteral("Value")).toString(),
              c.runs ? QStringLiteral("公式") : QString());
    EXPECT_EQ(Marked(), c.foreign && !c.runs);
  }
}

// Trusting runs code from elsewhere, so Yes trusts only for a user who may write that code
// himself: the template's code and an element's script need 票据设计_模板代码, a formula
// 票据设计_模板公式. The other right does not stand in for it. Without it the user is told which
// right trusting needs and nothing runs, exactly as after No: no file written, the mark kept, and
// a bill whose formula did not run is not saved.
TEST_F(TrustTest, YesTrustsOnlyForAUserWhoMayWriteTheScripts) {
  struct Road {
    const char* what;
    const char* right;  // the right trusting needs
  };
  const Road roads[] = {{"the template's code", "票据设计_模板代码"},
                        {"an element's script", "票据设计_模板代码"},
                        {"the template's formula", "票据设计_模板公式"}};
  const QString writes =
      QStringLiteral("Set fs = CreateObject(\"Scripting.FileSystemObject\")\r\nfs.CreateTextFile(\"%1\").Write \"x\"\r\n").arg(written);
  Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称) VALUES ('出纳')"));
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("出纳"));
  int made = 0;
  for (const Road& road : roads) {
    for (const bool holds : {true, false}) {
      SCOPED_TRACE(std::string(road.what) + (holds ? ", with the right" : ", without it"));
      QFile::remove(written);
      const QString name = QStringLiteral("收据%1").arg(++made);
      const QString right = QString::fromUtf8(road.right);
      const bool code = right == QStringLiteral("票据设计_模板代码");
      const bool element = std::string(road.what) == "an element's script";
      AddTemplate(name, code && !element ? QStringLiteral("Sub Form_Activate()\r\n%1End Sub").arg(writes) : QString());
      Db().Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN 收款人 TEXT(50)").arg(data::SqlName(QStringLiteral("票据查询_") + name)));
      AddElement(name, QStringLiteral("编号"), QStringLiteral("编辑框"), {});
      AddElement(name, QStringLiteral("收款人"), QStringLiteral("编辑框"),
                 {{u"运行代码", Text(element ? QStringLiteral("Sub Change()\r\n%1End Sub").arg(writes) : QString())}});
      if (!code) Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称=%2")
                                  .arg(Text(writes + QStringLiteral("[编号]=\"公式\"")), Text(name)));
      Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1 WHERE 票据模板名称=%1").arg(Text(name)));
      // The user holds the road's right, or only the other one.
      Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 票据设计_模板代码=%1, 票据设计_模板公式=%2 WHERE 用户名称='出纳'")
                       .arg(code == holds ? -1 : 0)
                       .arg(code == holds ? 0 : -1));
      CloseBillEntry();
      ui::ScriptedReplies replies;
      replies.Push(ui::vbYes);
      if (!holds) replies.Push(ui::vbOK);
      entry::Frm票据打印_票据打印* window = Open(name);
      Element(window, QStringLiteral("收款人"))->RaiseEvent(QStringLiteral("Change"));
      window->RunFormula();  // as leaving 收款人 does
      ASSERT_EQ(replies.Requests().size(), holds ? 1 : 2);
      EXPECT_TRUE(replies.Requests()[0].prompt.contains(QStringLiteral("来自其他单位")));
      if (!holds) {
        EXPECT_EQ(replies.LastRequest().prompt,
                  QStringLiteral("信任模板“%1”需要\"%2\"权限，用户\"出纳\"没有此权限。\n此模板的脚本不会运行。"
                                 "请让有此权限的用户打开此模板一次，在询问时选“是”信任它。").arg(name, right));
      }
      EXPECT_EQ(QFile::exists(written), holds);
      EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称=%1").arg(Text(name)))
                    ->Fields().Item(0).Value().toBool(),
                !holds);
      if (!code) {
        EXPECT_EQ(Element(window, QStringLiteral("编号"))->Get(QStringLiteral("Value")).toString(),
                  holds ? QStringLiteral("公式") : QString());
        if (!holds) replies.Push(ui::vbOK);
        EXPECT_EQ(window->Save(), holds);
        if (!holds) {
          EXPECT_TRUE(replies.LastRequest().prompt.startsWith(QStringLiteral("模板公式没有运行，这张票据没有保存")));
        }
        EXPECT_EQ(Db().Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(data::SqlName(QStringLiteral("票据查询_") + name)))
                      ->Fields().Item(0).Value().toLong(),
                  holds ? 1 : 0);
      }
      EXPECT_TRUE(replies.Failures().isEmpty());
    }
  }
}

// A template whose only script is an element's (empty code and formula): the question names
// every element script the answer approves and shows it; No keeps it from running, Yes runs it
// and trusts the template.
TEST_F(TrustTest, TheQuestionShowsEveryElementScriptItApproves) {
  AddTemplate(QStringLiteral("收据"));
  const QString change = QStringLiteral("Sub Change()\r\n  Set fs = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                                        "  fs.CreateTextFile(\"%1\").Write \"x\"\r\nEnd Sub")
                             .arg(written);
  AddElement(QStringLiteral("收据"), QStringLiteral("收款人"), QStringLiteral("编辑框"), {{u"运行代码", Text(change)}});
  AddElement(QStringLiteral("收据"), QStringLiteral("键"), QStringLiteral("按钮"), {{u"运行代码", Text(QStringLiteral("MsgBox \"键\""))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("备注"), QStringLiteral("编辑框"), {});
  for (const int answer : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(answer == ui::vbYes ? "Yes" : "No");
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
    CloseBillEntry();
    ui::ScriptedReplies replies;
    replies.Push(answer);
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
    ASSERT_EQ(replies.Requests().size(), 1) << "asked as the template opens, though nothing runs yet";
    Element(window, QStringLiteral("收款人"))->RaiseEvent(QStringLiteral("Change"));
    ASSERT_EQ(replies.Requests().size(), 1) << "asked once";
    const ui::DialogRequest& question = replies.LastRequest();
    EXPECT_TRUE(question.prompt.contains(QStringLiteral("全部 2 段脚本"))) << question.prompt.toStdString();
    EXPECT_TRUE(question.prompt.contains(QStringLiteral("元素“收款人”的运行代码、元素“键”的单击代码"))) << question.prompt.toStdString();
    EXPECT_FALSE(question.prompt.contains(QStringLiteral("未在下面显示"))) << "everything is shown";
    EXPECT_TRUE(question.text.contains(QStringLiteral("【元素“收款人”的运行代码】共 %1 个字符\n%2").arg(change.size()).arg(change)))
        << question.text.toStdString();
    const QString click = QStringLiteral("MsgBox \"键\"");
    EXPECT_TRUE(question.text.contains(QStringLiteral("【元素“键”的单击代码】共 %1 个字符\n%2").arg(click.size()).arg(click)));
    EXPECT_FALSE(question.text.contains(QStringLiteral("备注"))) << "an element without a script is not listed";
    EXPECT_EQ(QFile::exists(written), answer == ui::vbYes);
    EXPECT_EQ(Marked(), answer == ui::vbNo);
    EXPECT_TRUE(replies.Failures().isEmpty());
  }
}

// After an import, the question comes as the template opens (as the import's notice tells), before
// the clerk can type into the bill: never at the first formula run, between her keys. A template
// from elsewhere without any script asks nothing.
TEST_F(TrustTest, TheQuestionComesAsTheTemplateOpensNotBetweenTheClerksKeys) {
  AddTemplate(QStringLiteral("收据"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 金额 TEXT(50)"));
  for (const auto& [name, top] : {std::pair{QStringLiteral("金额"), 10}, std::pair{QStringLiteral("编号"), 40}})
    AddElement(QStringLiteral("收据"), name, QStringLiteral("编辑框"),
               {{u"M左边距", QStringLiteral("10")}, {u"M顶边距", QString::number(top)}, {u"M宽度", QStringLiteral("200")},
                {u"M高度", QStringLiteral("20")}});
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
  for (const bool formula : {false, true}) {
    SCOPED_TRACE(formula ? "a formula" : "no script");
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1").arg(Text(formula ? QStringLiteral("[编号]=[金额]") : QString())));
    CloseBillEntry();
    ui::ScriptedReplies replies;
    if (formula) replies.Push(ui::vbYes);
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
    ASSERT_EQ(replies.Requests().size(), formula ? 1 : 0) << "asked as it opens when it holds a script, else never";
    auto* amount = Element<elements::STextBox>(window, QStringLiteral("金额"));
    QTest::mouseClick(amount->Text1(), Qt::LeftButton);
    QTest::keyClicks(amount->Text1(), QStringLiteral("12"));
    QTest::mouseClick(Element<elements::STextBox>(window, QStringLiteral("编号"))->Text1(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(replies.Requests().size(), formula ? 1 : 0) << "nothing asked as the formula runs";
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), formula ? QStringLiteral("12") : QString());
    EXPECT_TRUE(replies.Failures().isEmpty());
  }
}

// No key answers the question, however long it has been on show (Return, Space, Escape, a
// button's letter): a key the clerk meant for the bill, typed just before the box came up, cannot
// trust the template or turn its scripts off. Only a click answers.
TEST_F(TrustTest, KeysTypedIntoTheQuestionAnswerNothing) {
  AddWritingTemplate(QStringLiteral("Form_Activate"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
  const auto row = Db().Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称='收据'"));
  test_support::HoldTrustRights(Db(), test_support::kTrustCases[3]);  // a user who may trust it
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "是 clicked" : "否 clicked");
    QStringList answeredBy;
    QTimer::singleShot(0, qApp, [&] {
      QPointer<QWidget> dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      const auto typeKeys = [&](const char* when) {
        for (const auto& [key, modifiers] : std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, {}}, {Qt::Key_Escape, {}},
                 {Qt::Key_Y, {}}, {Qt::Key_N, {}}, {Qt::Key_Y, Qt::AltModifier}, {Qt::Key_N, Qt::AltModifier}}) {
          QWidget* target = QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : dialog.data();
          QTest::keyClick(target, key, modifiers);
          QApplication::processEvents();
          if (!dialog || !dialog->isVisible()) {
            answeredBy << QStringLiteral("%1 %2").arg(QString::fromUtf8(when), QKeySequence(QKeyCombination(modifiers, key)).toString());
            return;
          }
        }
      };
      typeKeys("as the box came up:");
      // Long after it came up, too: the box has had time to be read.
      if (dialog && dialog->isVisible()) QTest::qWait(800);
      if (dialog && dialog->isVisible()) typeKeys("after a while:");
      if (!dialog || !dialog->isVisible()) return;
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      ASSERT_NE(buttons, nullptr);
      QTest::mouseClick(buttons->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No), Qt::LeftButton);
    });
    entry::ScriptTrust trust;
    const bool allowed = trust.Allowed(row.get(), Db());
    EXPECT_TRUE(answeredBy.isEmpty()) << "answered by a key: " << answeredBy.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(allowed, yes && answeredBy.isEmpty());
    EXPECT_EQ(Marked(), !allowed);
  }
}

// Scripts longer than the box shows in all: the question says how many characters it does not
// show, and the text marks where each script is cut; a script after the cut is still named.
TEST_F(TrustTest, TheQuestionSaysHowMuchOfTheScriptsIsNotShown) {
  const QString padding = QStringLiteral("' 说明\r\n").repeated(50000);  // 300,000 characters of comments
  const QString code = padding + QStringLiteral("Sub Form_Activate()\r\n  藏起来的 = 1\r\nEnd Sub");
  AddTemplate(QStringLiteral("收据"), code);
  const QString change = QStringLiteral("Sub Change()\r\n  元素的 = 1\r\nEnd Sub");
  AddElement(QStringLiteral("收据"), QStringLiteral("收款人"), QStringLiteral("编辑框"), {{u"运行代码", Text(change)}});
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  Open(QStringLiteral("收据"));
  ASSERT_EQ(replies.Requests().size(), 1);
  const ui::DialogRequest& question = replies.LastRequest();
  const qsizetype hidden = code.size() - 200000 + change.size();
  EXPECT_TRUE(question.prompt.contains(QStringLiteral("其中 %1 个字符未在下面显示").arg(hidden))) << question.prompt.toStdString();
  EXPECT_TRUE(question.prompt.contains(QStringLiteral("请选“否”")));
  EXPECT_TRUE(question.text.contains(QStringLiteral("（此段另有 %1 个字符未显示）").arg(code.size() - 200000)));
  EXPECT_TRUE(question.text.contains(QStringLiteral("【元素“收款人”的运行代码】共 %1 个字符").arg(change.size())));
  EXPECT_FALSE(question.text.contains(QStringLiteral("藏起来的")));
  EXPECT_FALSE(question.text.contains(QStringLiteral("元素的")));
  EXPECT_TRUE(Marked());
}

// The answer is taken only once given: while the question is open (an event of the window may
// come meanwhile) nothing may run and nothing is asked again, and the mark stays until Yes.
TEST_F(TrustTest, NothingRunsWhileTheQuestionIsOpen) {
  AddWritingTemplate(QStringLiteral("Form_Activate"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
  const auto row = Db().Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称='收据'"));
  entry::ScriptTrust trust;
  struct Meanwhile : ui::DialogResponder {
    std::function<void()> during;
    ui::DialogReply Answer(const ui::DialogRequest&) override {
      ++asked;
      during();
      ui::DialogReply reply;
      reply.button = ui::vbYes;
      return reply;
    }
    int asked = 0;
  } meanwhile;
  bool allowedMeanwhile = true, markedMeanwhile = false;
  meanwhile.during = [&] {
    allowedMeanwhile = trust.Allowed(row.get(), Db());
    markedMeanwhile = Marked();
  };
  ui::DialogResponder* previous = ui::InstallDialogResponder(&meanwhile);
  const bool allowed = trust.Allowed(row.get(), Db());
  ui::InstallDialogResponder(previous);
  EXPECT_EQ(meanwhile.asked, 1);
  EXPECT_FALSE(allowedMeanwhile);
  EXPECT_TRUE(markedMeanwhile);
  EXPECT_TRUE(allowed);
  EXPECT_FALSE(Marked());
  EXPECT_TRUE(trust.Allowed(row.get(), Db()));
}

// The real question: every script in a read-only box that scrolls under the prompt; 否 keeps the
// scripts off.
TEST_F(TrustTest, TheRealQuestionShowsTheScriptsInABoxUnderItsPrompt) {
  const QString code = AddWritingTemplate(QStringLiteral("Form_Activate"));
  AddElement(QStringLiteral("收据"), QStringLiteral("收款人"), QStringLiteral("编辑框"),
             {{u"运行代码", Text(QStringLiteral("Sub Change()\r\n  元素的 = 1\r\nEnd Sub"))}});
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1"));
  const auto row = Db().Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称='收据'"));
  QString prompt, shown;
  bool readOnly = false;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    for (QLabel* label : dialog->findChildren<QLabel*>()) prompt += label->text();
    auto* text = dialog->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    shown = text->toPlainText();
    readOnly = text->isReadOnly();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::No), Qt::LeftButton);
  });
  entry::ScriptTrust trust;
  EXPECT_FALSE(trust.Allowed(row.get(), Db()));
  EXPECT_TRUE(prompt.contains(QStringLiteral("来自其他单位"))) << prompt.toStdString();
  EXPECT_TRUE(prompt.contains(QStringLiteral("模板代码、元素“收款人”的运行代码")));
  EXPECT_TRUE(shown.contains(QString(code).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
  EXPECT_TRUE(shown.contains(QStringLiteral("Sub Change()\n  元素的 = 1\nEnd Sub")));
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(Marked());
}

// Head office's update waits to be trusted: a clerk's 保存 of a bill on it is refused with what to
// do (a user who may write its formula opens it once and trusts it; or, had she declined herself,
// she opens it again and answers 是), and what she typed stays in the window, nothing stored.
TEST_F(TrustTest, TheClerksRefusalSaysWhatToDoAndKeepsHerTyping) {
  struct Case {
    const char* what;
    bool formulaRight;
    QString why;
  };
  const Case cases[] = {
      {"a clerk who may not trust it", false,
       QStringLiteral("模板“银行支票”来自其他单位，还没有被信任，它的公式不能运行。请让有\"票据设计_模板公式\"权限的用户打开此模板一次，"
                      "在询问时选“是”信任它，之后就可以保存和打印。")},
      {"a user who may, and answered 否", true,
       QStringLiteral("模板“银行支票”来自其他单位，您没有信任它的脚本，它的公式不能运行。如要信任它，请重新打开此模板，在询问时选“是”。")},
  };
  Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称) VALUES ('出纳')"));
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("出纳"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1 WHERE 票据模板名称='银行支票'"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 票据设计_模板公式=%1 WHERE 用户名称='出纳'").arg(c.formulaRight ? -1 : 0));
    CloseBillEntry();
    ui::ScriptedReplies replies;
    replies.Push(ui::vbNo);  // the trust question, asked as the template opens
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
    Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("上海东方公司")));
    Element(window, QStringLiteral("金额"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("1200.50")));
    window->RunFormula();  // as leaving 金额 does
    replies.Push(ui::vbOK);
    EXPECT_FALSE(window->Save());
    ASSERT_EQ(replies.Requests().size(), 2);
    EXPECT_TRUE(replies.Requests()[0].prompt.contains(QStringLiteral("来自其他单位")));
    EXPECT_EQ(replies.LastRequest().prompt.toStdString(),
              (QStringLiteral("模板公式没有运行，这张票据没有保存。\n") + c.why).toStdString());
    EXPECT_EQ(replies.LastRequest().icon, ui::vbExclamation);
    EXPECT_EQ(Element(window, QStringLiteral("收款人"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("上海东方公司"));
    EXPECT_EQ(Element(window, QStringLiteral("金额"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("1200.50"));
    EXPECT_EQ(Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]"))->Fields().Item(0).Value().toLong(), 0);
    EXPECT_TRUE(replies.Failures().isEmpty());
  }
}

}  // namespace
}  // namespace entry_test
