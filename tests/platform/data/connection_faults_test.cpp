// Faults of the connection mended: folders with ';', transactions SQLite rolled back
// by itself, and TOP n with ties.

#include <gtest/gtest.h>

#include <QDir>

#include "platform/data/connection_string.h"
#include "platform/data/data_test_support.h"
#include "platform/data/sqlite_db.h"

#include <sqlite3.h>

namespace data {
namespace {

using testing::AccountSetConnectionString;
using testing::NewAccountSet;
using testing::Scalar;
using testing::ScratchFolder;

// Holds the connection to its contract in awkward spots: paths with semicolons and quotes, a
// transaction SQLite has already ended, TOP n with ties and the wording of a full disk. The string
// tests compose and parse again, or open a real file by the composed string. The fixture opens two
// transaction levels and then rolls back through the raw sqlite3 handle, so the level the
// connection counted and SQLite's own state disagree when a test body starts. From there a
// caller's rollback has to pass quietly, while a commit has to throw.
TEST(ConnectionString, KeepsEveryDataSourceWhole) {
  const QString password = QString::fromLatin1(kAccountSetPassword);
  for (const QString& path : {QStringLiteral("/账套/普通.P16"), QStringLiteral("/账套;备份/a.P16"), QStringLiteral("/a;b;c/\"引\";.P16"),
                              QStringLiteral("/it's;here/a.P16"), QStringLiteral("/both\"and';/a.P16"), QStringLiteral(" /lead/a.P16")}) {
    const ConnectionString parsed = ParseConnectionString(ComposeConnectionString(path, password));
    EXPECT_EQ(parsed.dataSource, path);
    EXPECT_EQ(parsed.password, password);
  }
  EXPECT_EQ(ParseConnectionString(ComposeConnectionString(QStringLiteral("/a.P16"), QStringLiteral("p;w\""))).password,
            QStringLiteral("p;w\""));
}

TEST(ConnectionString, OpensAnAccountSetInAFolderWithASemicolon) {
  ScratchFolder folder;
  // SQLite creates a database file but not the folder it lies in, so the folder has to be there
  // first.
  QDir().mkpath(folder.path(QStringLiteral("账套;备份")));
  const QString path = folder.path(QStringLiteral("账套;备份/bills.P16"));
  NewAccountSet(path)->Execute(QStringLiteral("CREATE TABLE t (n LONG)"));
  auto connection = OpenConnection(AccountSetConnectionString(path));
  EXPECT_EQ(connection->path(), path);
  // The zero also proves that the right file was opened: in another one table t would be missing
  // and the statement would raise an error.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM t")).toLong(), 0);
}

class RolledBackBySqlite : public ::testing::Test {
protected:
  void SetUp() override {
    path = folder.path(QStringLiteral("t.P16"));
    connection = NewAccountSet(path);
    connection->Execute(QStringLiteral("CREATE TABLE t (n LONG)"));
    // BeginTrans returns the level it has just opened, so the nested call gives 2.
    EXPECT_EQ(connection->BeginTrans(), 1);
    EXPECT_EQ(connection->BeginTrans(), 2);
    connection->Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    // What SQLite does by itself after a disk-full or I/O error inside a transaction.
    sqlite3_exec(connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // The rows a copy of the file alone holds (what a backup of it would keep).
  long RowsInTheFileAlone() {
    // Copies the main file by itself and opens the copy as a database of its own, so a row still
    // held in an open transaction or a side file is not counted.
    const QString copy = folder.path(QStringLiteral("copy.P16"));
    // QFile::copy refuses to overwrite, and the rollback test calls this twice; without the
    // removal the second count would read the first copy.
    QFile::remove(copy);
    QFile::copy(path, copy);
    return Scalar(*OpenConnection(AccountSetConnectionString(copy)), QStringLiteral("SELECT COUNT(*) FROM t")).toLong();
  }
  // Declared before the connection and so destroyed after it: the folder outlasts the open file
  // inside it.
  ScratchFolder folder;
  QString path;
  std::shared_ptr<Connection> connection;
};

TEST_F(RolledBackBySqlite, TheCallersRollbackSucceedsAndLaterWritesReachTheFile) {
  EXPECT_NO_THROW(connection->RollbackTrans());
  // One RollbackTrans closes both levels, since SQLite has no transaction left to unwind.
  EXPECT_FALSE(connection->inTransaction());
  connection->Execute(QStringLiteral("INSERT INTO t VALUES (2)"));
  // Row 1 went with SQLite's rollback; row 2, written outside a transaction, is in the file at
  // once. Adding row 3 in a committed transaction makes it 2 below.
  EXPECT_EQ(RowsInTheFileAlone(), 1);
  EXPECT_EQ(connection->BeginTrans(), 1);
  connection->Execute(QStringLiteral("INSERT INTO t VALUES (3)"));
  connection->CommitTrans();
  EXPECT_EQ(RowsInTheFileAlone(), 2);
}

TEST_F(RolledBackBySqlite, ACommitReportsTheLossAndTheNextTransactionIsTheFirstLevel) {
  EXPECT_THROW(connection->CommitTrans(), DataError);
  // The failed commit has also reset the level count; had the two old levels survived, this would
  // return 3.
  EXPECT_EQ(connection->BeginTrans(), 1);
  connection->RollbackTrans();
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM t")).toLong(), 0);
}

TEST(TopWithTies, GivesTheRowsTiedWithTheLastAsJetDoes) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("top.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 成绩 (姓名 TEXT(10), 分数 LONG)"));
  for (const char* row : {"('甲', 90)", "('乙', 80)", "('丙', 80)", "('丁', 70)", "('戊', 80)", "('己', 60)"})
    connection->Execute(QStringLiteral("INSERT INTO 成绩 VALUES ") + QString::fromUtf8(row));
  struct Case {
    const char* jet;
    // The column count shows that finding the ties adds no column to the result.
    long rows, fields;
  };
  // Sorted, the scores are 90, 80, 80, 80, 70, 60. TOP 2 ends on an 80 and takes in the other two,
  // giving 4 rows; TOP 4 ends on the last 80 and stays at 4. Without ORDER BY there is nothing to
  // tie on, so TOP 2 gives exactly 2.
  for (const Case& c : {Case{"SELECT TOP 2 * FROM 成绩 ORDER BY 分数 DESC", 4, 2},
                        Case{"SELECT TOP 1 姓名 FROM 成绩 ORDER BY 分数 DESC", 1, 1},
                        Case{"SELECT TOP 4 姓名, 分数 FROM 成绩 ORDER BY 分数 DESC", 4, 2},
                        Case{"SELECT TOP 5 姓名 FROM 成绩 ORDER BY 分数 DESC, 姓名", 5, 1},
                        Case{"SELECT TOP 2 姓名 FROM 成绩 WHERE 分数 < 90 ORDER BY 分数 DESC", 3, 1},
                        Case{"SELECT TOP 2 姓名 FROM 成绩", 2, 1}}) {
    auto rs = connection->Execute(QString::fromUtf8(c.jet));
    EXPECT_EQ(rs->RecordCount(), c.rows) << c.jet;
    EXPECT_EQ(rs->Fields().Count(), c.fields) << c.jet;
  }
  auto rs = connection->Execute(QStringLiteral("SELECT TOP 2 姓名, 分数 FROM 成绩 ORDER BY 分数 DESC"));
  EXPECT_EQ(rs->Fields()[QStringLiteral("姓名")].Value().toString(), QStringLiteral("甲"));
  rs->MoveLast();
  EXPECT_EQ(rs->Fields()[QStringLiteral("分数")].Value().toLong(), 80);
}

}  // namespace
}  // namespace data

// A full disk is said in Chinese, not in SQLite's English.
TEST(FullDisk, IsSaidInChinese) {
  try {
    // Raised directly with SQLite's code and English text, so no disk has to be filled.
    data::ThrowJetError(SQLITE_FULL, QStringLiteral("database or disk is full"), QStringLiteral("INSERT INTO 备注 VALUES ('满')"));
  } catch (const data::DataError& e) {
    EXPECT_EQ(e.description(), QStringLiteral("数据库或磁盘已满。"));
    return;
  }
  ADD_FAILURE() << "nothing was raised";
}
