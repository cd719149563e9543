#include "platform/data/database_file.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "platform/data/data_error.h"
#include "platform/data/database_alone.h"
#include "platform/data/held_files.h"
#include "platform/data/password_check.h"
#include "platform/data/sqlite_db.h"

namespace data {

void RemoveJournalFiles(const QString& path) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

void RemoveDatabaseFiles(const QString& path) {
  QFile::remove(path);
  RemoveJournalFiles(path);
}

void LeaveWalMode(const QString& path) {
  sqlite3* db = nullptr;
  const QString name = QFileInfo(path).absoluteFilePath();
  if (sqlite3_open_v2(name.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能打开文件 '%1'。").arg(path));
  }
  // SQLite answers with the mode the file is in after the switch: a switch it cannot make (another
  // connection reads the file) leaves the file in WAL mode, and says so.
  QString mode;
  try {
    Statement leave(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (leave.Step()) mode = leave.ColumnText(0);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
  if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能写入文件 '%1'。").arg(path));
}

bool HasLogBeside(const QString& path) {
  return QFileInfo(path + QStringLiteral("-wal")).size() > 0 || QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

namespace {

// Copies the database `work` into the database file `target` through SQLite, under the target's
// exclusive lock, and removes `work`. Nullopt when SQLite cannot open the target as a database
// (damaged), which is then replaced as a file.
std::optional<bool> CopyIntoDatabase(const QString& work, const QString& target) {
  sqlite3* db = nullptr;
  try {
    db = OpenDatabaseAlone(target);
  } catch (const DataError&) {
    return std::nullopt;
  }
  if (!db) return false;  // another connection holds it now
  bool copied = true;
  try {
    OverwriteDatabase(db, work);
  } catch (const DataError&) {
    copied = false;
  }
  sqlite3_close(db);
  if (copied) RemoveDatabaseFiles(work);
  return copied;
}

}  // namespace

bool PutDatabaseInPlace(const QString& work, const QString& target) {
  // A set this program holds keeps its journal files: removing them would lose committed rows.
  if (IsHeldFile(target)) return false;
  // Nor one another program has open: its connections would go on with a -wal and -shm of
  // ours, or none.
  if (HeldByAnotherProgram(target)) return false;
  // A database already there is written into, not replaced: another program may have opened it
  // without reading it yet, which shows in no lock, and would go on with the file renamed away.
  if (DetectDatabaseFile(target) == DatabaseFileKind::Sqlite)
    if (const std::optional<bool> copied = CopyIntoDatabase(work, target)) return *copied;
  RemoveJournalFiles(target);
  return ::rename(QFile::encodeName(work).constData(), QFile::encodeName(target).constData()) == 0;
}

DatabaseFileKind DetectDatabaseFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return DatabaseFileKind::Missing;
  if (!info.isFile() || !info.isReadable()) return DatabaseFileKind::Unknown;
  return DatabaseKindOfHead(ReadFileThroughSqlite(path, 32).value_or(QByteArray()));
}

DatabaseFileKind DatabaseKindOfHead(const QByteArray& head) {
  if (IsDatabaseImage(head)) return DatabaseFileKind::Sqlite;
  if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB") return DatabaseFileKind::Jet;
  return DatabaseFileKind::Unknown;
}

void CreateDatabase(const QString& path, const QString& password) {
  if (QFile::exists(path)) Fail(ErrorNumber::Unspecified, QStringLiteral("数据库已存在。"));
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能打开文件 '%1'。").arg(path));
  }
  try {
    ExecSql(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!password.isEmpty()) StorePassword(db, password);
  } catch (...) {
    sqlite3_close(db);
    QFile::remove(path);
    throw;
  }
  sqlite3_close(db);
}

}  // namespace data
