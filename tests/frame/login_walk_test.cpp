// A new user's walk under the offscreen platform: the program starts with the first account
// set, the login window lists its users, 系统管理员 logs in with the empty password and the
// frame shows its caption and panes; wrong passwords, wrong versions, missing files, automatic
// login on the next start, remembered passwords and switching the user from the user pane.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "frame/account_file_copy.h"
#include "frame/login_options.h"
#include "frame/password_hash.h"
#include "frame_test_support.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/program_title.h"
#include "platform/ui/status_bar.h"

namespace {

using frame::FrmLogin;
using frame::MDIFrm;
using frame_test::ClickCheck;
using frame_test::Exec;
using frame_test::PickItem;
using frame_test::Scalar;
using frame_test::SelectItem;
using frame_test::ShowActive;
using frame_test::TypeInto;

class LoginWalkTest : public frame_test::ProgramFolderTest {
 protected:
  void AddUser(const QString& name, const QString& password) {
    Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES (%1,%2)")
                           .arg(data::SqlText(name), data::SqlText(frame::HashPassword(password))));
  }
  // Picks the user, types the password, ticks 记住密码 (and 自动登录) and logs in.
  void LogInRemembering(const QString& user, const QString& password, bool automatic) {
    FrmLogin login;
    ShowActive(login);
    PickItem(login.UserName, user);
    TypeInto(login.UserPsw, password);
    ClickCheck(login.SCheckBox_Psw);
    if (automatic) ClickCheck(login.SCheckBox_Login);
    login.OkClicked();
    ASSERT_TRUE(login.HandedOver());
  }
  QStringList Users(const FrmLogin& login) {
    QStringList names;
    for (int i = 0; i < login.UserName->ListCount(); ++i) names << login.UserName->List(int16_t(i));
    return names;
  }
};

TEST_F(LoginWalkTest, TheAdministratorLogsIntoTheFirstAccountSetAndTheFrameShowsItsPanes) {
  FrmLogin login;
  EXPECT_FALSE(login.HandedOver());
  EXPECT_EQ(login.AccName->Text(), QStringLiteral("演示账套.P16"));
  EXPECT_TRUE(login.AccName->ReadOnly());
  EXPECT_EQ(Users(login), QStringList{QStringLiteral("系统管理员")});
  EXPECT_EQ(login.UserName->Text(), QStringLiteral("系统管理员"));
  EXPECT_EQ(login.UserName->ComboStyle(), 1);
  EXPECT_TRUE(login.BtnOK->isEnabled());
  EXPECT_EQ(login.BtnOK->text(), QStringLiteral("确  定"));
  EXPECT_EQ(login.UserPsw->TipText(), QStringLiteral("请输入密码"));  // words, not a password-like string
  EXPECT_TRUE(login.UserPsw->TipShown());
  EXPECT_EQ(login.UserPsw->Text(), QString());  // the hint is no entry
  EXPECT_EQ(login.LblPsw->text(), QStringLiteral("记住密码"));
  EXPECT_EQ(login.LblLogin->text(), QStringLiteral("自动登录"));
  EXPECT_EQ(login.SCheckBox_Psw->Value(), QStringLiteral("0"));
  EXPECT_EQ(login.SCheckBox_Login->Value(), QStringLiteral("0"));

  ShowActive(login);
  TypeInto(login.UserPsw, QString());
  // Focus takes the hint away and masks the entry.
  EXPECT_FALSE(login.UserPsw->TipShown());
  EXPECT_EQ(login.UserPsw->TipText(), QString());
  EXPECT_EQ(login.UserPsw->PasswordChar(), QStringLiteral("*"));
  QTest::keyClick(login.UserPsw->Text1(), Qt::Key_Return);  // Enter in the password box is OK
  ASSERT_TRUE(login.HandedOver());
  EXPECT_TRUE(replies_.Requests().isEmpty());

  MDIFrm& frame = MDIFrm::Instance();
  EXPECT_TRUE(frame.isVisible());
  EXPECT_EQ(frame.windowTitle(), ui::ProgramTitle() + QStringLiteral(" - 演示账套.P16"));
  EXPECT_EQ(frame.CnDataSource, AccountSet());
  EXPECT_TRUE(frame.ConStr.contains(QStringLiteral("Data Source=") + AccountSet()));
  EXPECT_EQ(frame.PaneText(frame::kStatusPane), QStringLiteral("就绪"));
  EXPECT_EQ(frame.PaneText(frame::kCompanyPane), QStringLiteral("演示单位"));
  EXPECT_EQ(frame.PaneText(frame::kPeriodPane), QStringLiteral("2016年03月"));
  EXPECT_EQ(frame.PaneText(frame::kUserPane), QStringLiteral("系统管理员"));
  for (int pane : {2, 4, 6, 8}) EXPECT_EQ(frame.PaneText(pane), QStringLiteral("|"));
  EXPECT_FALSE(frame.StatusBar()->Pane(2)->Visible());
  EXPECT_FALSE(frame.ProgressPane()->Visible());
  EXPECT_EQ(frame.StatusBar()->Pane(frame::kCompanyPane)->Width(), 250);
  ASSERT_NE(frame.MainWindow(), nullptr);
  EXPECT_EQ(frame::ReadLoginIni(), QStringLiteral("演示账套.P16"));
  // Untouched options are not written.
  EXPECT_TRUE(Scalar(AccountSet(), QStringLiteral("SELECT 记住密码 FROM 系统登录表")).toBool() == false);
}

