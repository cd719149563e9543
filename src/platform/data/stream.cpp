#include "platform/data/stream.h"

#include <QFile>
#include <QFileInfo>

#include "platform/data/data_error.h"
#include "platform/data/held_files.h"
#include "platform/data/sqlite_values.h"

namespace data {

void Stream::RequireOpen() const {
  if (!open_) Fail(ErrorNumber::ObjectClosed, ObjectClosedText());
}

void Stream::Open() {
  if (open_) Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
  open_ = true;
  bytes_.clear();
  position_ = 0;
}

void Stream::Close() {
  RequireOpen();
  open_ = false;
  bytes_.clear();
  position_ = 0;
}

void Stream::Write(const automation::Variant& bytes) {
  RequireOpen();
  const QByteArray data = VariantToBytes(bytes);
  if (position_ + data.size() > bytes_.size()) bytes_.resize(position_ + data.size());
  std::copy(data.begin(), data.end(), bytes_.begin() + position_);
  position_ += long(data.size());
}

automation::Variant Stream::Read(long count) {
  RequireOpen();
  const long available = long(bytes_.size()) - position_;
  const long n = count < 0 ? available : std::min(count, available);
  if (n <= 0) return automation::Variant::Null();  // ADO gives Null at the end of the stream
  const QByteArray part = bytes_.mid(position_, n);
  position_ += n;
  return BytesToVariant(part);
}

void Stream::LoadFromFile(const QString& path) {
  RequireOpen();
  // The file may be one this program has open through SQLite (a script loads the account set,
  // say): a database is read whole through SQLite, rows still in its -wal included, so a copy
  // saved from the stream holds what was committed; a -wal, -shm or -journal beside it is refused
  // before anything opens it, as closing any descriptor of it would drop the connections' locks.
  std::optional<QByteArray> bytes;
  if (QFileInfo(path).isFile()) {
    switch (HeldFileKind(path)) {
      case HeldFile::Companion: Fail(3002, HeldFileText(path));
      case HeldFile::Database: bytes = ReadDatabaseImage(path); break;
      case HeldFile::No:
        // Any other program's database is read the same way, or rows its writer left in the -wal
        // would be missing from the stream.
        bytes = ReadFileThroughSqlite(path);
        if (bytes && IsDatabaseImage(*bytes)) bytes = ReadDatabaseImage(path);
        break;
    }
  }
  if (!bytes) Fail(3002, QStringLiteral("文件无法打开。"));
  bytes_ = std::move(*bytes);
  position_ = 0;
}

void Stream::SaveToFile(const QString& path, int options) const {
  RequireOpen();
  if (options != adSaveCreateOverWrite && QFile::exists(path)) Fail(3004, QStringLiteral("写文件失败。"));
  // Written whole to a temporary file and renamed, so a failure leaves no half file behind; a
  // database takes the place of the -wal and -shm of the file it replaces, as a copy does.
  try {
    if (WriteWholeFile(bytes_, path)) return;
  } catch (const DataError& e) {
    Fail(3004, e.description());
  }
  Fail(3004, QStringLiteral("写文件失败。"));
}

void Stream::SetEOS() {
  RequireOpen();
  bytes_.truncate(position_);
}

void Stream::SetPosition(long position) {
  RequireOpen();
  if (position < 0 || position > Size()) Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
  position_ = position;
}

}  // namespace data
