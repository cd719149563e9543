// Files from elsewhere opened in the guarded way: read as they lie and never changed, their
// views and triggers not run, and statements on them stopped by time and size limits.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "data_test_support.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/untrusted_open.h"
#include "support/load_factor.h"

namespace {

using data::testing::ScratchFolder;

// A plain SQLite file made with the C API, as another program would make it.
void MakeFile(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

QByteArray Digest(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The description a statement on the connection fails with; empty when it succeeds.
QString Failure(data::Connection& connection, const QString& sql) {
  try {
    connection.Execute(sql);
    return QString();
  } catch (const data::DataError& e) {
    return e.description();
  }
}

TEST(UntrustedOpen, ReadsAFileAsItLiesAndLeavesItsBytesAndFolderAlone) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    const char* journal;
  };
  for (const Case& c : {Case{"rollback.T16", "DELETE"}, Case{"wal.T16", "WAL"}}) {
    SCOPED_TRACE(c.name);
    const QString path = folder.path(QString::fromLatin1(c.name));
    MakeFile(path, QStringLiteral("PRAGMA journal_mode=%1; CREATE TABLE t (名称 TEXT); INSERT INTO t VALUES ('甲'), ('乙');")
                       .arg(QLatin1String(c.journal))
                       .toUtf8()
                       .constData());
    const QByteArray before = Digest(path);
    const auto connection = data::Connection::Create();
    connection->OpenUntrusted(data::ComposeConnectionString(path, QString()));
    EXPECT_TRUE(connection->readOnly());
    EXPECT_EQ(connection->Execute(QStringLiteral("SELECT COUNT(*) FROM t"))->Fields().Item(0).Value().toLong(), 2);
    // Writing is refused, and nothing about the file (not even its journal mode) changes.
    EXPECT_FALSE(Failure(*connection, QStringLiteral("DELETE FROM t")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
    connection->Close();
    EXPECT_EQ(Digest(path), before);
  }
}

TEST(UntrustedOpen, ViewsAndTriggersOfTheFileAreNotRun) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("hostile.T16"));
  MakeFile(path,
           "CREATE TABLE t (x);"
           "CREATE TABLE log (x);"
           "CREATE TRIGGER t_log AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.x); END;"
           "CREATE VIEW endless AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r) SELECT x FROM r;"
           "CREATE VIEW huge AS SELECT zeroblob(1000000000) AS x;");
  const QByteArray before = Digest(path);
  const auto connection = data::Connection::Create();
  connection->OpenUntrusted(data::ComposeConnectionString(path, QString()));
  test_support::HangBound bound(30000);  // against a view that is run instead of refused
  for (const char* view : {"endless", "huge"}) {
    SCOPED_TRACE(view);
    EXPECT_FALSE(Failure(*connection, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(view))).isEmpty());
  }
  // Read through the C API, the refusal names what was refused.
  EXPECT_THROW(data::Statement(connection->handle(), QStringLiteral("SELECT x FROM huge")), data::DataError);
  try {
    data::Statement select(connection->handle(), QStringLiteral("SELECT x FROM huge"));
  } catch (const data::DataError& e) {
    EXPECT_EQ(e.description(), QStringLiteral("文件中含有不被执行的视图、触发器或函数。"));
  }
  EXPECT_TRUE(bound.Holds()) << bound;
  EXPECT_TRUE(data::IsPlainTable(connection->handle(), QStringLiteral("main"), QStringLiteral("t")));
  EXPECT_FALSE(data::IsPlainTable(connection->handle(), QStringLiteral("main"), QStringLiteral("endless")));
  EXPECT_FALSE(data::IsPlainTable(connection->handle(), QStringLiteral("main"), QStringLiteral("missing")));
  connection->Close();
  EXPECT_EQ(Digest(path), before);
}

TEST(UntrustedOpen, AStatementIsStoppedByTimeAndAValueBySize) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  data::GuardUntrusted(db, 1);
  struct Case {
    const char* sql;
    QString failure;
  };
  const Case cases[] = {
      {"WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r) SELECT count(*) FROM r", data::StatementTimeUpText()},
      {"SELECT zeroblob(100000000)", QStringLiteral("数据过大。")},
      {"SELECT randomblob(100000000)", QStringLiteral("数据过大。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    test_support::HangBound bound(30000);  // against a statement that is never stopped
    QString failure;
    try {
      data::Statement statement(db, QString::fromLatin1(c.sql));
      statement.Step();
    } catch (const data::DataError& e) {
      failure = e.description();
    }
    EXPECT_EQ(failure, c.failure);
    EXPECT_TRUE(bound.Holds()) << bound;
  }
  // The engine's heap is capped while a guarded handle is open, and free again after.
  EXPECT_GT(sqlite3_hard_heap_limit64(-1), 0);
  sqlite3_close(db);
  EXPECT_EQ(sqlite3_hard_heap_limit64(-1), 0);
}

}  // namespace
