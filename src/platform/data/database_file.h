#pragma once
// Account-set and template files: creating them and the database password.

#include <QByteArray>
#include <QString>
#include <optional>

namespace data {

// The database password every account set carries.
inline constexpr const char* kAccountSetPassword = "20160915v";

// Creates a new, empty database file. A non-empty password protects it; an
// empty one leaves it open to any connection (template files). Fails when the
// file exists already.
void CreateDatabase(const QString& path, const QString& password);

// Removes the database file at `path` with the -wal, -shm and -journal files beside it, for a file
// no connection has open (one this program made and gives up).
void RemoveDatabaseFiles(const QString& path);

enum class DatabaseFileKind { Missing, Sqlite, Jet, Unknown };
DatabaseFileKind DetectDatabaseFile(const QString& path);

// The bytes of the file at `path` (at most `limit` of them; all when negative), read through
// SQLite's own file handle; none when it cannot be read. Closing any descriptor of a file drops
// every POSIX lock this process holds on it, the locks of open connections included, after which
// another program takes itself for the last user and deletes the -wal and -shm files under them.
// SQLite keeps its descriptor open while other connections of this process hold locks, so this
// is the one safe way to read a file that may be a database this process has open.
std::optional<QByteArray> ReadFileThroughSqlite(const QString& path, qint64 limit = -1);

}  // namespace data
