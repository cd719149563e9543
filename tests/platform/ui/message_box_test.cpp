#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include "support/dialog_failures.h"

#include "qt_printers.h"

#include "platform/ui/program_title.h"
#include "platform/ui/scripted_replies.h"

namespace ui {
namespace {

TEST(MsgBoxCodes, SplitsTheButtonsArgument)
{
    const int buttons = vbYesNoCancel + vbQuestion + vbDefaultButton2;
    EXPECT_EQ(MsgBoxButtonSet(buttons), vbYesNoCancel);
    EXPECT_EQ(MsgBoxIcon(buttons), vbQuestion);
    EXPECT_EQ(MsgBoxDefaultButton(buttons), vbDefaultButton2);
    EXPECT_EQ(MsgBoxButtonSet(7 + vbCritical), vbOKOnly) << "unknown button sets show OK only";
}

TEST(MsgBoxCodes, ButtonSetsGiveTheirResults)
{
    struct Case {
        int set;
        QList<int> results;
        int escape;
    };
    const Case cases[] = {
        {vbOKOnly, {vbOK}, vbOK},
        {vbOKCancel, {vbOK, vbCancel}, vbCancel},
        {vbAbortRetryIgnore, {vbAbort, vbRetry, vbIgnore}, 0},
        {vbYesNoCancel, {vbYes, vbNo, vbCancel}, vbCancel},
        {vbYesNo, {vbYes, vbNo}, 0},
        {vbRetryCancel, {vbRetry, vbCancel}, vbCancel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MsgBoxResults(c.set), c.results) << "set " << c.set;
        EXPECT_EQ(MsgBoxEscapeResult(c.set), c.escape) << "set " << c.set;
    }
}

TEST(MsgBoxCodes, DefaultButtonPicksByPosition)
{
    EXPECT_EQ(MsgBoxDefaultResult(vbYesNoCancel, vbDefaultButton1), vbYes);
    EXPECT_EQ(MsgBoxDefaultResult(vbYesNoCancel, vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBoxDefaultResult(vbYesNoCancel, vbDefaultButton3), vbCancel);
    EXPECT_EQ(MsgBoxDefaultResult(vbOKCancel, vbDefaultButton3), vbOK) << "out of range falls back to the first";
}

TEST(MsgBox, RecordsWhatWasAskedAndReturnsTheReply)
{
    ScriptedReplies replies;
    replies.Push(vbNo);
    EXPECT_EQ(MsgBox("确定删除吗？", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);

    ASSERT_EQ(replies.Requests().size(), 1);
    const DialogRequest& asked = replies.LastRequest();
    EXPECT_EQ(asked.kind, DialogKind::MessageBox);
    EXPECT_EQ(asked.prompt, "确定删除吗？");
    EXPECT_EQ(asked.buttons, vbYesNo);
    EXPECT_EQ(asked.icon, vbQuestion);
    EXPECT_EQ(asked.defaultButton, vbDefaultButton2);
    EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST(MsgBox, WithoutTitleShowsTheProgramTitle)
{
    ScriptedReplies replies;
    replies.Push(vbOK);
    replies.Push(vbOK);
    MsgBox("保存成功！", vbInformation);
    EXPECT_EQ(replies.LastRequest().title, ProgramTitle());
    EXPECT_EQ(ProgramTitle(), "TavrixVantrel");
    MsgBox("x", vbOKOnly, "提示");
    EXPECT_EQ(replies.LastRequest().title, "提示");
}

TEST(MsgBox, CancelGivesWhatEscapeGives)
{
    ScriptedReplies replies;
    replies.PushCancel();
    replies.PushCancel();
    EXPECT_EQ(MsgBox("?", vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox("!", vbOKOnly), vbOK);
    EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST(MsgBox, AReplyTheBoxDoesNotOfferIsAFailure)
{
    test_support::ExpectedDialogFailures expected;
    ScriptedReplies replies;
    replies.Push(vbCancel);
    // A Yes/No box has no Cancel and cannot be escaped: the default button answers.
    EXPECT_EQ(MsgBox("?", vbYesNo + vbDefaultButton2), vbNo);
    ASSERT_EQ(replies.Failures().size(), 1);
    EXPECT_TRUE(replies.Failures()[0].contains("does not fit"));
}

} // namespace
TEST(MsgBox, ALongPromptIsCutWithAnEllipsis)
{
    ScriptedReplies replies;
    replies.Push(vbOK);
    MsgBox(QString(10 * 1024 * 1024, QLatin1Char('x')), vbExclamation);
    const QString shown = replies.LastRequest().prompt;
    EXPECT_EQ(shown.size(), kMsgBoxPromptChars);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

// A failed script's message quotes the script, then names the error on its last line: a long
// one is cut inside the script, and the error stays to be read.
TEST(MsgBox, ALongPromptKeepsItsShortLastLine)
{
    QString script;
    for (int line = 1; line <= 200; ++line)
        script += QStringLiteral("x%1 = %1\n").arg(line);
    const QString error = QStringLiteral("End Sub代码第200行语法错误，错误类型为：类型不匹配,请检查！");
    ScriptedReplies replies;
    replies.Push(vbOK);
    MsgBox(script + error, vbExclamation);
    const QString shown = replies.LastRequest().prompt;
    EXPECT_LE(shown.size(), kMsgBoxPromptChars);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("x1 = 1\nx2 = 2\n"))) << shown.left(40).toStdString();
    EXPECT_TRUE(shown.endsWith(QString(QChar(0x2026)) + QLatin1Char('\n') + error)) << shown.right(80).toStdString();
}

TEST(CutLongText, KeepsShortTextsAndNeverSplitsACharacter)
{
    const QString clef = QString::fromUtf16(u"\U0001D11E");  // one character, two UTF-16 units
    struct Case {
        QString text;
        int max;
        QString cut;
    };
    const Case cases[] = {
        {QStringLiteral("模板"), 2, QStringLiteral("模板")},
        {QStringLiteral("模板名称"), 3, QStringLiteral("模板…")},
        {QStringLiteral("ab") + clef, 4, QStringLiteral("ab") + clef},
        {QStringLiteral("ab") + clef, 3, QStringLiteral("ab…")},
        {QStringLiteral("a") + clef + QStringLiteral("b"), 3, QStringLiteral("a…")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutLongText(c.text, c.max), c.cut) << c.text.toStdString();
}

} // namespace ui
