#include "platform/ui/scripted_replies.h"

#include <gtest/gtest.h>

#include "support/dialog_failures.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/dialog_responder.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "qt_printers.h"

namespace ui {
namespace {

TEST(ScriptedReplies, AnUnexpectedDialogIsRecordedAndCancelled)
{
    test_support::ExpectedDialogFailures expected;
    ScriptedReplies replies;
    EXPECT_EQ(MsgBox("没有准备的问题？", vbOKCancel + vbQuestion), vbCancel);
    EXPECT_EQ(InputBox("名称："), "");
    ASSERT_EQ(replies.Failures().size(), 2);
    EXPECT_TRUE(replies.Failures()[0].contains("没有准备的问题？"));
    EXPECT_EQ(replies.Requests().size(), 2) << "unexpected dialogs are still recorded";
}

TEST(ScriptedReplies, ReportsFailuresThroughTheHandler)
{
    QStringList reported;
    ScriptedReplies::SetFailureHandler([&](const QString& message) { reported << message; });
    {
        ScriptedReplies replies;
        MsgBox("意外");
    }
    test_support::InstallTestFailureHandler();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("意外"));
}

TEST(ScriptedReplies, RepliesNeverAskedForAreReported)
{
    QStringList reported;
    ScriptedReplies::SetFailureHandler([&](const QString& message) { reported << message; });
    {
        ScriptedReplies replies;
        replies.Push(vbOK);
        replies.PushText("x");
        MsgBox("a");
    }
    test_support::InstallTestFailureHandler();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith("1 prepared"));
}

TEST(ScriptedReplies, RepliesAreUsedInOrderAndCounted)
{
    ScriptedReplies replies;
    replies.Push(vbRetry);
    replies.Push(vbIgnore);
    replies.PushText("x");
    EXPECT_EQ(replies.Remaining(), 3);
    EXPECT_EQ(MsgBox("a", vbAbortRetryIgnore), vbRetry);
    EXPECT_EQ(MsgBox("b", vbAbortRetryIgnore), vbIgnore);
    EXPECT_EQ(replies.Remaining(), 1);
    EXPECT_EQ(InputBox("c"), "x");
}

TEST(ScriptedReplies, InnerScriptGivesBackTheOuterOne)
{
    ScriptedReplies outer;
    outer.Push(vbYes);
    {
        ScriptedReplies inner;
        inner.Push(vbNo);
        EXPECT_EQ(CurrentDialogResponder(), &inner);
        EXPECT_EQ(MsgBox("inner", vbYesNo), vbNo);
    }
    EXPECT_EQ(CurrentDialogResponder(), &outer);
    EXPECT_EQ(MsgBox("outer", vbYesNo), vbYes);
}

// A small window of the kind the program is made of: a button whose handler asks
// before it acts.
class DeleteWindow : public QWidget {
public:
    DeleteWindow()
    {
        auto* layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("删除"), this);
        status = new QLabel(this);
        layout->addWidget(button);
        layout->addWidget(status);
        connect(button, &QPushButton::clicked, this, [this] {
            if (MsgBox(QStringLiteral("确定删除选中的控件吗？"), vbOKCancel + vbQuestion) != vbOK)
                return;
            status->setText(QStringLiteral("已删除"));
        });
    }
    QPushButton* button;
    QLabel* status;
};

// A page set-up or print reply starts from the settings the dialog shows, so a script names
// only what the user changes.
TEST(ScriptedReplies, PrinterDialogsConfirmTheSettingsShownWithTheUsersChanges)
{
    DialogRequest request;
    request.kind = DialogKind::Print;
    request.print.printer = "票据打印机";
    request.print.toPage = 6;
    request.maxPage = 6;
    ScriptedReplies replies;
    replies.PushPrint([](PrintChoice& choice) { choice.copies = 3; });
    replies.PushPrint();
    replies.PushCancel();
    const DialogReply changed = AskUser(request);
    const DialogReply asShown = AskUser(request);
    EXPECT_FALSE(changed.cancelled);
    EXPECT_EQ(changed.print.copies, 3);
    EXPECT_EQ(changed.print.printer, "票据打印机");
    EXPECT_EQ(changed.print.toPage, 6);
    EXPECT_EQ(asShown.print.copies, 1);
    EXPECT_TRUE(AskUser(request).cancelled);
    EXPECT_EQ(replies.LastRequest().maxPage, 6);
}

TEST(ScriptedReplies, APrinterReplyOfTheOtherKindFails)
{
    test_support::ExpectedDialogFailures expected;
    ScriptedReplies replies;
    replies.PushPageSetup();
    replies.PushPrint();
    DialogRequest print;
    print.kind = DialogKind::Print;
    DialogRequest pageSetup;
    pageSetup.kind = DialogKind::PageSetup;
    EXPECT_TRUE(AskUser(print).cancelled);
    EXPECT_TRUE(AskUser(pageSetup).cancelled);
    ASSERT_EQ(replies.Failures().size(), 2);
    EXPECT_TRUE(replies.Failures()[0].startsWith("prepared reply does not fit: Print"));
    EXPECT_TRUE(replies.Failures()[1].startsWith("prepared reply does not fit: PageSetup"));
}

TEST(ScriptedReplies, DriveAWindowThroughItsOwnCodePath)
{
    DeleteWindow window;
    window.show();
    ScriptedReplies replies;
    replies.PushCancel();
    replies.Push(vbOK);

    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_EQ(window.status->text(), "") << "Cancel keeps everything";
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_EQ(window.status->text(), "已删除");

    ASSERT_EQ(replies.Requests().size(), 2);
    EXPECT_EQ(replies.LastRequest().prompt, "确定删除选中的控件吗？");
    EXPECT_EQ(replies.LastRequest().icon, vbQuestion);
    EXPECT_EQ(replies.LastRequest().buttons, vbOKCancel);
    EXPECT_TRUE(replies.Failures().isEmpty());
}

} // namespace
} // namespace ui
