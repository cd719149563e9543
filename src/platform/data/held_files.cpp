#include "platform/data/held_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstring>
#include <dirent.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/data/data_error.h"
#include "platform/data/database_file.h"

namespace data {

namespace {

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// A file this process has a descriptor open on: the kernel's own list of what the process
// holds, which no connection opened past our own layer (an attached database, a hold for
// compaction) can be missing from.
struct OpenFile {
  dev_t device;
  ino_t inode;
  QString name;
};

std::vector<OpenFile> OpenFiles() {
  std::vector<OpenFile> files;
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return files;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + entry->d_name;
    struct stat info {};
    if (::stat(link.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length <= 0) continue;
    QString name = QFile::decodeName(QByteArray(target, length));
    if (name.endsWith(QLatin1String(" (deleted)"))) name.chop(10);
    files.push_back({info.st_dev, info.st_ino, name});
  }
  ::closedir(dir);
  return files;
}

bool SameFile(const OpenFile& open, const struct stat& info) {
  return open.device == info.st_dev && open.inode == info.st_ino;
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

// True when `path` is a database and one of `files`. Its first bytes are read through SQLite,
// which keeps the descriptor of a file its connections hold locks on.
bool HeldDatabase(const std::vector<OpenFile>& files, const QString& path) {
  struct stat info {};
  if (!StatOf(path, info)) return false;
  bool open = false;
  for (const OpenFile& file : files) open = open || SameFile(file, info);
  return open && ReadFileThroughSqlite(path, 16).value_or(QByteArray()) == QByteArrayLiteral("SQLite format 3\0");
}

HeldFile KindAmong(const std::vector<OpenFile>& files, const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  struct stat info {};
  if (StatOf(absolute, info)) {
    for (const OpenFile& file : files) {
      if (!SameFile(file, info)) continue;
      // Named by SQLite beside a database it has open, whatever name reached it here.
      const QLatin1String suffix = CompanionSuffix(file.name);
      if (!suffix.isEmpty() && HeldDatabase(files, file.name.chopped(suffix.size()))) return HeldFile::Companion;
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

bool HoldsFileInFolder(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty()) return false;
  const QString inside = canonical == QLatin1String("/") ? canonical : canonical + QLatin1Char('/');
  const std::vector<OpenFile> files = OpenFiles();
  for (const OpenFile& file : files)
    if (file.name.startsWith(inside) && KindAmong(files, file.name) != HeldFile::No) return true;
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

void CopyDatabaseFile(const QString& source, const QString& target) {
  const QFileInfo to(target);
  const QString cannotWrite = QStringLiteral("不能写入文件“%1”。").arg(target);
  // A fresh name beside the target, so the rename into place stays on one file system.
  QTemporaryFile reserved(to.absolutePath() + QLatin1Char('/') + to.fileName() + QStringLiteral(".XXXXXX"));
  reserved.setAutoRemove(false);
  if (!reserved.open()) Fail(ErrorNumber::Unspecified, cannotWrite);
  const QString work = reserved.fileName();
  reserved.close();

  sqlite3* from = nullptr;
  sqlite3* into = nullptr;
  int rc = sqlite3_open_v2(QFileInfo(source).absoluteFilePath().toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_open_v2(work.toUtf8().constData(), &into, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(from, 5000);
    sqlite3_backup* backup = sqlite3_backup_init(into, "main", from, "main");
    if (!backup) {
      rc = sqlite3_errcode(into);
    } else {
      rc = sqlite3_backup_step(backup, -1);
      const int finished = sqlite3_backup_finish(backup);
      rc = rc == SQLITE_DONE ? finished : rc;
    }
  }
  sqlite3_close(into);
  sqlite3_close(from);
  if (rc != SQLITE_OK) {
    QFile::remove(work);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能复制数据库文件“%1”。").arg(source));
  }
  if (::rename(QFile::encodeName(work).constData(), QFile::encodeName(to.absoluteFilePath()).constData()) != 0) {
    QFile::remove(work);
    Fail(ErrorNumber::Unspecified, cannotWrite);
  }
}

}  // namespace data
