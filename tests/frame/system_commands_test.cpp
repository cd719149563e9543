// The account-set and user commands of the main window, as the stand-in's menu runs them.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/main_window_stand_in.h"
#include "frame/new_account_window.h"
#include "frame/system_commands.h"
#include "frame/user_edit_dialog.h"
#include "frame_test_support.h"

namespace {

using frame::MDIFrm;
using frame_test::Exec;
using frame_test::Scalar;

// Runs account-set and user commands by their menu captions and checks who is refused and what a
// successful command changes. The fixture adds a second user, 出纳, with an empty password, and each
// test logs in before it calls Main. A command that opens a modal window does not return until the
// window closes, so the handler that fills the window and the replies to its messages are set up
// before RunCommand.
class SystemCommandsTest : public frame_test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  }
  frame::MainWindowStandIn& Main() { return *dynamic_cast<frame::MainWindowStandIn*>(MDIFrm::Instance().MainWindow()); }
};

TEST_F(SystemCommandsTest, UserManagementIsForTheAdministratorOnlyAndRightsGuardTheRest) {
  ASSERT_NO_FATAL_FAILURE(LogIn(QStringLiteral("出纳")));
  // The rights are taken away after the login and still count, so a command looks at the table
  // when it runs and not at rights remembered from the login.
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 账套整理=0, 账套设置=0 WHERE 用户名称='出纳'"));
  struct Case {
    const char* caption;
    const char* message;
  } cases[] = {
      {"用户管理", "【用户管理】权限只限于\"系统管理员\"拥有！"},
      {"账套整理", "用户\"出纳\"没有\"账套整理\"权限！"},
      {"账套设置", "用户\"出纳\"没有\"账套设置\"权限！"},
  };
  for (const Case& c : cases) {
    replies_.Push(ui::vbOK);
    Main().RunCommand(QString::fromUtf8(c.caption));
    EXPECT_EQ(replies_.LastRequest().prompt, QString::fromUtf8(c.message)) << c.caption;
  }
  // False tells the caller that the caption is not one of the commands handled here, so it can be
  // dealt with elsewhere.
  EXPECT_FALSE(frame::RunSystemCommand(MDIFrm::Instance(), Main().Command(), QStringLiteral("打印方案"), {}));
}

TEST_F(SystemCommandsTest, ChangingThePasswordNeedsNoRightAndNamesTheUser) {
  ASSERT_NO_FATAL_FAILURE(LogIn(QStringLiteral("出纳")));
  frame_test::OnNextModal<frame::Frm系统管理_用户管理_子项>([](frame::Frm系统管理_用户管理_子项& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("修改密码 - 出纳"));
    // The dialog reuses its name box for the old password. The handler leaves it empty, which
    // matches the empty password of this user.
    EXPECT_EQ(dialog.LblName->text(), QStringLiteral("旧 密 码："));
    frame_test::TypeInto(dialog.NewPsw, QStringLiteral("新"));
    frame_test::TypeInto(dialog.ConFirmPsw, QStringLiteral("新"));
    dialog.BtnOK->click();
  });
  replies_.Push(ui::vbOK);
  Main().RunCommand(QStringLiteral("修改密码"));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("修改密码成功！"));
}

TEST_F(SystemCommandsTest, ANewAccountSetIsEnteredThroughTheLoginWindow) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  const QString target = Folder().filePath(QStringLiteral("丙公司.P16"));
  // The order inside matters: the file reply is queued before OkClicked asks for it, and the
  // handler for the login window is registered last, since that window opens once this one has
  // finished.
  frame_test::OnNextModal<frame::Frm系统管理_新建账套>([&](frame::Frm系统管理_新建账套& window) {
    frame_test::TypeInto(window.CompanyName, QStringLiteral("丙公司"));
    replies_.PushFile(target);
    window.OkClicked();
    frame_test::OnNextModal<frame::FrmLogin>([&](frame::FrmLogin& login) {
      EXPECT_EQ(login.AccName->Text(), target);
      login.OkClicked();
    });
  });
  Main().RunCommand(QStringLiteral("新建账套"));
  EXPECT_EQ(MDIFrm::Instance().CnDataSource, target);
  EXPECT_EQ(MDIFrm::Instance().PaneText(frame::kCompanyPane), QStringLiteral("丙公司"));
  // The command object must work on the new connection, not on one that was closed during the
  // switch.
  EXPECT_NO_THROW(Main().Command().Execute(QStringLiteral("SELECT * FROM 账套设置")));
  // AccountSet still names the first account set; its unit name shows that the new one was made
  // beside it, not over it.
  EXPECT_EQ(Scalar(AccountSet(), QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString(), QStringLiteral("演示单位"));
}

}  // namespace
