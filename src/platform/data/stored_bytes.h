#pragma once
// One binary value of a database this program has open, read on a worker thread: through a
// read-only connection of the worker's own, so that a picture of megabytes is never read on the
// interface thread, and piece by piece where it lies (SQLite's incremental blob I/O), so that its
// reader holds no more of it at a time than it asks for. SQLite keeps its file open while other
// connections of the process hold locks on it, so the worker's connection closing drops none.

#include <QIODevice>
#include <QString>

struct sqlite3;
struct sqlite3_blob;

namespace data {

// Where a value lies: the row of `table` whose `keyColumn` is `key` (compared as the program's
// connections compare texts), its column `column`. `database` is the file as its connection
// opened it (Connection::path()).
struct StoredValue {
  QString database;
  QString table;
  QString column;
  QString keyColumn;
  QString key;
};

// The value as a read-only device of its length, opened (and read) on one thread. open() fails
// when the file, the row or the value cannot be read, or the value is Null. What is read is the
// value as it was when the device was opened, whatever other connections write meanwhile.
class StoredValueDevice : public QIODevice {
 public:
  explicit StoredValueDevice(StoredValue value);
  ~StoredValueDevice() override;
  StoredValueDevice(const StoredValueDevice&) = delete;
  StoredValueDevice& operator=(const StoredValueDevice&) = delete;

  bool open(OpenMode mode) override;
  void close() override;
  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  void Release();

  StoredValue value_;
  sqlite3* db_ = nullptr;
  sqlite3_blob* blob_ = nullptr;
  qint64 size_ = 0;
};

}  // namespace data