TEST_F(LoginWalkTest, AWrongPasswordIsRefusedAndTheBoxCleared) {
  AddUser(QStringLiteral("出纳"), QStringLiteral("secret"));
  FrmLogin login;
  ShowActive(login);
  SelectItem(login.UserName, QStringLiteral("出纳"));
  TypeInto(login.UserPsw, QStringLiteral("guess"));
  EXPECT_EQ(login.UserPsw->Text(), QStringLiteral("guess"));
  replies_.Push(ui::vbOK);
  QTest::keyClick(login.UserPsw->Text1(), Qt::Key_Return);
  EXPECT_FALSE(login.HandedOver());
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("密码错误！"));
  EXPECT_EQ(replies_.LastRequest().icon, ui::vbExclamation);
  EXPECT_TRUE(login.UserPsw->Text().isEmpty());
  EXPECT_FALSE(MDIFrm::Exists() && MDIFrm::Instance().isVisible());

  // What was typed is compared as it stands: no phrase in it is passed over.
  TypeInto(login.UserPsw, QStringLiteral("obdemkkkyiasecret"));
  replies_.Push(ui::vbOK);
  login.OkClicked();
  EXPECT_FALSE(login.HandedOver());
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("密码错误！"));
  TypeInto(login.UserPsw, QStringLiteral("secret"));
  login.OkClicked();
  EXPECT_TRUE(login.HandedOver());
  EXPECT_EQ(MDIFrm::Instance().UserName(), QStringLiteral("出纳"));
}

