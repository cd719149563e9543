// A template script's Scripting.FileSystemObject putting a database somewhere, moving or removing
// one: a copy or a move holds every committed row (those still in the source's -wal too) and opens
// as itself whatever a crash left at the new name; and a set another program has open is never
// written over, moved or removed.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/automation/error.h"
#include "platform/script/script_control.h"
#include "support/leftover_logs.h"
#include "support/other_program.h"

namespace {

using test_support::Leftover;

// Runs `code` with fso made; the error's description, empty when the script ran through.
QString RunScript(const QString& code) {
  script::ScriptControl sc;
  try {
    sc.AddCode(QStringLiteral("Set fso = CreateObject(\"Scripting.FileSystemObject\")\n") + code);
  } catch (const automation::VbError&) {
    return sc.Error().Description.isEmpty() ? QStringLiteral("failed") : sc.Error().Description;
  }
  return {};
}

// What a fresh reader finds in the database at `path`: the payees of 票据 in order, or why not.
QString PayeesIn(const QString& path) {
  sqlite3* db = nullptr;
  QString found;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    found = QStringLiteral("cannot open");
  } else {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT group_concat(收款人, ',') FROM (SELECT 收款人 FROM 票据 ORDER BY 编号)", -1, &statement,
                           nullptr) != SQLITE_OK) {
      found = QString::fromUtf8(sqlite3_errmsg(db));
    } else if (sqlite3_step(statement) == SQLITE_ROW) {
      found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return found;
}

bool RunSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A set in WAL mode at `path` whose 票据 holds one bill paid to `payee`.
void MakeSet(const QString& path, const char* payee) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  const QByteArray sql = QByteArrayLiteral("PRAGMA journal_mode=WAL; CREATE TABLE 票据 (编号 INTEGER PRIMARY KEY, 收款人 TEXT);"
                                           "INSERT INTO 票据 (收款人) VALUES ('") + payee + "')";
  EXPECT_TRUE(RunSql(db, sql.constData()));
  sqlite3_close(db);
}

