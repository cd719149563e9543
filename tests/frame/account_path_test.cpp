// Where an account set named without a folder lies, and Login.ini in the ANSI code page.

#include <gtest/gtest.h>

#include <QFile>

#include "frame_test_support.h"

namespace {

class AccountPathTest : public frame_test::ProgramFolderTest {};

TEST_F(AccountPathTest, BareNamesLieInTheProgramFolderAndOtherPathsStand) {
  EXPECT_EQ(frame::ResolveAccountPath(QStringLiteral("公司.P16")), Folder().filePath(QStringLiteral("公司.P16")));
  EXPECT_EQ(frame::ResolveAccountPath(QStringLiteral("/数据/公司.P16")), QStringLiteral("/数据/公司.P16"));
  EXPECT_EQ(frame::AccountBoxText(Folder().filePath(QStringLiteral("公司.P16"))), QStringLiteral("公司.P16"));
  EXPECT_EQ(frame::AccountBoxText(QStringLiteral("/数据/公司.P16")), QStringLiteral("/数据/公司.P16"));
  // The program folder in other letter case counts as another folder.
  const QString otherCase = Folder().path().toUpper() + QStringLiteral("/公司.P16");
  if (otherCase != Folder().filePath(QStringLiteral("公司.P16"))) {
    EXPECT_EQ(frame::AccountBoxText(otherCase), otherCase);
  }
}

TEST_F(AccountPathTest, LoginIniIsOneLineInGb18030) {
  ASSERT_TRUE(frame::WriteLoginIni(QStringLiteral("/数据/乙公司.P16")));
  QFile file(Folder().filePath(QStringLiteral("Login.ini")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(bytes, frame::ToAnsiCodePage(QStringLiteral("/数据/乙公司.P16")) + "\r\n");
  EXPECT_EQ(frame::ReadLoginIni(), QStringLiteral("/数据/乙公司.P16"));
  file.close();
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(frame::ToAnsiCodePage(QStringLiteral("甲.P16\r\n第二行被忽略")));
  file.close();
  EXPECT_EQ(frame::ReadLoginIni(), QStringLiteral("甲.P16"));
  QFile::remove(Folder().filePath(QStringLiteral("Login.ini")));
  EXPECT_EQ(frame::ReadLoginIni(), QString());
}

}  // namespace
