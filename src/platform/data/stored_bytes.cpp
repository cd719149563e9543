#include "platform/data/stored_bytes.h"

#include <sqlite3.h>

#include "platform/data/jet_functions.h"

namespace data {

std::optional<QByteArray> ReadStoredBytes(const QString& path, const QString& sql, const QString& key) {
  sqlite3* db = nullptr;
  std::optional<QByteArray> bytes;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    RegisterJetFunctions(db);  // the text columns' collation
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8(), bound = key.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
      if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
        const void* data = sqlite3_column_blob(statement, 0);
        bytes = QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(statement, 0));
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return bytes;
}

}  // namespace data