// A password is whatever the user set, the hint's words and the older program's phrase included:
// typed as set, it logs in.
TEST_F(LoginWalkTest, APasswordHoldingTheHintOrTheOldPhraseLogsInAsTyped) {
  const struct {
    const char* what;
    QString password;
  } cases[] = {
      {"the older program's phrase alone", QStringLiteral("obdemkkkyia")},
      {"the phrase inside", QStringLiteral("xobdemkkkyia1")},
      {"the hint's words alone", QStringLiteral("请输入密码")},
      {"the hint's words inside", QStringLiteral("我请输入密码了")},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString user = QStringLiteral("用户%1").arg(++n);
    AddUser(user, c.password);
    if (MDIFrm::Exists()) MDIFrm::Destroy();
    FrmLogin::ResetRunState();
    FrmLogin login;
    ShowActive(login);
    SelectItem(login.UserName, user);
    // Pasted, as a password with Chinese words is entered whole.
    TypeInto(login.UserPsw, QString());
    QGuiApplication::clipboard()->setText(c.password);
    QTest::keyClick(login.UserPsw->Text1(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(login.UserPsw->Text(), c.password);
    login.OkClicked();
    EXPECT_TRUE(login.HandedOver());
  }
  EXPECT_TRUE(replies_.Requests().isEmpty());
}

TEST_F(LoginWalkTest, APasswordStillKeptInPlainTextIsHashedByTheLogin) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('老用户','abc')"));
  ASSERT_NO_FATAL_FAILURE(LogIn(QStringLiteral("老用户"), QStringLiteral("abc")));
  const automation::Variant stored = Scalar(AccountSet(), QStringLiteral("SELECT 用户密码 FROM 系统登录表 WHERE 用户名称='老用户'"));
  EXPECT_NE(stored.toString(), QStringLiteral("abc"));
  EXPECT_TRUE(frame::PasswordMatches(stored, QStringLiteral("abc")));
}

TEST_F(LoginWalkTest, AnAccountSetOfAnotherVersionListsItsUsersButIsRefused) {
  Exec(AccountSet(), QStringLiteral("UPDATE VER SET Ver=2015"));
  FrmLogin login;
  EXPECT_EQ(Users(login), QStringList{QStringLiteral("系统管理员")});
  replies_.Push(ui::vbOK);
  login.OkClicked();
  EXPECT_FALSE(login.HandedOver());
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("您打开的账套版本不正确，请检查！"));
}

TEST_F(LoginWalkTest, AMissingAccountSetIsNamedAndOkStaysDisabled) {
  ASSERT_TRUE(frame::WriteLoginIni(QStringLiteral("不存在.P16")));
  replies_.Push(ui::vbOK);
  FrmLogin login;
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("指定账套不存在或账套路径不正确！"));
  EXPECT_FALSE(login.BtnOK->isEnabled());
  EXPECT_EQ(login.UserName->ListCount(), 0);
  // Enter in the password box does nothing while OK is disabled, nor does OK's action called
  // on its own (there is no account set to read).
  QTest::keyClick(login.UserPsw->Text1(), Qt::Key_Return);
  login.OkClicked();
  EXPECT_FALSE(login.HandedOver());
  EXPECT_EQ(replies_.Requests().size(), 1) << "nothing said after the refusal";
}

// Logging in on a refused account set fails the test that tried, with the refusal, and the tests
// after it still run.
TEST_F(LoginWalkTest, ALoginOnARefusedSetFailsItsTestWithTheReason) {
  ASSERT_TRUE(frame::WriteLoginIni(QStringLiteral("不存在.P16")));
  replies_.Push(ui::vbOK);
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                         &failures);
    LogIn();
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures.GetTestPartResult(0).fatally_failed());
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("指定账套不存在或账套路径不正确！"), std::string::npos)
      << failures.GetTestPartResult(0).message();
  EXPECT_FALSE(frame::MDIFrm::Exists());
}

TEST_F(LoginWalkTest, TheNextStartLogsTheLastUserInAtOnceWhenAutomaticLoginIsSet) {
  {
    FrmLogin login;
    ShowActive(login);
    ClickCheck(login.SCheckBox_Login);
    EXPECT_EQ(login.SCheckBox_Login->Value(), QStringLiteral("1"));
    login.OkClicked();
    ASSERT_TRUE(login.HandedOver());
  }
  // The option is this machine's: kept beside Login.ini, not in the account set.
  EXPECT_TRUE(frame::ReadLoginOptions(AccountSet(), QStringLiteral("系统管理员")).autoLogin);
  EXPECT_FALSE(Scalar(AccountSet(), QStringLiteral("SELECT 自动登录 FROM 系统登录表 WHERE 用户名称='系统管理员'")).toBool());
  EXPECT_EQ(Scalar(AccountSet(), QStringLiteral("SELECT 最后登录用户ID FROM 账套设置")).toLong(),
            Scalar(AccountSet(), QStringLiteral("SELECT ID FROM 系统登录表 WHERE 用户名称='系统管理员'")).toLong());

  MDIFrm::Destroy();
  FrmLogin::ResetRunState();  // the program starts again
  FrmLogin next;
  EXPECT_TRUE(next.HandedOver());
  EXPECT_TRUE(MDIFrm::Instance().isVisible());
  EXPECT_EQ(MDIFrm::Instance().UserName(), QStringLiteral("系统管理员"));

  // Later showings in the same run never log in by themselves.
  FrmLogin later;
  EXPECT_FALSE(later.HandedOver());
}

