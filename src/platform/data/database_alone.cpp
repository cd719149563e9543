#include "platform/data/database_alone.h"

#include <QFileInfo>
#include <sqlite3.h>

#include "platform/data/data_error.h"
#include "platform/data/jet_functions.h"
#include "platform/data/sqlite_db.h"

namespace data {

namespace {

[[noreturn]] void FailWith(sqlite3* db, const QString& what) {
  Fail(ErrorNumber::Unspecified, QStringLiteral("%1（%2）").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace

sqlite3* OpenDatabaseAlone(const QString& path) {
  sqlite3* db = nullptr;
  const QString name = QFileInfo(path).absoluteFilePath();
  if (sqlite3_open_v2(name.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能打开文件 '%1'。").arg(path));
  }
  // In exclusive locking mode the first read takes an exclusive lock on the file and keeps it.
  // It cannot be had while another connection holds its shared lock, which in WAL mode every
  // connection keeps from its first read until it closes.
  const int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc == SQLITE_BUSY) {
    sqlite3_close(db);
    return nullptr;
  }
  RegisterJetFunctions(db);  // the collation of text columns, which copies of their indexes use
  if (rc != SQLITE_OK) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能打开文件 '%1'（%2）").arg(path, message));
  }
  // As every connection that writes an account set: no statement journal in a temporary file.
  sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
  return db;
}

void OverwriteDatabase(sqlite3* db, const QString& source) {
  sqlite3* from = nullptr;
  const QString name = QFileInfo(source).absoluteFilePath();
  if (sqlite3_open_v2(name.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(from);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能打开文件 '%1'。").arg(source));
  }
  sqlite3_busy_timeout(from, 5000);
  // The backup copies every page in one write transaction of the holding connection: the file is
  // either all of the source or still all of itself.
  sqlite3_backup* backup = sqlite3_backup_init(db, "main", from, "main");
  const int step = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
  const int finish = backup ? sqlite3_backup_finish(backup) : SQLITE_ERROR;
  sqlite3_close(from);
  if (step != SQLITE_DONE || finish != SQLITE_OK) FailWith(db, QStringLiteral("不能写入文件"));
  // The pages go through the write-ahead log; the checkpoint writes them back and cuts the file.
  ExecSql(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

}  // namespace data
