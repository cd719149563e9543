// Two programs on one account set: this process keeps connections open while another program
// writes, checkpoints and closes. The other program must never take itself for the last user
// (which deletes the -wal and -shm files under us), and what it wrote must be seen here.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

#include "data_test_support.h"
#include "platform/data/sqlite_db.h"

namespace data::testing {
namespace {

ino_t InodeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The files this process has open, as the system names them ("… (deleted)" once unlinked).
QStringList OpenFiles() {
  QStringList files;
  const QDir fds(QStringLiteral("/proc/self/fd"));
  for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
    files << QFile::symLinkTarget(fds.filePath(fd));
  return files;
}

qint64 CountRows(Connection& connection) {
  Statement count(connection.handle(), QStringLiteral("SELECT count(*) FROM 票据 WHERE 来源 = 'B'"));
  count.Step();
  return sqlite3_column_int64(count.get(), 0);
}

TEST(TwoProgramsTest, AnotherProgramThatWritesAndClosesLeavesOurConnectionsWhole) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("共用.P16"));
  const auto first = NewAccountSet(path);
  ExecSql(first->handle(), QStringLiteral("CREATE TABLE 票据 (编号 INTEGER PRIMARY KEY, 来源 TEXT)"));
  ExecSql(first->handle(), QStringLiteral("INSERT INTO 票据 (来源) VALUES ('A')"));
  // Every later connection of this program looks at the file while the first is open (a window
  // opened after login, the detection of an attached file …).
  const auto second = OpenConnection(AccountSetConnectionString(path));
  EXPECT_EQ(DetectDatabaseFile(path), DatabaseFileKind::Sqlite);
  const ino_t wal = InodeOf(path + QStringLiteral("-wal")), shm = InodeOf(path + QStringLiteral("-shm"));
  ASSERT_NE(wal, 0u);
  ASSERT_NE(shm, 0u);

  // The other program: saves bills, checkpoints and closes, as a second VantrelDesk does.
  QProcess other;
  other.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-c"), QStringLiteral("import sqlite3, sys\n"
                                                    "c = sqlite3.connect(sys.argv[1], timeout=10)\n"
                                                    "for i in range(3): c.execute(\"INSERT INTO 票据 (来源) VALUES ('B')\")\n"
                                                    "c.commit()\n"
                                                    "c.execute('PRAGMA wal_checkpoint(TRUNCATE)')\n"
                                                    "c.close()\n"),
               path});
  ASSERT_TRUE(other.waitForFinished(20000));
  ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();

  EXPECT_EQ(InodeOf(path + QStringLiteral("-wal")), wal) << "the -wal file was deleted under open connections";
  EXPECT_EQ(InodeOf(path + QStringLiteral("-shm")), shm) << "the -shm file was deleted under open connections";
  const QStringList open = OpenFiles();
  EXPECT_FALSE(open.contains(QFileInfo(path).absoluteFilePath() + QStringLiteral("-shm (deleted)")));
  EXPECT_EQ(CountRows(*first), 3);
  EXPECT_EQ(CountRows(*second), 3);
  Statement check(first->handle(), QStringLiteral("PRAGMA integrity_check"));
  ASSERT_TRUE(check.Step());
  EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
}

}  // namespace
}  // namespace data::testing
