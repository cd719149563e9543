// The frame: the tray option, the window icon, the main menu, the about box, the key-stroke
// sender and a start whose account set cannot be opened.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSystemTrayIcon>

#include "frame/about_window.h"
#include "frame/guarded_call.h"
#include "frame/key_stroke.h"
#include "frame/main_menu.h"
#include "frame/main_window_stand_in.h"
#include "frame_test_support.h"
#include "platform/data/data_error.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/program_title.h"

namespace {

using frame::MDIFrm;
using frame_test::Exec;

class FrameTest : public frame_test::ProgramFolderTest {};

TEST_F(FrameTest, TheTrayOptionGivesOneIconWithTheTitleAndVersion) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  MDIFrm& frame = MDIFrm::Instance();
  EXPECT_FALSE(frame.TrayFlag());
  EXPECT_EQ(frame.TrayIcon(), nullptr);
  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 允许最小化到任务栏=-1"));
  frame.AddAccount();
  frame.AddAccount();
  EXPECT_TRUE(frame.TrayFlag());
  ASSERT_NE(frame.TrayIcon(), nullptr);
  EXPECT_EQ(frame.findChildren<QSystemTrayIcon*>().size(), 1);
  EXPECT_EQ(frame.TrayIcon()->toolTip(), ui::ProgramTitle() + QStringLiteral("(版本 ") + QStringLiteral(VD_TEST_RELEASE_VERSION) + QLatin1Char(')'));
  // Without a notification area the minimised frame stays on the taskbar.
  frame.showMinimized();
  EXPECT_TRUE(frame.isVisible());
  // An account set without the option takes the icon away.
  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 允许最小化到任务栏=0"));
  frame.AddAccount();
  EXPECT_FALSE(frame.TrayFlag());
  EXPECT_FALSE(frame.TrayIcon()->isVisible());
}

TEST_F(FrameTest, TheMainWindowRestoredInsideTheFrameKeepsAUsableSize) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  MDIFrm& frame = MDIFrm::Instance();
  QMdiSubWindow* main = frame.MdiArea()->subWindowList().value(0);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->widget(), frame.MainWindow());
  EXPECT_TRUE(main->isMaximized());
  main->showNormal();  // the restore button of its title bar
  QApplication::processEvents();
  EXPECT_GE(main->width(), 800);
  EXPECT_GE(main->height(), 500);
}

TEST_F(FrameTest, TheFrameTakesTheProgramIconAndAMissingFileLeavesTheIcon) {
  QWidget window;
  const QIcon before = window.windowIcon();
  frame::SetFormIcon(&window);  // the test folder has no Bin/MyIcon.ico
  EXPECT_EQ(window.windowIcon().cacheKey(), before.cacheKey());

  ASSERT_TRUE(Folder().mkpath(QStringLiteral("Bin")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VD_SOURCE_DIR "/resources/Bin/MyIcon.ico"), Folder().filePath(QStringLiteral("Bin/MyIcon.ico"))));
  frame::SetFormIcon(&window);
  EXPECT_NE(window.windowIcon().cacheKey(), before.cacheKey());
  EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(FrameTest, AnAccountSetThatCannotBeOpenedAtStartShowsWhyAndNoFrame) {
  frame::FrmLogin login;
  // The settings table goes missing between the login's check and the frame's open.
  Exec(AccountSet(), QStringLiteral("DROP TABLE 账套设置"));
  replies_.Push(ui::vbOK);
  login.OkClicked();
  EXPECT_FALSE(login.HandedOver());
  EXPECT_EQ(replies_.LastRequest().icon, ui::vbExclamation);
  EXPECT_FALSE(MDIFrm::Instance().isVisible());
  EXPECT_FALSE(MDIFrm::Instance().Loaded());
}

TEST_F(FrameTest, TheMainMenuHasItsItemsAndOpenAccountCancelledReopensTheSameSet) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  MDIFrm& frame = MDIFrm::Instance();
  auto* main = dynamic_cast<frame::MainWindowStandIn*>(frame.MainWindow());
  ASSERT_NE(main, nullptr);
  ui::CommandBar* menu = main->CommandBars1->ActiveMenuBar();
  EXPECT_EQ(menu->Control(1)->Caption(), QStringLiteral("文件(&F)"));
  EXPECT_EQ(menu->Control(2)->Caption(), QStringLiteral("帮助(&H)"));
  ui::CommandBar* file = menu->Control(1)->CommandBarPopup();
  EXPECT_EQ(file->Control(1)->Id(), 101);
  EXPECT_EQ(file->Control(1)->Caption(), QStringLiteral("打开账套"));
  EXPECT_TRUE(file->Control(2)->BeginGroup());
  ui::CommandBar* help = menu->Control(2)->CommandBarPopup();
  EXPECT_EQ(help->Control(3)->Caption(), QStringLiteral("关于") + ui::ProgramTitle());
  EXPECT_TRUE(help->Control(2)->BeginGroup());

  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 单位名称='改过的单位'"));
  bool reconnected = false;
  frame_test::OnNextModal<frame::FrmLogin>([](frame::FrmLogin& login) {
    EXPECT_TRUE(login.AccName->Enabled());
    login.BtnCancel->click();
  });
  frame::RunMainMenuCommand(frame, main, QStringLiteral("打开账套"), [&] { reconnected = true; });
  EXPECT_TRUE(reconnected);
  EXPECT_EQ(frame.PaneText(frame::kCompanyPane), QStringLiteral("改过的单位"));
  EXPECT_EQ(frame.CnDataSource, AccountSet());
}

