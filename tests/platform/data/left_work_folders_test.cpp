// What a whole-file command stopped half-way leaves beside the sets: its work folder with a full copy
// of the books. The next clearing removes what a finished run would have removed, keeps a file of
// the user's and names it, and leaves alone the folder of a command still running and any folder
// or file this program did not make.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data/work_folder.h"

namespace {

// A run of a command in another process that made its work folder beside `beside`, wrote `files`
// into it and was killed there (no destructor ran); the folder's path.
QString KilledRun(const QString& beside, const QStringList& files) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    auto* work = new data::WorkFolder(beside);  // never destroyed: the process dies with it
    for (const QString& name : files) {
      QFile file(work->File(name));
      if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(4096, 'x'));
    }
    const QByteArray folder = QFileInfo(work->File(QStringLiteral("x"))).absolutePath().toUtf8();
    (void)!::write(pipeEnds[1], folder.constData(), size_t(folder.size()));
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  char buffer[4096];
  const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return got > 0 ? QString::fromUtf8(buffer, int(got)) : QString();
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct LeftCase {
  const char* shows;
  QStringList files;  // what the killed run had written
  bool keepsOriginal;
};

TEST(LeftWorkFolders, AreClearedAsAFinishedRunWouldAndTheUsersOriginalIsKeptAndNamed) {
  const LeftCase cases[] = {
      {"账套整理 killed while copying", {QStringLiteral("compacted.P16"), QStringLiteral("compacted.P16-journal")}, false},
      {"账套恢复 killed while decompressing", {QStringLiteral("restored.P16")}, false},
      {"新建账套 killed while pruning", {QStringLiteral("new.P16"), QStringLiteral("new.P16-wal"), QStringLiteral("new.P16-shm")}, false},
      {"the one copy killed before its rename", {QStringLiteral("copy.db")}, false},
      {"a replacement killed with the original aside",
       {QStringLiteral("original.P16"), QStringLiteral("original.P16-wal"), QStringLiteral("original.P16-shm")},
       true},
  };
  for (const LeftCase& c : cases) {
    SCOPED_TRACE(c.shows);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString set = dir.filePath(QStringLiteral("公司.P16"));
    const QString left = KilledRun(set, c.files);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(left + QStringLiteral("/") + c.files.first()));
    const QStringList kept = data::ClearLeftWorkFolders(dir.path());
    if (c.keepsOriginal) {
      EXPECT_EQ(kept, QStringList{left + QStringLiteral("/original.P16")});
      QStringList files = c.files;
      files << QStringLiteral("owner");  // which set it is the original of
      files.sort();
      EXPECT_EQ(Entries(left), files);  // the original with its log, as it was
      EXPECT_EQ(data::KeptOriginalOwner(kept.value(0)), set);
    } else {
      EXPECT_EQ(kept, QStringList());
      EXPECT_FALSE(QFileInfo::exists(left));
    }
    EXPECT_EQ(data::ClearLeftWorkFolders(dir.path()), kept);  // named again until the user moves it
  }
}

TEST(LeftWorkFolders, ARunningCommandsFolderAndTheUsersOwnFilesAreLeftAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString set = dir.filePath(QStringLiteral("公司.P16"));
  const data::WorkFolder running(set);
  ASSERT_EQ(running.Problem(), QString());
  QFile work(running.File(QStringLiteral("compacted.P16")));
  ASSERT_TRUE(work.open(QIODevice::WriteOnly));
  work.write("being written");
  work.close();
  // A folder and a file of the user's whose names merely look alike.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("vd-work-mine")));
  QFile mine(dir.filePath(QStringLiteral(".vd-work-file")));
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("mine");
  mine.close();
  const QStringList before = Entries(dir.path());

  EXPECT_EQ(data::ClearLeftWorkFolders(dir.path()), QStringList());
  EXPECT_EQ(Entries(dir.path()), before);
  EXPECT_TRUE(QFileInfo::exists(running.File(QStringLiteral("compacted.P16"))));
}

}  // namespace
