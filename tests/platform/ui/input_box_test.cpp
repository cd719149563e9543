#include "platform/ui/input_box.h"

#include <gtest/gtest.h>

#include "support/dialog_failures.h"

#include "qt_printers.h"

#include "platform/ui/program_title.h"
#include "platform/ui/scripted_replies.h"

namespace ui {
namespace {

TEST(InputBox, ReturnsTheAnswerAndRecordsPromptTitleDefault)
{
    ScriptedReplies replies;
    replies.PushText("新票夹");
    EXPECT_EQ(InputBox("票夹名称：", "重命名票夹", "旧票夹"), "新票夹");
    const DialogRequest& asked = replies.LastRequest();
    EXPECT_EQ(asked.kind, DialogKind::InputBox);
    EXPECT_EQ(asked.prompt, "票夹名称：");
    EXPECT_EQ(asked.title, "重命名票夹");
    EXPECT_EQ(asked.defaultText, "旧票夹");
}

TEST(InputBox, CancelGivesTheEmptyText)
{
    ScriptedReplies replies;
    replies.PushCancel();
    const QString answer = InputBox("票据名称：", "新建票据", "默认");
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST(InputBox, WithoutTitleShowsTheProgramTitle)
{
    ScriptedReplies replies;
    replies.PushText("");
    InputBox("名称：");
    EXPECT_EQ(replies.LastRequest().title, ProgramTitle());
}

TEST(InputBox, AButtonReplyDoesNotAnswerAnInputBox)
{
    test_support::ExpectedDialogFailures expected;
    ScriptedReplies replies;
    replies.Push(vbOK);
    EXPECT_TRUE(InputBox("名称：").isEmpty());
    EXPECT_EQ(replies.Failures().size(), 1);
}

} // namespace
} // namespace ui
