// One updater per program folder, and what a killed one left behind is cleared by the next.

#include <gtest/gtest.h>

#include <QCoreApplication>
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

// A lock file whose holder cannot be shown alive never blocks updating: what a power cut
// leaves, garbage, or the lock of an updater on another computer that holds it no more.
TEST(UpdaterLockTest, ALockWhoseHolderCannotBeShownAliveIsTakenOver) {
  struct Case {
    const char* what;
    QByteArray contents;
    bool namesAnotherComputer;
  };
  const QByteArray livePid = QByteArray::number(QCoreApplication::applicationPid());
  const Case cases[] = {
      {"an empty file", QByteArray(), false},
      {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0garbage without lines"), false},
      {"a pid that is no number", QByteArray("abc\nVantrelUpdate\n\n"), false},
      {"another computer, naming a pid alive here", livePid + "\nVantrelUpdate\nanother-pc\n", true},
  };
  for (const Case& c : cases) {
    QTemporaryDir folder;
    Write(folder.filePath(QStringLiteral("VantrelUpdate.lock")), c.contents);
    Write(folder.filePath(QStringLiteral("TavrixVantrel_Tmp.k3Xq9Z")), QByteArray(4096, 'x'));
    QString failure, notice;
    auto lock = LockProgramFolder(folder.path(), &failure, &notice);
    EXPECT_NE(lock, nullptr) << c.what << ": " << failure.toStdString();
    EXPECT_EQ(Downloads(folder.path()), QStringList()) << c.what;
    EXPECT_EQ(notice, c.namesAnotherComputer ? QStringLiteral("程序文件夹中的VantrelUpdate.lock是另一台计算机（another-pc）"
                                                              "上的VantrelUpdate留下的，无法确认它仍在运行，本次升级已接管。"
                                                              "请勿在两台计算机上同时升级。")
                                             : QString())
        << c.what;
    // Taken over, the lock is this updater's own: a second one is refused.
    EXPECT_EQ(LockProgramFolder(folder.path()), nullptr) << c.what;
  }
}

// A running updater keeps its lock whatever its file comes to hold.
TEST(UpdaterLockTest, ALockHeldByARunningUpdaterIsKeptWhateverItsFileHolds) {
  for (const QByteArray& contents : {QByteArray(), QByteArray("garbage"), QByteArray("1\nVantrelUpdate\nanother-pc\n")}) {
    QTemporaryDir folder;
    auto first = LockProgramFolder(folder.path());
    ASSERT_NE(first, nullptr);
    Write(folder.filePath(QStringLiteral("VantrelUpdate.lock")), contents);
    QString failure;
    EXPECT_EQ(LockProgramFolder(folder.path(), &failure), nullptr) << contents.constData();
    EXPECT_EQ(failure, QStringLiteral("VantrelUpdate已经在运行，请在已打开的升级窗口中继续。"));
  }
}

TEST(UpdaterLockTest, AFolderThatTakesNoFileIsNotReportedAsAnotherUpdater) {
  QString failure;
  EXPECT_EQ(LockProgramFolder(QStringLiteral("/proc/no-such-folder"), &failure), nullptr);
  EXPECT_EQ(failure, QStringLiteral("无法在程序文件夹中写入文件，不能升级。"));
}

}  // namespace
