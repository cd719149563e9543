#include "platform/data/password_check.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "platform/data/sqlite_db.h"

namespace data {

namespace {

QByteArray Digest(const QByteArray& salt, const QString& password) {
  return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

}  // namespace

void StorePassword(sqlite3* db, const QString& password) {
  QByteArray salt(16, Qt::Uninitialized);
  for (char& c : salt) c = char(QRandomGenerator::system()->bounded(256));
  ExecSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (salt BLOB, digest BLOB)").arg(QLatin1String(kSecurityTable)));
  ExecSql(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(kSecurityTable)));
  Statement insert(db, QStringLiteral("INSERT INTO %1 VALUES (?1, ?2)").arg(QLatin1String(kSecurityTable)));
  const QByteArray digest = Digest(salt, password);
  sqlite3_bind_blob(insert.get(), 1, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(insert.get(), 2, digest.constData(), int(digest.size()), SQLITE_TRANSIENT);
  insert.Step();
}

bool PasswordMatches(sqlite3* db, const QString& password) {
  if (!TableExists(db, QStringLiteral("main"), QLatin1String(kSecurityTable))) return true;
  Statement query(db, QStringLiteral("SELECT salt, digest FROM %1").arg(QLatin1String(kSecurityTable)));
  if (!query.Step()) return true;
  const QByteArray salt(static_cast<const char*>(sqlite3_column_blob(query.get(), 0)), sqlite3_column_bytes(query.get(), 0));
  const QByteArray digest(static_cast<const char*>(sqlite3_column_blob(query.get(), 1)), sqlite3_column_bytes(query.get(), 1));
  return Digest(salt, password) == digest;
}

bool IsPrivateTable(const QString& name) {
  return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
         name.startsWith(QLatin1String("vd_private_"), Qt::CaseInsensitive);
}

}  // namespace data
