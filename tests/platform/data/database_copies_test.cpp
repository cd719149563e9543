// The one copy of a file a user or a script names (a script's fso.CopyFile and File.Copy, an
// ADODB.Stream loaded from one file and saved to another), given databases: a copy holds every
// committed row, those its writer left in the -wal too, whoever holds the source; it opens as
// itself whatever another database left beside the place it was put; and it never replaces a
// database another program has open.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <tuple>

#include "data_test_support.h"
#include "platform/data/held_files.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/stream.h"
#include "support/other_program.h"

namespace data::testing {
namespace {

// The rows of 票据 and the tables named 旧表 in the database at `path`, as a fresh reader finds
// them, with what PRAGMA integrity_check says; rows -1 when it has no such table.
struct Found {
  qint64 bills = -1;
  qint64 oldTables = -1;
  QString integrity;
};

Found FoundIn(const QString& path) {
  Found found;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    const auto scalar = [&](const char* sql) {
      sqlite3_stmt* statement = nullptr;
      QString value;
      if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      sqlite3_finalize(statement);
      return value;
    };
    const QString bills = scalar("SELECT count(*) FROM 票据");
    found.bills = bills.isEmpty() ? -1 : bills.toLongLong();
    found.oldTables = scalar("SELECT count(*) FROM sqlite_master WHERE name = '旧表'").toLongLong();
    found.integrity = scalar("PRAGMA integrity_check");
  }
  sqlite3_close(db);
  return found;
}

// A database whose writer committed `statements` and never checkpointed, at `path` as it is on disk
// while the writer runs (or after it crashed): its rows are in the -wal alone.
void LeaveAsACrashedWriterDoes(const QString& path, const QStringList& statements) {
  const QString live = path + QStringLiteral(".live");
  const auto writer = NewAccountSet(live);
  ExecSql(writer->handle(), QStringLiteral("PRAGMA wal_autocheckpoint=0"));
  for (const QString& statement : statements) ExecSql(writer->handle(), statement);
  for (const char* suffix : {"", "-wal", "-shm"})
    ASSERT_TRUE(QFile::copy(live + QLatin1String(suffix), path + QLatin1String(suffix)));
}

const QStringList kThreeBills = {QStringLiteral("CREATE TABLE 票据 (编号 INTEGER PRIMARY KEY, 收款人 TEXT)"),
                                 QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('甲公司')"),
                                 QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('乙公司')"),
                                 QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('丙公司')")};

// The roads that copy.
struct CopyRoad {
  const char* shows;
  std::function<void(const QString& from, const QString& to)> copy;
};

const CopyRoad kRoads[] = {
    // What fso.CopyFile and File.Copy go through.
    {"CopyFile", [](const QString& from, const QString& to) { EXPECT_TRUE(CopyFileThroughSqlite(from, to)); }},
    {"StreamLoadFromFileThenSaveToFile", CopyThroughAStream},
};

enum class Source { HeldByUs, LeftByACrashedWriter };
enum class Target { New, WithAnotherDatabasesWal, HeldByAnotherProgram, OpenedUnreadByAnotherProgram };

struct CopyCase {
  const char* shows;
  Source source;
  Target target;
};

const CopyCase kCases[] = {
    // The set this program has open, its last rows still in the -wal.
    {"HeldSource", Source::HeldByUs, Target::New},
    // A set whose writer crashed (or runs on another computer): its last rows are in its -wal.
    {"UnheldSourceWithWalOnlyRows", Source::LeftByACrashedWriter, Target::New},
    // Another database's writer crashed where the copy goes: its -wal and -shm are still there.
    {"HeldSourceOntoStaleCompanions", Source::HeldByUs, Target::WithAnotherDatabasesWal},
    {"UnheldSourceOntoStaleCompanions", Source::LeftByACrashedWriter, Target::WithAnotherDatabasesWal},
    // Another program has the target open: it is refused, and what that program writes is kept.
    {"TargetHeldByAnotherProgram", Source::LeftByACrashedWriter, Target::HeldByAnotherProgram},
    // Another program has connected to the target and read nothing yet, so it holds no lock: the
    // copy goes into the file it has open, and what it writes next lands beside the copied rows.
    {"TargetOpenedUnreadByAnotherProgram", Source::LeftByACrashedWriter, Target::OpenedUnreadByAnotherProgram},
    {"HeldSourceOntoATargetOpenedUnread", Source::HeldByUs, Target::OpenedUnreadByAnotherProgram},
};

void PrintTo(const std::tuple<CopyRoad, CopyCase>& param, std::ostream* out) {
  *out << std::get<0>(param).shows << '/' << std::get<1>(param).shows;
}

class DatabaseCopyTest : public ::testing::TestWithParam<std::tuple<CopyRoad, CopyCase>> {};

TEST_P(DatabaseCopyTest, HoldsEveryCommittedRowOpensAsItselfAndReplacesNoDatabaseInUse) {
  const auto& [road, c] = GetParam();
  ScratchFolder folder;
  const QString source = folder.path(QStringLiteral("来源.P16"));
  const QString target = folder.path(QStringLiteral("副本.P16"));

  std::shared_ptr<Connection> held;
  if (c.source == Source::HeldByUs) {
    held = NewAccountSet(source);
    ExecSql(held->handle(), QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    for (const QString& statement : kThreeBills) ExecSql(held->handle(), statement);
  } else {
    LeaveAsACrashedWriterDoes(source, kThreeBills);
  }

  std::unique_ptr<test_support::ProgramHoldingTheFile> other;
  if (c.target == Target::WithAnotherDatabasesWal) {
    LeaveAsACrashedWriterDoes(target,
                              {QStringLiteral("CREATE TABLE 旧表 (内容 TEXT)"), QStringLiteral("INSERT INTO 旧表 VALUES ('旧的')")});
    ASSERT_EQ(FoundIn(target).oldTables, 1);
  } else if (c.target == Target::HeldByAnotherProgram || c.target == Target::OpenedUnreadByAnotherProgram) {
    NewAccountSet(target)->Execute(QStringLiteral("CREATE TABLE 票据 (编号 INTEGER PRIMARY KEY, 收款人 TEXT)"));
    other = std::make_unique<test_support::ProgramHoldingTheFile>(target, c.target == Target::HeldByAnotherProgram);
    ASSERT_TRUE(other->Ready());
  }

  QString refusal;
  try {
    road.copy(source, target);
  } catch (const DataError& e) {
    refusal = e.description();
  }

  if (c.target == Target::HeldByAnotherProgram) {
    EXPECT_TRUE(refusal.contains(QStringLiteral("另一个程序正在使用"))) << refusal.toStdString();
    EXPECT_EQ(other->Finish({QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('丁公司')")}), QString());
    const Found found = FoundIn(target);
    EXPECT_EQ(found.bills, 1) << "the other program's own row, in its own file";
    EXPECT_EQ(found.integrity, QStringLiteral("ok"));
  } else if (c.target == Target::OpenedUnreadByAnotherProgram) {
    EXPECT_EQ(refusal, QString());
    EXPECT_EQ(other->Finish({QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('丁公司')")}), QString());
    const Found found = FoundIn(target);
    EXPECT_EQ(found.bills, 4) << "the three copied bills and the other program's next one";
    EXPECT_EQ(found.integrity, QStringLiteral("ok"));
  } else {
    EXPECT_EQ(refusal, QString());
    const Found found = FoundIn(target);
    EXPECT_EQ(found.bills, 3);
    EXPECT_EQ(found.oldTables, 0);
    EXPECT_EQ(found.integrity, QStringLiteral("ok"));
  }
  if (held) {
    EXPECT_TRUE(test_support::HoldsSetLocks(source));
  }
  EXPECT_EQ(FoundIn(source).bills, 3) << "the source as it was";
}

INSTANTIATE_TEST_SUITE_P(Copies, DatabaseCopyTest, ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<CopyRoad, CopyCase>>& info) {
                           return std::string(std::get<0>(info.param).shows) + "_" + std::get<1>(info.param).shows;
                         });

}  // namespace
}  // namespace data::testing
