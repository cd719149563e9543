#include "platform/data/database_file.h"

#include <QFile>

#include "platform/data/data_error.h"
#include "platform/data/password_check.h"
#include "platform/data/sqlite_db.h"

namespace data {

DatabaseFileKind DetectDatabaseFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) return DatabaseFileKind::Missing;
  if (!file.open(QIODevice::ReadOnly)) return DatabaseFileKind::Unknown;
  const QByteArray head = file.read(32);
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