// A database at `path` whose writer committed 甲, 乙 and 丙 and died before a checkpoint: 丙 is in
// its -wal alone. `base` gets the database as it was before 丙 (an earlier copy of it).
void MakeSourceWithARowInItsLog(const QString& path, const QString& base) {
  const QString live = path + QStringLiteral(".live");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(live.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  ASSERT_TRUE(RunSql(db, "PRAGMA journal_mode=WAL; CREATE TABLE 票据 (编号 INTEGER PRIMARY KEY, 收款人 TEXT);"
                      "INSERT INTO 票据 (收款人) VALUES ('甲'), ('乙'); PRAGMA wal_checkpoint(TRUNCATE);"
                      "PRAGMA wal_autocheckpoint=0"));
  ASSERT_TRUE(QFile::copy(live, base));
  ASSERT_TRUE(RunSql(db, "INSERT INTO 票据 (收款人) VALUES ('丙')"));
  for (const char* suffix : {"", "-wal", "-shm"})
    ASSERT_TRUE(QFile::copy(live + QLatin1String(suffix), path + QLatin1String(suffix)));
  sqlite3_close(db);
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(live + QLatin1String(suffix));
}

struct PlacingCase {
  const char* road;
  const char* script;  // "SRC" the source, "DST" the new name
  bool sourceGoes;
};

class ScriptPlacingTest : public ::testing::TestWithParam<std::tuple<PlacingCase, Leftover>> {};

TEST_P(ScriptPlacingTest, TheDatabasePutOpensAsItselfWithEveryRow) {
  const auto [road, leftover] = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.filePath(QStringLiteral("本期.P16"));
  const QString base = dir.filePath(QStringLiteral("上期.P16"));
  const QString target = dir.filePath(QStringLiteral("新.P16"));
  MakeSourceWithARowInItsLog(source, base);
  ASSERT_EQ(test_support::LeaveLeftover(leftover, target, base, {QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('STALE')")}),
            QString());
  const QString code = QString::fromUtf8(road.script).replace(QStringLiteral("SRC"), source).replace(QStringLiteral("DST"), target);
  EXPECT_EQ(RunScript(code), QString());
  EXPECT_EQ(PayeesIn(target), QStringLiteral("甲,乙,丙"));
  if (road.sourceGoes) {
    for (const char* suffix : {"", "-wal", "-shm"})
      EXPECT_FALSE(QFile::exists(source + QLatin1String(suffix))) << suffix;
  } else {
    EXPECT_EQ(PayeesIn(source), QStringLiteral("甲,乙,丙"));
  }
}

const PlacingCase kPlacingRoads[] = {
    {"CopyFile", "fso.CopyFile \"SRC\", \"DST\"", false},
    {"FileCopy", "fso.GetFile(\"SRC\").Copy \"DST\"", false},
    {"MoveFile", "fso.MoveFile \"SRC\", \"DST\"", true},
};

INSTANTIATE_TEST_SUITE_P(Roads, ScriptPlacingTest,
                         ::testing::Combine(::testing::ValuesIn(kPlacingRoads), ::testing::ValuesIn(test_support::kLeftovers)),
                         [](const auto& info) {
                           const Leftover leftover = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).road) +
                                  (leftover == Leftover::SameSetLog         ? "_SameSetLog"
                                   : leftover == Leftover::OtherDatabaseLog ? "_OtherDatabaseLog"
                                                                            : "_Journal");
                         });

// Another program has connected to the set at the new name and read nothing yet, which shows in no
// lock: the database put there goes into the file that program has open, and its next write lands
// beside the rows put there.
class ScriptOntoAnOpenedSetTest : public ::testing::TestWithParam<PlacingCase> {};

TEST_P(ScriptOntoAnOpenedSetTest, WhatThatProgramWritesNextLandsBesideTheRowsPut) {
  const PlacingCase road = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.filePath(QStringLiteral("本期.P16"));
  const QString base = dir.filePath(QStringLiteral("上期.P16"));
  const QString target = dir.filePath(QStringLiteral("共用.P16"));
  MakeSourceWithARowInItsLog(source, base);
  MakeSet(target, "旧");
  test_support::ProgramHoldingTheFile other(target, false);
  ASSERT_TRUE(other.Ready());
  const QString code = QString::fromUtf8(road.script).replace(QStringLiteral("SRC"), source).replace(QStringLiteral("DST"), target);
  EXPECT_EQ(RunScript(code), QString());
  ASSERT_EQ(other.Finish({QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('丁')")}), QString());
  EXPECT_EQ(PayeesIn(target), QStringLiteral("甲,乙,丙,丁"));
}

// The roads that put a database over a file that is there (MoveFile refuses a name that exists).
INSTANTIATE_TEST_SUITE_P(Roads, ScriptOntoAnOpenedSetTest, ::testing::Values(kPlacingRoads[0], kPlacingRoads[1]),
                         [](const auto& info) { return std::string(info.param.road); });

struct HeldCase {
  const char* road;
  const char* script;  // "SET" the set another program has open, "DIR" its folder
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.road; }

class ScriptOnHeldSetTest : public ::testing::TestWithParam<HeldCase> {};

// Every road that writes over, moves or removes a set another program has open stops with a
// message naming it; that program's later rows land in the set.
TEST_P(ScriptOnHeldSetTest, IsRefusedAndTheOtherProgramKeepsItsRows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("账套")));
  const QString set = dir.filePath(QStringLiteral("账套/共用.P16"));
  MakeSet(set, "甲");
  QFile other(dir.filePath(QStringLiteral("其他.txt")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("text");
  other.close();
  test_support::ProgramHoldingTheFile holder(set);
  ASSERT_TRUE(holder.Ready());
  const QString code = QString::fromUtf8(GetParam().script)
                           .replace(QStringLiteral("SET"), set)
                           .replace(QStringLiteral("DIR"), dir.path());
  const QString refusal = RunScript(code);
  EXPECT_TRUE(refusal.contains(QStringLiteral("另一个程序正在使用的数据库文件"))) << refusal.toStdString();
  ASSERT_EQ(holder.Finish({QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('乙')")}), QString());
  EXPECT_EQ(PayeesIn(set), QStringLiteral("甲,乙"));
}

const HeldCase kHeldRoads[] = {
    {"DeleteFile", "fso.DeleteFile \"SET\""},
    {"FileDelete", "fso.GetFile(\"SET\").Delete"},
    {"DeleteTheWal", "fso.DeleteFile \"SET-wal\""},
    {"DeleteFolder", "fso.DeleteFolder \"DIR/账套\""},
    {"FolderDelete", "fso.GetFolder(\"DIR/账套\").Delete"},
    {"MoveFile", "fso.MoveFile \"SET\", \"DIR/搬走.P16\""},
    {"OpenTextFileForWriting", "fso.OpenTextFile(\"SET\", 2).Write \"x\""},
    {"OpenTextFileForAppending", "fso.OpenTextFile(\"SET\", 8).Write \"x\""},
    {"CreateTextFileOverIt", "fso.CreateTextFile(\"SET\", True).Write \"x\""},
    {"CopyFileOntoIt", "fso.CopyFile \"DIR/其他.txt\", \"SET\""},
};

INSTANTIATE_TEST_SUITE_P(Roads, ScriptOnHeldSetTest, ::testing::ValuesIn(kHeldRoads),
                         [](const auto& info) { return std::string(info.param.road); });

}  // namespace