TEST_F(LoginWalkTest, ARememberedPasswordStandsMaskedInTheBoxAndLogsIn) {
  AddUser(QStringLiteral("出纳"), QStringLiteral("secret"));
  LogInRemembering(QStringLiteral("出纳"), QStringLiteral("secret"), false);
  MDIFrm::Destroy();
  FrmLogin::ResetRunState();  // the program starts again
  FrmLogin login;
  EXPECT_EQ(login.UserName->Text(), QStringLiteral("出纳"));
  EXPECT_EQ(login.SCheckBox_Psw->Value(), QStringLiteral("1"));
  EXPECT_EQ(login.UserPsw->PasswordChar(), QStringLiteral("*"));
  EXPECT_FALSE(login.UserPsw->TipShown());
  EXPECT_FALSE(login.UserPsw->Text().isEmpty());
  EXPECT_FALSE(login.UserPsw->Text().contains(QStringLiteral("secret")));
  EXPECT_EQ(login.UserPsw->Text1()->toPlainText(), QString(login.UserPsw->Text().size(), QLatin1Char('*')));
  login.OkClicked();
  EXPECT_TRUE(login.HandedOver());
}

// A remembered password belongs to the machine that remembered it: the account set holds nothing
// that logs a user in elsewhere, nor once the password has been changed.
TEST_F(LoginWalkTest, ARememberedPasswordLogsInOnThisMachineOnly) {
  AddUser(QStringLiteral("出纳"), QStringLiteral("secret"));
  LogInRemembering(QStringLiteral("出纳"), QStringLiteral("secret"), true);
  MDIFrm::Destroy();
  const auto startsWithoutPassword = [&](const QString& what) {
    SCOPED_TRACE(what.toStdString());
    FrmLogin::ResetRunState();
    replies_.Push(ui::vbOK);
    FrmLogin login;
    EXPECT_FALSE(login.HandedOver());  // no automatic login
    EXPECT_EQ(login.UserName->Text(), QStringLiteral("出纳"));
    EXPECT_EQ(login.SCheckBox_Psw->Value(), QStringLiteral("0"));
    EXPECT_EQ(login.UserPsw->Text(), QString());
    login.OkClicked();
    EXPECT_FALSE(login.HandedOver());
    EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("密码错误！"));
  };

  // The set, even marked by the older program as remembering, opened on another machine.
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 记住密码=-1,自动登录=-1 WHERE 用户名称='出纳'"));
  QTemporaryDir elsewhere;
  const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("演示账套.P16"));
  frame::CopyAccountSet(AccountSet(), copy);
  system_layer::SetProgramFolder(elsewhere.path());
  ASSERT_TRUE(frame::WriteLoginIni(QStringLiteral("演示账套.P16")));
  startsWithoutPassword(QStringLiteral("another machine"));
  if (MDIFrm::Exists()) MDIFrm::Destroy();

  // Back on this machine, the password changed since it was remembered.
  system_layer::SetProgramFolder(folder_.path());
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 用户密码=%1 WHERE 用户名称='出纳'")
                         .arg(data::SqlText(frame::HashPassword(QStringLiteral("new")))));
  startsWithoutPassword(QStringLiteral("a changed password"));
}

