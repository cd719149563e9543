#include "platform/data/database_file.h"

#include <QFile>
#include <QFileInfo>

#include "platform/data/data_error.h"
#include "platform/data/password_check.h"
#include "platform/data/sqlite_db.h"

namespace data {

namespace {

// The first bytes of the file at `path`, read through SQLite. Closing any descriptor of a file
// drops every POSIX lock this process holds on it, the locks of open connections included,
// after which another program takes itself for the last user and deletes the -wal and -shm
// files under them. SQLite keeps its own descriptor open while other connections of this
// process hold locks, so reading through it is safe whatever is open.
QByteArray FileHead(const QString& path, int bytes) {
  sqlite3* db = nullptr;
  QByteArray head;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file && file->pMethods) {
      head.resize(bytes);
      const int rc = file->pMethods->xRead(file, head.data(), bytes, 0);
      if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) head.clear();  // a short file reads as zero bytes
    }
  }
  sqlite3_close(db);
  return head;
}

}  // namespace

DatabaseFileKind DetectDatabaseFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return DatabaseFileKind::Missing;
  if (!info.isFile() || !info.isReadable()) return DatabaseFileKind::Unknown;
  const QByteArray head = FileHead(path, 32);
  if (head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return DatabaseFileKind::Sqlite;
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
