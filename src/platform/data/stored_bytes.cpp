#include "platform/data/stored_bytes.h"

#include <sqlite3.h>

#include "platform/data/jet_functions.h"
#include "platform/data/jet_translator.h"

namespace data {

StoredValueDevice::StoredValueDevice(StoredValue value) : value_(std::move(value)) {}

StoredValueDevice::~StoredValueDevice() { Release(); }

bool StoredValueDevice::open(OpenMode mode) {
  if ((mode & ~Unbuffered) != ReadOnly || isOpen()) return false;
  if (sqlite3_open_v2(value_.database.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    Release();
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  RegisterJetFunctions(db_);  // the key column's collation
  // The row is found as the program finds it, then its value is read by its row number.
  const QByteArray sql =
      QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?1").arg(SqliteIdent(value_.table), SqliteIdent(value_.keyColumn)).toUtf8();
  const QByteArray key = value_.key.toUtf8();
  sqlite3_stmt* statement = nullptr;
  sqlite3_int64 rowid = 0;
  bool found = false;
  // One read transaction from the row's look-up to the device's close: the value read is the one found.
  if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    found = sqlite3_step(statement) == SQLITE_ROW;
    if (found) rowid = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  // A Null value has no bytes to open.
  const QByteArray table = value_.table.toUtf8(), column = value_.column.toUtf8();
  if (!found || sqlite3_blob_open(db_, "main", table.constData(), column.constData(), rowid, 0, &blob_) != SQLITE_OK) {
    Release();
    return false;
  }
  size_ = sqlite3_blob_bytes(blob_);
  // Unbuffered: readData reads at pos(), and a reader asking for a piece gets it straight from SQLite.
  return QIODevice::open(mode | Unbuffered);
}

void StoredValueDevice::close() {
  QIODevice::close();
  Release();
}

qint64 StoredValueDevice::readData(char* data, qint64 maxSize) {
  if (!blob_) return -1;
  const qint64 at = pos();
  const qint64 count = qMin(maxSize, size_ - at);
  if (count <= 0) return 0;
  return sqlite3_blob_read(blob_, data, int(count), int(at)) == SQLITE_OK ? count : -1;
}

void StoredValueDevice::Release() {
  if (blob_) sqlite3_blob_close(blob_);
  blob_ = nullptr;
  if (db_) sqlite3_close(db_);  // ends the read transaction
  db_ = nullptr;
  size_ = 0;
}

}  // namespace data
