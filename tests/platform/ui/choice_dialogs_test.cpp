#include "platform/ui/choice_dialogs.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_replies.h"
#include "qt_printers.h"

namespace ui {
namespace {

TEST(ChoiceDialogs, ReturnTheChoice)
{
    ScriptedReplies replies;
    replies.PushFolder("/tmp/备份");
    replies.PushColor(QColor(1, 2, 3));
    QFont chosen("宋体", 12);
    replies.PushFont(chosen);

    EXPECT_EQ(BrowseForFolder("选择文件夹", "/tmp"), std::optional<QString>("/tmp/备份"));
    EXPECT_EQ(replies.LastRequest().initialDir, "/tmp");
    EXPECT_EQ(ChooseColor(Qt::red), std::optional<QColor>(QColor(1, 2, 3)));
    EXPECT_EQ(replies.LastRequest().color, QColor(Qt::red));
    EXPECT_EQ(ChooseFont(QFont("黑体", 9)), std::optional<QFont>(chosen));
    EXPECT_EQ(replies.LastRequest().font.family(), "黑体");
    EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST(ChoiceDialogs, CancelGivesNothing)
{
    ScriptedReplies replies;
    replies.PushCancel();
    replies.PushCancel();
    replies.PushCancel();
    EXPECT_FALSE(BrowseForFolder("选择文件夹"));
    EXPECT_FALSE(ChooseColor(Qt::red));
    EXPECT_FALSE(ChooseFont(QFont()));
    EXPECT_TRUE(replies.Failures().isEmpty());
}

} // namespace
} // namespace ui