TEST_F(LoginWalkTest, AStaleLastUserSelectsTheFirstUserWithBothOptionsOff) {
  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 最后登录用户ID=9999"));
  FrmLogin login;
  EXPECT_FALSE(login.HandedOver());
  EXPECT_EQ(login.UserName->ListIndex(), 0);
  EXPECT_EQ(login.UserName->Text(), QStringLiteral("系统管理员"));
  EXPECT_EQ(login.SCheckBox_Psw->Value(), QStringLiteral("0"));
  EXPECT_EQ(login.SCheckBox_Login->Value(), QStringLiteral("0"));
}

TEST_F(LoginWalkTest, PickingAUserShowsTheirOptionsAndAChosenFileIsStoredBareOrInFull) {
  AddUser(QStringLiteral("出纳"), QString());
  frame::LoginOptions automatic;
  automatic.autoLogin = true;
  ASSERT_TRUE(frame::WriteLoginOptions(AccountSet(), QStringLiteral("出纳"), automatic));
  FrmLogin login;
  ShowActive(login);
  PickItem(login.UserName, QStringLiteral("出纳"));
  EXPECT_EQ(login.UserName->Text(), QStringLiteral("出纳"));
  EXPECT_EQ(login.SCheckBox_Login->Value(), QStringLiteral("1"));
  EXPECT_EQ(login.SCheckBox_Psw->Value(), QStringLiteral("0"));

  QTemporaryDir elsewhere;
  const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("乙公司.P16"));
  QFile::copy(AccountSet(), outside);
  replies_.PushFile(outside);
  QTest::mouseClick(login.AccName->PicButton(), Qt::LeftButton);  // the picture button browses
  EXPECT_EQ(replies_.LastRequest().filter, QStringLiteral("Vantrel2016账套文件(*.P16)|*.P16"));
  EXPECT_EQ(login.AccName->Text(), outside);
  replies_.PushFile(AccountSet());
  login.BrowseClicked();
  EXPECT_EQ(login.AccName->Text(), QStringLiteral("演示账套.P16"));
}

TEST_F(LoginWalkTest, ClickingTheUserPaneSwitchesTheUserOnly) {
  AddUser(QStringLiteral("出纳"), QStringLiteral("pw"));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  MDIFrm& frame = MDIFrm::Instance();
  const QString conStr = frame.ConStr;
  bool seen = false;
  frame_test::OnNextModal<FrmLogin>([&](FrmLogin& login) {
    seen = true;
    EXPECT_FALSE(login.AccName->Enabled());
    // The picture button of the disabled box browses for nothing (no dialog is scripted).
    QTest::mouseClick(login.AccName->PicButton(), Qt::LeftButton);
    PickItem(login.UserName, QStringLiteral("出纳"));
    TypeInto(login.UserPsw, QStringLiteral("pw"));
    login.OkClicked();
  });
  QTest::mouseClick(frame.StatusBar()->Pane(frame::kUserPane)->Widget(), Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_EQ(frame.UserName(), QStringLiteral("出纳"));
  EXPECT_EQ(frame.ConStr, conStr);

  // The box shows the open account set even when Login.ini has come to name another.
  ASSERT_TRUE(frame::WriteLoginIni(QStringLiteral("/somewhere/else.P16")));
  frame_test::OnNextModal<FrmLogin>([&](FrmLogin& login) {
    EXPECT_EQ(login.AccName->Text(), QStringLiteral("演示账套.P16"));
    login.BtnCancel->click();
  });
  QTest::mouseClick(frame.StatusBar()->Pane(frame::kUserPane)->Widget(), Qt::LeftButton);

  // Cancelling leaves user, caption and account set as they were; other panes do nothing.
  const QString caption = frame.windowTitle();
  frame_test::OnNextModal<FrmLogin>([](FrmLogin& login) { login.BtnCancel->click(); });
  QTest::mouseClick(frame.StatusBar()->Pane(frame::kUserPane)->Widget(), Qt::LeftButton);
  QTest::mouseClick(frame.StatusBar()->Pane(frame::kCompanyPane)->Widget(), Qt::LeftButton);
  EXPECT_EQ(frame.UserName(), QStringLiteral("出纳"));
  EXPECT_EQ(frame.windowTitle(), caption);
}

}  // namespace
