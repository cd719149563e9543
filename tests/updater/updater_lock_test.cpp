// One updater per program folder, and what a killed one left behind is cleared by the next.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// An updater that has made the lock file but not yet locked it (or an empty file left by a power
// cut, which looks the same): one started meanwhile takes the lock, and the first then finds it
// taken. The two never both hold it.
TEST(UpdaterLockTest, AnUpdaterBetweenMakingAndLockingTheFileNeverRunsBesideAnother) {
  QTemporaryDir folder;
  const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("VantrelUpdate.lock")));
  const int first = ::open(path.constData(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(first, 0);
  auto second = LockProgramFolder(folder.path());
  ASSERT_NE(second, nullptr) << "an unlocked file is no updater's";
  EXPECT_NE(::flock(first, LOCK_EX | LOCK_NB), 0) << "the first one's file is the one the second has locked";
  ::close(first);
  EXPECT_EQ(LockProgramFolder(folder.path()), nullptr);
}

// A folder of the lock's name: an empty one is taken over, one holding files is named for the
// user to remove.
TEST(UpdaterLockTest, AFolderOfTheLocksNameIsTakenOverWhenEmptyAndNamedOtherwise) {
  QTemporaryDir folder;
  const QString lockPath = folder.filePath(QStringLiteral("VantrelUpdate.lock"));
  ASSERT_TRUE(QDir().mkdir(lockPath));
  auto lock = LockProgramFolder(folder.path());
  ASSERT_NE(lock, nullptr) << "an empty folder is taken over";
  QString failure;
  EXPECT_EQ(LockProgramFolder(folder.path(), &failure), nullptr);
  EXPECT_EQ(failure, QStringLiteral("VantrelUpdate已经在运行，请在已打开的升级窗口中继续。"));
  lock.reset();

  ASSERT_TRUE(QFile::remove(lockPath));
  ASSERT_TRUE(QDir().mkdir(lockPath));
  Write(lockPath + QStringLiteral("/notes.txt"), "kept");
  EXPECT_EQ(LockProgramFolder(folder.path(), &failure), nullptr);
  EXPECT_EQ(failure, QStringLiteral("程序文件夹中的“%1”是一个文件夹，不是升级程序的锁文件。请删除这个文件夹后再升级。")
                         .arg(lockPath));
  EXPECT_TRUE(QFile::exists(lockPath + QStringLiteral("/notes.txt"))) << "what the folder holds stays";
}

// A symbolic link of the lock's name, its target gone or not, is named for the user to remove;
// the updater neither follows it nor writes where it points.
TEST(UpdaterLockTest, ASymbolicLinkOfTheLocksNameIsNamedForTheUserToRemove) {
  QTemporaryDir folder;
  const QString lockPath = folder.filePath(QStringLiteral("VantrelUpdate.lock"));
  const QString pointedAt = folder.filePath(QStringLiteral("gone.lock"));
  ASSERT_TRUE(QFile::link(pointedAt, lockPath));
  const QString named = QStringLiteral("程序文件夹中的“%1”是一个符号链接，不是升级程序的锁文件。请删除这个链接后再升级。")
                            .arg(lockPath);
  QString failure;
  EXPECT_EQ(LockProgramFolder(folder.path(), &failure), nullptr);
  EXPECT_EQ(failure, named) << "a dangling link";
  EXPECT_FALSE(QFile::exists(pointedAt)) << "nothing is made where the link points";

  Write(pointedAt, "");
  failure.clear();
  EXPECT_EQ(LockProgramFolder(folder.path(), &failure), nullptr);
  EXPECT_EQ(failure, named) << "a link to a file";
}

TEST(UpdaterLockTest, AFolderThatTakesNoFileIsNotReportedAsAnotherUpdater) {
  QString failure;
  EXPECT_EQ(LockProgramFolder(QStringLiteral("/proc/no-such-folder"), &failure), nullptr);
  EXPECT_EQ(failure, QStringLiteral("无法在程序文件夹中写入文件，不能升级。"));
}

}  // namespace
