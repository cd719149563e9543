#include "platform/ui/common_dialog.h"

#include <gtest/gtest.h>

#include "support/dialog_failures.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/ui/scripted_replies.h"
#include "qt_printers.h"

namespace ui {
namespace {

// Keeps the current directory of the test program as it was.
class CommonDialogTest : public ::testing::Test {
protected:
    void TearDown() override { QDir::setCurrent(savedDir_); }

    QString savedDir_ = QDir::currentPath();
    QTemporaryDir temp_;
};

TEST_F(CommonDialogTest, OpenPassesTheSettingsAndReturnsTheFile)
{
    ScriptedReplies replies;
    replies.PushFile(temp_.filePath("a.PIB"));

    CommonDialog dialog;
    dialog.DialogTitle = "选择备份账套";
    dialog.Filter = "账套备份文件(*.PIB)|*.PIB";
    dialog.DefaultExt = "PIB";
    dialog.InitDir = temp_.path();
    dialog.Flags = cdlOFNNoChangeDir;
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, temp_.filePath("a.PIB"));
    EXPECT_EQ(dialog.FileNames(), QStringList{temp_.filePath("a.PIB")});

    const DialogRequest& asked = replies.LastRequest();
    EXPECT_EQ(asked.kind, DialogKind::OpenFile);
    EXPECT_EQ(asked.title, "选择备份账套");
    EXPECT_EQ(asked.filter, "账套备份文件(*.PIB)|*.PIB");
    EXPECT_EQ(asked.initialDir, temp_.path());
    EXPECT_FALSE(asked.multiSelect);
    EXPECT_EQ(QDir::currentPath(), savedDir_) << "NoChangeDir keeps the current directory";
}

TEST_F(CommonDialogTest, CancelReturnsFalseAndKeepsTheFileName)
{
    ScriptedReplies replies;
    replies.PushCancel();
    CommonDialog dialog;
    dialog.FileName = "模板";
    EXPECT_FALSE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, "模板");
    EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(CommonDialogTest, SaveAddsTheDefaultExtensionAndAsksAboutOverwriting)
{
    ScriptedReplies replies;
    replies.PushFile(temp_.filePath("导出"));
    replies.PushFile(temp_.filePath("b.txt"));

    CommonDialog dialog;
    dialog.DefaultExt = "T16";
    dialog.Flags = cdlOFNOverwritePrompt | cdlOFNNoChangeDir;
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, temp_.filePath("导出.T16"));
    EXPECT_EQ(replies.LastRequest().kind, DialogKind::SaveFile);
    EXPECT_TRUE(replies.LastRequest().overwritePrompt);

    dialog.Flags = cdlOFNNoChangeDir;
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, temp_.filePath("b.txt")) << "a name with an extension keeps it";
    EXPECT_FALSE(replies.LastRequest().overwritePrompt);
}

TEST_F(CommonDialogTest, MultipleSelectionGivesEveryFile)
{
    ScriptedReplies replies;
    const QStringList files = {temp_.filePath("1.T16"), temp_.filePath("2.T13")};
    replies.PushFiles(files, 2);

    CommonDialog dialog;
    dialog.Filter = "新(*.T16)|*.T16|旧(*.T13)|*.T13";
    dialog.Flags = cdlOFNExplorer | cdlOFNAllowMultiselect | cdlOFNNoChangeDir;
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_TRUE(replies.LastRequest().multiSelect);
    EXPECT_EQ(dialog.FileNames(), files);
    EXPECT_EQ(dialog.FileName, files.first());
    EXPECT_EQ(dialog.FilterIndex, 2);
}

TEST_F(CommonDialogTest, SeveralFilesForASingleChoiceAreAFailure)
{
    test_support::ExpectedDialogFailures expected;
    ScriptedReplies replies;
    replies.PushFiles({"/a", "/b"});
    CommonDialog dialog;
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(replies.Failures().size(), 1);
}

TEST_F(CommonDialogTest, WithoutNoChangeDirTheFileFolderBecomesCurrent)
{
    ScriptedReplies replies;
    replies.PushFile(temp_.filePath("c.jpg"));
    CommonDialog dialog;
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(temp_.path()).canonicalPath());
}

} // namespace
} // namespace ui
