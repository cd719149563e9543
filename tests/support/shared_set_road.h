#pragma once
// A road of the program (a script's file object, an import, an export, a picture …) run on an
// account set this process has open, then another program saves three times on the same set
// (a row, a TRUNCATE checkpoint and a close each time, as a second VantrelDesk that saves and
// quits), then this process saves. A road that closed a descriptor of the set has dropped our
// connection's locks: the other program takes itself for the last user and deletes the -wal and
// -shm files, and our save then writes over what it committed.

#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/sqlite_db.h"
#include "support/other_program.h"

namespace test_support {

struct SharedSetAfterRoad {
  bool locksKept = false;    // our connection still held SQLite's locks on the set and its -shm after the road
  bool journalKept = false;  // the same -wal and -shm files were there all the while our connection was open
  qint64 otherRows = -1;     // the other program's rows, as a fresh connection finds them after our save
  qint64 ourRows = -1;       // ours, the same way
  QString integrity;         // what PRAGMA integrity_check says then
  QString otherProgram;      // what the other program said when it failed
};

inline qint64 CountRowsFrom(sqlite3* db, const char* source) {
  data::Statement count(db, QStringLiteral("SELECT count(*) FROM 票据 WHERE 来源 = '%1'").arg(QLatin1String(source)));
  count.Step();
  return sqlite3_column_int64(count.get(), 0);
}

// Runs `road` on the account set `set` (a new one is made there) while a connection has it open.
inline SharedSetAfterRoad RunRoadOnSharedSet(const QString& set, const std::function<void(const QString&)>& road) {
  SharedSetAfterRoad after;
  const QString connect = data::ComposeConnectionString(set, QString::fromLatin1(data::kAccountSetPassword));
  data::CreateDatabase(set, QString::fromLatin1(data::kAccountSetPassword));
  auto program = data::OpenConnection(connect);
  data::ExecSql(program->handle(), QStringLiteral("CREATE TABLE 票据 (编号 INTEGER PRIMARY KEY, 来源 TEXT)"));
  data::ExecSql(program->handle(), QStringLiteral("INSERT INTO 票据 (来源) VALUES ('A')"));
  road(set);
  after.locksKept = HoldsSetLocks(set);
  const JournalFiles journal(set);
  after.journalKept = journal.Present();
  for (int round = 0; round < 3 && after.otherProgram.isEmpty(); ++round) {
    after.otherProgram = InAnotherProgram(set, {QStringLiteral("INSERT INTO 票据 (来源) VALUES ('B')")});
    after.journalKept = after.journalKept && journal.Unchanged();
  }
  data::ExecSql(program->handle(), QStringLiteral("INSERT INTO 票据 (来源) VALUES ('A')"));
  after.journalKept = after.journalKept && journal.Unchanged();
  program->Close();

  auto fresh = data::OpenConnection(connect);
  after.otherRows = CountRowsFrom(fresh->handle(), "B");
  after.ourRows = CountRowsFrom(fresh->handle(), "A");
  data::Statement check(fresh->handle(), QStringLiteral("PRAGMA integrity_check"));
  if (check.Step()) after.integrity = check.ColumnText(0);
  fresh->Close();
  return after;
}

// What a sound road leaves: the other program's rows and ours all there, in a sound file, and no
// -wal or -shm file deleted under our connection.
inline void ExpectKeptWhole(const SharedSetAfterRoad& after) {
  EXPECT_EQ(after.otherProgram, QString());
  EXPECT_TRUE(after.locksKept) << "the road dropped our connection's locks on the set or its -shm";
  EXPECT_TRUE(after.journalKept) << "the -wal or -shm file was deleted or replaced under our connection";
  EXPECT_EQ(after.otherRows, 3);
  EXPECT_EQ(after.ourRows, 2);
  EXPECT_EQ(after.integrity, QStringLiteral("ok"));
}

}  // namespace test_support
