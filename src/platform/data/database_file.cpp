#include "platform/data/database_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/data/data_error.h"
#include "platform/data/password_check.h"
#include "platform/data/sqlite_db.h"

namespace data {

std::optional<QByteArray> ReadFileThroughSqlite(const QString& path, qint64 limit) {
  sqlite3* db = nullptr;
  std::optional<QByteArray> bytes;
  // An absolute name is never taken for a URI or for ":memory:".
  const QByteArray name = QFileInfo(path).absoluteFilePath().toUtf8();
  if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file && file->pMethods &&
        file->pMethods->xFileSize(file, &size) == SQLITE_OK) {
      if (limit >= 0) size = std::min<sqlite3_int64>(size, limit);
      QByteArray read(size, Qt::Uninitialized);
      constexpr sqlite3_int64 kPiece = 1 << 24;
      int rc = SQLITE_OK;
      for (sqlite3_int64 at = 0; at < size && rc == SQLITE_OK; at += kPiece)
        rc = file->pMethods->xRead(file, read.data() + at, int(std::min(kPiece, size - at)), at);
      if (rc == SQLITE_OK) bytes = std::move(read);
    }
  }
  sqlite3_close(db);
  return bytes;
}

void RemoveDatabaseFiles(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

DatabaseFileKind DetectDatabaseFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return DatabaseFileKind::Missing;
  if (!info.isFile() || !info.isReadable()) return DatabaseFileKind::Unknown;
  const QByteArray head = ReadFileThroughSqlite(path, 32).value_or(QByteArray());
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
