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
} // namespace ui
