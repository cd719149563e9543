// VantrelUpdate starts as VantrelDesk does: on a desktop set to English, its system locale, its
// default locale and Qt's own texts are Chinese.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileIconProvider>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "updater/updater_start.h"

namespace {

TEST(UpdaterStart, SpeaksChineseOnADesktopSetToEnglish) {
  qputenv("LANG", "en_US.UTF-8");
  qputenv("LC_ALL", "en_US.UTF-8");
  qputenv("LANGUAGE", "en_US:en");
  int argc = 1;
  char program[] = "VantrelUpdate";
  char* argv[] = {program, nullptr};
  const std::unique_ptr<QApplication> app = updater::StartApplication(argc, argv);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("VantrelUpdate"));

  // What Qt formats from the system locale and from the default one.
  EXPECT_EQ(QLocale::system().name(), QStringLiteral("zh_CN"));
  EXPECT_EQ(QLocale::system().toString(QDate(2016, 5, 20), QLocale::ShortFormat), QStringLiteral("2016/5/20"));
  EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
  EXPECT_EQ(QLocale().monthName(3), QStringLiteral("三月"));

  // Qt's own texts, with the file kinds Qt 6 moved out of qtbase_zh_CN's reach.
  QMessageBox box;
  EXPECT_EQ(box.addButton(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
  EXPECT_EQ(box.addButton(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
  EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("文件夹"));
}

}  // namespace
