// One updater per program folder, and what a killed one left behind is cleared by the next.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "updater/download_file.h"
#include "updater/updater_lock.h"
#include "updater_fixture.h"

namespace {

using updater::LockProgramFolder;
using updater_test::Downloads;

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

TEST(UpdaterLockTest, ASecondUpdaterOfTheFolderIsRefusedUntilTheFirstEnds) {
  QTemporaryDir folder, other;
  auto first = LockProgramFolder(folder.path());
  ASSERT_NE(first, nullptr);
  QString failure;
  EXPECT_EQ(LockProgramFolder(folder.path(), &failure), nullptr);
  EXPECT_EQ(failure, QStringLiteral("VantrelUpdate已经在运行，请在已打开的升级窗口中继续。"));
  EXPECT_NE(LockProgramFolder(other.path()), nullptr) << "another program folder has its own updater";
  first.reset();
  EXPECT_NE(LockProgramFolder(folder.path()), nullptr);
}

TEST(UpdaterLockTest, DownloadsLeftByAKilledUpdaterAreDeletedByTheNextOnly) {
  QTemporaryDir folder;
  Write(folder.filePath(QStringLiteral("TavrixVantrel_Tmp.k3Xq9Z")), QByteArray(4096, 'x'));
  Write(folder.filePath(QStringLiteral("TavrixVantrel_Tmp")), QByteArray(4096, 'x'));
  Write(folder.filePath(QStringLiteral("VantrelDesk")), "old program");
  // A lock whose holder was killed: its process no longer exists.
  Write(folder.filePath(QStringLiteral("VantrelUpdate.lock")), "2147483646\nVantrelUpdate\n\n");
  auto lock = LockProgramFolder(folder.path());
  ASSERT_NE(lock, nullptr) << "the lock of a killed updater is taken over";
  EXPECT_EQ(Downloads(folder.path()), QStringList());
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("VantrelDesk"))));

  // The download of the running updater stays when a second one is started.
  updater::DownloadFile download;
  ASSERT_TRUE(download.Create(folder.path()));
  EXPECT_EQ(LockProgramFolder(folder.path()), nullptr);
  EXPECT_EQ(Downloads(folder.path()).size(), 1);
}

TEST(UpdaterLockTest, AFolderThatTakesNoFileIsNotReportedAsAnotherUpdater) {
  QString failure;
  EXPECT_EQ(LockProgramFolder(QStringLiteral("/proc/no-such-folder"), &failure), nullptr);
  EXPECT_EQ(failure, QStringLiteral("无法在程序文件夹中写入文件，不能升级。"));
}

}  // namespace