TEST_F(FrameTest, TheHelpManualWithoutItsFileSaysTheHelpFileIsNotInstalled) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  MDIFrm& frame = MDIFrm::Instance();
  ASSERT_FALSE(Folder().exists(QStringLiteral("帮助.chm")));
  const auto before = replies_.Requests().size();
  replies_.Push(ui::vbOK);
  frame::RunMainMenuCommand(frame, frame.MainWindow(), QStringLiteral("帮助手册"), {});
  ASSERT_EQ(replies_.Requests().size(), before + 1);
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("帮助文件“帮助.chm”没有安装，帮助手册暂不可用。"));
}

TEST_F(FrameTest, OpeningAnotherAccountSetShowsItInCaptionAndPanes) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  MDIFrm& frame = MDIFrm::Instance();
  QTemporaryDir elsewhere;
  const QString other = QDir(elsewhere.path()).filePath(QStringLiteral("乙公司.P16"));
  frame::CreateFirstAccountSet(other, QDate(2018, 7, 1));
  Exec(other, QStringLiteral("UPDATE 账套设置 SET 单位名称='乙公司'"));
  frame_test::OnNextModal<frame::FrmLogin>([&](frame::FrmLogin& login) {
    replies_.PushFile(other);
    login.BrowseClicked();
    login.OkClicked();
  });
  frame::RunMainMenuCommand(frame, frame.MainWindow(), QStringLiteral("打开账套"), {});
  EXPECT_EQ(frame.CnDataSource, other);
  EXPECT_EQ(frame.windowTitle(), ui::ProgramTitle() + QStringLiteral(" - ") + other);
  EXPECT_EQ(frame.PaneText(frame::kCompanyPane), QStringLiteral("乙公司"));
  EXPECT_EQ(frame.PaneText(frame::kPeriodPane), QStringLiteral("2018年07月"));
  EXPECT_EQ(frame::ReadLoginIni(), other);
}

// The about box names the release the program carries, the one the updater compares with the
// server's, and the server the updater and the online library talk to.
TEST_F(FrameTest, TheAboutBoxShowsTheVersionAndClosesOnExit) {
  {
    frame::FrmAbout about;
    EXPECT_EQ(about.WebLabel->text(), QStringLiteral("网    站：  http://www.vantrel.com"));
  }
  QFile setting(Folder().filePath(QStringLiteral("Server.ini")));
  ASSERT_TRUE(setting.open(QIODevice::WriteOnly));
  setting.write("http://127.0.0.1:8123\r\n");
  setting.close();
  frame::FrmAbout about;
  EXPECT_EQ(about.VersionLabel->text(), QStringLiteral("版    本：  VantrelDesk ") + QStringLiteral(VD_TEST_RELEASE_VERSION));
  EXPECT_EQ(about.WebLabel->text(), QStringLiteral("网    站：  http://127.0.0.1:8123"));
  about.show();
  about.BtnExit->click();
  EXPECT_FALSE(about.isVisible());
}

TEST_F(FrameTest, AFailingHandlerShowsItsErrorInsteadOfEndingTheProgram) {
  replies_.Push(ui::vbOK);
  frame::Guarded([] { data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("磁盘已满。")); });
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("磁盘已满。"));
  EXPECT_EQ(replies_.LastRequest().icon, ui::vbExclamation);
  bool ran = false;
  frame::Guarded([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(SendKeyStroke, ATabPressMovesTheFocusAndTheEditIsCommittedOnReturn) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  first->move(0, 0);
  second->move(0, 40);
  bool committed = false;
  QObject::connect(first, &QLineEdit::editingFinished, [&] { committed = true; });
  window.show();
  QApplication::setActiveWindow(&window);
  first->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(first->hasFocus());
  first->setText(QStringLiteral("改"));

  frame::SendKeyStroke(9, true);  // a release alone moves nothing
  EXPECT_TRUE(first->hasFocus());
  frame::SendKeyStroke(9, false);
  EXPECT_TRUE(second->hasFocus());
  EXPECT_TRUE(committed);
}

}  // namespace
