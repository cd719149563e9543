#include "platform/data/held_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <mutex>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/work_folder.h"

namespace data {

namespace {

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// A file this process has a descriptor open on: the kernel's own list of what the process
// holds, which no connection opened past our own layer (an attached database, a hold for
// compaction) can be missing from. The list is read with fstat, one cheap call a descriptor, and
// a descriptor's name (a read of its link in /proc, many times dearer) only when a look needs it:
// most need only the device and inode, and the program opens a connection for every window.
struct OpenFile {
  int descriptor;
  dev_t device;
  ino_t inode;
  nlink_t links;
  mutable std::optional<QString> name;  // read by NameOf
};

bool SameFile(const OpenFile& open, const struct stat& info) {
  return open.device == info.st_dev && open.inode == info.st_ino;
}

// The name the file is open by, as the kernel gives it (a removed file's name without its
// " (deleted)"); empty when the descriptor no longer holds the file it held when listed.
const QString& NameOf(const OpenFile& file) {
  if (file.name) return *file.name;
  const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(file.descriptor);
  char target[4096];
  const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
  QString name = length > 0 ? QFile::decodeName(QByteArray(target, length)) : QString();
  if (name.endsWith(QLatin1String(" (deleted)"))) name.chop(10);
  // Closed and its number given to another file meanwhile (by another thread): no name of it.
  struct stat info {};
  if (::fstat(file.descriptor, &info) != 0 || !SameFile(file, info)) name.clear();
  file.name = std::move(name);
  return *file.name;
}

std::vector<OpenFile> OpenFiles() {
  std::vector<OpenFile> files;
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return files;
  const int own = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    bool number = false;
    const int descriptor = QByteArray(entry->d_name).toInt(&number);
    struct stat info {};
    if (!number || descriptor == own || ::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) continue;
    files.push_back({descriptor, info.st_dev, info.st_ino, info.st_nlink, std::nullopt});
  }
  ::closedir(dir);
  return files;
}

bool StatOf(const QString& path, struct stat& info) {
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The suffix of a name SQLite gives the files beside a database; none when it is no such name.
QLatin1String CompanionSuffix(const QString& name) {
  for (const char* suffix : kCompanionSuffixes)
    if (name.endsWith(QLatin1String(suffix)) && name.size() > qsizetype(strlen(suffix))) return QLatin1String(suffix);
  return QLatin1String();
}

// The bytes of a file read through SQLite's handle, whatever the file is to this process.
std::optional<QByteArray> ReadThroughHandle(const QString& path, qint64 limit) {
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

// The connections that told us they hold a database file, with the file's handle, which stays
// the same while the connection is open.
struct HoldingConnection {
  sqlite3* db;
  sqlite3_file* file;
  dev_t device;
  ino_t inode;
};

std::mutex& HoldersMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<HoldingConnection>& Holders() {
  static std::vector<HoldingConnection> holders;
  return holders;
}

// The first bytes of the file `info` read through the handle of a connection that holds it; none
// when no remembered connection does.
std::optional<QByteArray> HeadThroughHolder(const struct stat& info) {
  const std::lock_guard<std::mutex> lock(HoldersMutex());
  for (const HoldingConnection& holder : Holders()) {
    if (holder.device != info.st_dev || holder.inode != info.st_ino) continue;
    QByteArray head(16, Qt::Uninitialized);
    if (holder.file->pMethods && holder.file->pMethods->xRead(holder.file, head.data(), 16, 0) == SQLITE_OK)
      return head;
  }
  return std::nullopt;
}

// True when `path` is a database and one of `files`. Its first bytes are read through a connection
// that holds it, or else through SQLite, which keeps the descriptor of a file its connections hold
// locks on.
bool HeldDatabase(const std::vector<OpenFile>& files, const QString& path) {
  struct stat info {};
  if (!StatOf(path, info)) return false;
  bool open = false;
  for (const OpenFile& file : files) open = open || SameFile(file, info);
  if (!open) return false;
  std::optional<QByteArray> head = HeadThroughHolder(info);
  if (!head) head = ReadThroughHandle(path, 16);
  return head.value_or(QByteArray()) == QByteArrayLiteral("SQLite format 3\0");
}

// Of the names the held database `path` is open by, the one with a -wal, -shm or -journal open
// beside it: SQLite's own. A read through SQLite by another name leaves a descriptor of that name
// open until the last connection closes. Empty when no companion is open.
QString NameWithCompanion(const std::vector<OpenFile>& files, const QString& path) {
  struct stat info {};
  if (!StatOf(path, info)) return {};
  for (const OpenFile& file : files) {
    if (!SameFile(file, info) || NameOf(file).isEmpty()) continue;
    for (const char* suffix : kCompanionSuffixes) {
      const QString companion = NameOf(file) + QLatin1String(suffix);
      // Only a descriptor of the file that bears the name now, or of one removed, can be open by it.
      struct stat named {};
      const bool exists = StatOf(companion, named);
      for (const OpenFile& other : files)
        if (((exists && SameFile(other, named)) || other.links == 0) && NameOf(other) == companion) return NameOf(file);
    }
  }
  return {};
}

HeldFile KindAmong(const std::vector<OpenFile>& files, const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  struct stat info {};
  if (StatOf(absolute, info)) {
    for (const OpenFile& file : files) {
      if (!SameFile(file, info)) continue;
      // Named by SQLite beside a database it has open, whatever name reached it here.
      const QString& name = NameOf(file);
      const QLatin1String suffix = CompanionSuffix(name);
      if (!suffix.isEmpty() && HeldDatabase(files, name.chopped(suffix.size()))) return HeldFile::Companion;
    }
    if (HeldDatabase(files, absolute)) return HeldFile::Database;
  }
  const QLatin1String suffix = CompanionSuffix(absolute);
  if (!suffix.isEmpty() && HeldDatabase(files, absolute.chopped(suffix.size()))) return HeldFile::Companion;
  return HeldFile::No;
}

}  // namespace

HeldFile HeldFileKind(const QString& path) {
  if (path.isEmpty()) return HeldFile::No;
  return KindAmong(OpenFiles(), path);
}

namespace {

// DatabaseOpenName among `files`; `held` tells whether the name is a database this process holds.
QString OpenNameAmong(const std::vector<OpenFile>& files, const QString& path, bool& held) {
  held = false;
  if (path.isEmpty()) return path;
  switch (KindAmong(files, path)) {
    case HeldFile::Companion: Fail(ErrorNumber::Unspecified, HeldFileText(path));
    case HeldFile::Database: {
      held = true;
      const QString name = NameWithCompanion(files, QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
      return name.isEmpty() ? path : name;
    }
    case HeldFile::No: break;
  }
  return path;
}

}  // namespace

QString DatabaseOpenName(const QString& path) {
  bool held = false;
  return path.isEmpty() ? path : OpenNameAmong(OpenFiles(), path, held);
}

DatabaseToOpen ResolveDatabaseFile(const QString& path) {
  bool held = false;
  const QString name = OpenNameAmong(OpenFiles(), path, held);
  // A held database was known by its first bytes just now; any other file is no held one, so
  // SQLite may read it without the check for a companion.
  if (held) return {name, DatabaseFileKind::Sqlite};
  const QFileInfo info(name);
  if (!info.exists()) return {name, DatabaseFileKind::Missing};
  if (!info.isFile() || !info.isReadable()) return {name, DatabaseFileKind::Unknown};
  return {name, DatabaseKindOfHead(ReadThroughHandle(name, 32).value_or(QByteArray()))};
}

void RememberHoldingConnection(sqlite3* db) {
  sqlite3_file* file = nullptr;
  struct stat info {};
  const char* name = sqlite3_db_filename(db, "main");
  if (!name || !*name || ::stat(name, &info) != 0 ||
      sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file)
    return;
  const std::lock_guard<std::mutex> lock(HoldersMutex());
  Holders().push_back({db, file, info.st_dev, info.st_ino});
}

void ForgetHoldingConnection(sqlite3* db) {
  const std::lock_guard<std::mutex> lock(HoldersMutex());
  auto& holders = Holders();
  holders.erase(std::remove_if(holders.begin(), holders.end(), [&](const HoldingConnection& h) { return h.db == db; }),
                holders.end());
}

bool HoldsFileInFolder(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty()) return false;
  const QString inside = canonical == QLatin1String("/") ? canonical : canonical + QLatin1Char('/');
  const std::vector<OpenFile> files = OpenFiles();
  for (const OpenFile& file : files)
    if (NameOf(file).startsWith(inside) && KindAmong(files, NameOf(file)) != HeldFile::No) return true;
  return false;
}

QString HeldFileText(const QString& path) {
  return QStringLiteral("“%1”是本程序正在使用的账套（数据库）文件，不能作为普通文件打开、改写、移动或删除。").arg(path);
}

void RefuseHeldFile(const QString& path) {
  if (IsHeldFile(path)) Fail(ErrorNumber::Unspecified, HeldFileText(path));
}

std::optional<QByteArray> ReadUnheldFile(const QString& path) {
  if (IsHeldFile(path)) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> ReadFileThroughSqlite(const QString& path, qint64 limit) {
  if (HeldFileKind(path) == HeldFile::Companion) return std::nullopt;
  return ReadThroughHandle(path, limit);
}

namespace {

// Opens the database at `source` for reading, by the name SQLite holds it open by when it does
// (DatabaseOpenName, which throws for a held companion).
int OpenSource(const QString& source, sqlite3** db) {
  const QString name = QFileInfo(DatabaseOpenName(source)).absoluteFilePath();
  const int rc = sqlite3_open_v2(name.toUtf8().constData(), db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(*db, 5000);
  return rc;
}

// Copies every page of `from` into `into` in one read transaction of `from`.
int BackUp(sqlite3* from, sqlite3* into) {
  sqlite3_backup* backup = sqlite3_backup_init(into, "main", from, "main");
  if (!backup) return sqlite3_errcode(into);
  const int rc = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  return rc == SQLITE_DONE ? finished : rc;
}

}  // namespace

std::optional<QByteArray> ReadDatabaseImage(const QString& path) {
  if (HeldFileKind(path) == HeldFile::Companion) return std::nullopt;
  sqlite3* from = nullptr;
  sqlite3* memory = nullptr;
  std::optional<QByteArray> image;
  int rc = OpenSource(path, &from);
  if (rc == SQLITE_OK) rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) rc = BackUp(from, memory);
  sqlite3_int64 size = 0;
  if (unsigned char* bytes = rc == SQLITE_OK ? sqlite3_serialize(memory, "main", &size, 0) : nullptr) {
    image = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
  }
  sqlite3_close(memory);
  sqlite3_close(from);
  return image;
}

namespace {

// The bytes SQLite locks (os_unix.c): a database's from its pending byte on, which a connection of
// another program keeps a shared lock in from its first read to its close in WAL mode; a -shm's
// WAL locks and the byte each connection keeps a read lock on while it has the -shm open.
constexpr off_t kDatabaseLocks = 0x40000000;
constexpr off_t kDatabaseLockBytes = 512;
constexpr off_t kShmLocks = 120;
constexpr off_t kShmLockBytes = 9;

// Whether a process other than this one holds a lock on those bytes of the file at `path`.
bool LockedByOther(const QString& path, off_t start, off_t length) {
  struct stat info {};
  if (!StatOf(path, info)) return false;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = start;
  probe.l_len = length;
  const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

// Refuses a target this program holds, or another program has open.
void RefuseTarget(const QString& target) {
  RefuseHeldFile(target);
  if (HeldByAnotherProgram(target)) Fail(ErrorNumber::Unspecified, HeldElsewhereText(target));
}

// The file a database is written to before it is renamed into `target`'s place: in a work folder
// beside it, so the rename stays on one file system and a run stopped half-way leaves nothing
// that the next start does not clear.
QString WorkFileIn(const WorkFolder& work, const QString& target) {
  if (!work.Problem().isEmpty()) Fail(ErrorNumber::Unspecified, QStringLiteral("不能写入文件“%1”。").arg(target));
  return work.File(QStringLiteral("copy.db"));
}

}  // namespace

bool HeldByAnotherProgram(const QString& path) {
  if (path.isEmpty() || IsHeldFile(path)) return false;
  if (LockedByOther(path, kDatabaseLocks, kDatabaseLockBytes) ||
      LockedByOther(path + QStringLiteral("-shm"), kShmLocks, kShmLockBytes))
    return true;
  // A -wal, -shm or -journal is in use while the database beside it is.
  for (const QLatin1String suffix : {QLatin1String("-wal"), QLatin1String("-shm"), QLatin1String("-journal")})
    if (path.endsWith(suffix)) return HeldByAnotherProgram(path.chopped(suffix.size()));
  return false;
}

QString HeldElsewhereText(const QString& path) { return HeldElsewhereText(path, QStringLiteral("覆盖")); }

QString HeldElsewhereText(const QString& path, const QString& action) {
  return QStringLiteral("“%1”是另一个程序正在使用的数据库文件，不能%2。").arg(path, action);
}

void CopyDatabaseFile(const QString& source, const QString& target) {
  DatabaseOpenName(source);  // a held companion is refused before anything is made
  RefuseTarget(target);
  const QFileInfo to(target);
  const QString cannotWrite = QStringLiteral("不能写入文件“%1”。").arg(target);
  const WorkFolder folder(target);
  const QString work = WorkFileIn(folder, target);

  sqlite3* from = nullptr;
  sqlite3* into = nullptr;
  int rc = OpenSource(source, &from);
  if (rc == SQLITE_OK) rc = sqlite3_open_v2(work.toUtf8().constData(), &into, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = BackUp(from, into);
  sqlite3_close(into);
  sqlite3_close(from);
  if (rc != SQLITE_OK) {
    RemoveDatabaseFiles(work);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能复制数据库文件“%1”。").arg(source));
  }
  // The temporary file was made readable by its owner alone; a copy reads as its source does.
  struct stat mode {};
  if (::stat(QFile::encodeName(source).constData(), &mode) != 0 ||
      ::chmod(QFile::encodeName(work).constData(), mode.st_mode & 0777) != 0 ||
      !PutDatabaseInPlace(work, to.absoluteFilePath())) {
    RemoveDatabaseFiles(work);
    Fail(ErrorNumber::Unspecified, cannotWrite);
  }
}

bool IsDatabaseImage(const QByteArray& bytes) { return bytes.startsWith(QByteArrayLiteral("SQLite format 3\0")); }

bool CopyFileThroughSqlite(const QString& source, const QString& target) {
  if (HeldFileKind(source) == HeldFile::Companion) Fail(ErrorNumber::Unspecified, HeldFileText(source));
  if (IsDatabaseImage(ReadThroughHandle(source, 16).value_or(QByteArray()))) {
    CopyDatabaseFile(source, target);
    return true;
  }
  RefuseTarget(target);
  // Written beside the target and renamed over it: a copy that fails half-way (an unreadable
  // source, a full disk) leaves the old file as it was. The copy reads as its source does.
  QFile from(source);
  QSaveFile to(target);
  if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly)) return false;
  QByteArray piece;
  while (!(piece = from.read(1 << 20)).isEmpty())
    if (to.write(piece) != piece.size()) return false;
  return from.error() == QFileDevice::NoError && to.setPermissions(from.permissions()) && to.commit();
}

bool WriteWholeFile(const QByteArray& bytes, const QString& target) {
  RefuseTarget(target);
  if (!IsDatabaseImage(bytes)) {
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  }
  const WorkFolder folder(target);
  const QString work = WorkFileIn(folder, target);
  QFile file(work);
  // The file keeps the permissions of the one it replaces, as a saved file does.
  const QFileInfo replaced(target);
  const QFileDevice::Permissions permissions =
      replaced.exists() ? replaced.permissions()
                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
                       file.setPermissions(permissions);
  file.close();
  if (written && PutDatabaseInPlace(work, QFileInfo(target).absoluteFilePath())) return true;
  QFile::remove(work);
  return false;
}

}  // namespace data
