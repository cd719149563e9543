// The main window's VantrelUpdate item starts the updater beside the program, in the program
// folder, whatever the working folder is; without it, it says so.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "main_window_fixture.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_replies.h"

namespace {

int VantrelUpdateItem(library::MainFrm& main) {
  for (size_t i = 0; i < main.SubLabel.size(); ++i)
    if (main.SubLabel[i] && main.SubLabel[i]->text() == QStringLiteral("VantrelUpdate")) return int(i);
  return -1;
}

TEST(UpdaterStart, TheItemStartsTheUpdaterOfTheProgramFolder) {
  library_test::MainWindowTest t;
  QTemporaryDir program, elsewhere;
  system_layer::SetProgramFolder(program.path());
  const QString previous = QDir::currentPath();
  QDir::setCurrent(elsewhere.path());
  // A stand-in updater that leaves a mark in the folder it was started in.
  QFile updater(program.filePath(QStringLiteral("VantrelUpdate")));
  ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
  updater.write("#!/bin/sh\ntouch started\n");
  updater.close();
  updater.setPermissions(updater.permissions() | QFile::ExeOwner);
  const int item = VantrelUpdateItem(t.Main());
  ASSERT_GE(item, 0);
  t.Main().RunNavigationItem(item);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(program.filePath(QStringLiteral("started"))); }, 120000));

  QFile::remove(updater.fileName());
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  t.Main().RunNavigationItem(item);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("找不到升级程序\"VantrelUpdate\"！"));
  QDir::setCurrent(previous);
  system_layer::SetProgramFolder(QString());
}

}  // namespace
