#pragma once
// What a crash leaves at a name where a database is about to be put: the -wal and -shm of an
// earlier copy of the same set whose writer died after committing, those of another database, or
// the hot rollback journal of another database. SQLite takes any of them for the log of whatever
// file is next opened under that name, so a road that puts a database there must remove them.

#include <QFile>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

#include "platform/data/jet_functions.h"
#include "platform/data/sqlite_db.h"

namespace test_support {

enum class Leftover {
  SameSetLog,        // an earlier copy of the set: its writer committed `statements` and died
  OtherDatabaseLog,  // another database's -wal and -shm: a table 其他 of 200 rows
  Journal,           // another database's hot rollback journal, as its writer died mid-transaction
};

inline const char* LeftoverName(Leftover kind) {
  switch (kind) {
    case Leftover::SameSetLog: return "a log of an earlier copy of the same set";
    case Leftover::OtherDatabaseLog: return "a log of another database";
    case Leftover::Journal: return "a hot journal of another database";
  }
  return "";
}

// Leaves `kind` at `target`, with no file at `target` itself (the office removed a set that would
// not open). `earlier` is the set of which an earlier copy lay there (SameSetLog only); it must be
// closed. Returns what failed, empty when the leftover is in place.
inline QString LeaveLeftover(Leftover kind, const QString& target, const QString& earlier = {},
                             const QStringList& statements = {}) {
  const QString live = target + QStringLiteral(".dying");
  if (kind == Leftover::SameSetLog && !QFile::copy(earlier, live)) return QStringLiteral("cannot copy the earlier set");
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(live.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return QStringLiteral("cannot open the dying database");
  data::RegisterJetFunctions(db);
  QStringList run;
  QStringList copied;
  if (kind == Leftover::Journal) {
    run << QStringLiteral("PRAGMA journal_mode=DELETE") << QStringLiteral("CREATE TABLE 其他 (x TEXT)")
        << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                          "INSERT INTO 其他 SELECT printf('%0500d', i) FROM n")
        << QStringLiteral("PRAGMA cache_size=2") << QStringLiteral("BEGIN")
        << QStringLiteral("UPDATE 其他 SET x = upper(x) || 'z'");  // spills: the journal is written and synced
    copied << QStringLiteral("-journal");
  } else {
    run << QStringLiteral("PRAGMA journal_mode=WAL") << QStringLiteral("PRAGMA wal_autocheckpoint=0");
    if (kind == Leftover::SameSetLog) {
      run << statements;
    } else {
      run << QStringLiteral("CREATE TABLE 其他 (x TEXT)")
          << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                            "INSERT INTO 其他 SELECT printf('%0500d', i) FROM n");
    }
    copied << QStringLiteral("-wal") << QStringLiteral("-shm");
  }
  QString failure;
  for (const QString& statement : run) {
    char* message = nullptr;
    if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
      failure = QStringLiteral("%1: %2").arg(statement, QString::fromUtf8(message));
      sqlite3_free(message);
      break;
    }
  }
  // The files as they lie while the writer still runs: what its death leaves behind.
  for (const QString& suffix : copied)
    if (failure.isEmpty() && !QFile::copy(live + suffix, target + suffix)) failure = QStringLiteral("no ") + suffix;
  sqlite3_close(db);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(live + QLatin1String(suffix));
  QFile::remove(target);
  return failure;
}

inline const Leftover kLeftovers[] = {Leftover::SameSetLog, Leftover::OtherDatabaseLog, Leftover::Journal};

// Whether anything of `kind` still lies beside `target`.
inline bool LeftoverRemains(const QString& target) {
  for (const char* suffix : {"-wal", "-journal"})
    if (QFile::exists(target + QLatin1String(suffix)) && QFile(target + QLatin1String(suffix)).size() > 0) return true;
  return false;
}

}  // namespace test_support
