#pragma once
// The databases this process holds open through SQLite, as every road that touches a file by a
// name a user or a script gave must see them. Closing any descriptor of a file drops every POSIX
// lock this process holds on it, the locks of open connections included, after which another
// program takes itself for the last user and deletes the -wal and -shm files under them and what
// either writes afterwards is lost. So such a file is read and copied only through SQLite, and
// never written, moved or removed as a file.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/data/database_file.h"

struct sqlite3;

namespace data {

enum class HeldFile {
  No,         // not a file of a database this process has open
  Database,   // the database file itself
  Companion,  // the -wal, -shm or -journal file SQLite keeps beside it
};

// What `path` is to the databases this process has open. The same file under any name (a link,
// another spelling of the folder) is found by its device and inode, not by the text of the path;
// a companion's name is held even while no such file exists, as writing one would make it.
HeldFile HeldFileKind(const QString& path);
inline bool IsHeldFile(const QString& path) { return HeldFileKind(path) != HeldFile::No; }

// The name SQLite holds the database `path` open by, when `path` names it some other way (a hard
// link): SQLite finds the -wal by the name it is given, and a connection by another name would
// read and write a -wal of its own beside the shared index of the real one. `path` itself when
// this process holds no database there. Throws DataError with HeldFileText for a held companion,
// which no connection may open: closing it drops the locks of the connections that use it.
QString DatabaseOpenName(const QString& path);

// What opening `path` needs to know, from one look at the files this process has open: the name
// to open it by (DatabaseOpenName) and what the file holds (DetectDatabaseFile). Throws as
// DatabaseOpenName does for a held companion.
struct DatabaseToOpen {
  QString name;
  DatabaseFileKind kind;
};
DatabaseToOpen ResolveDatabaseFile(const QString& path);

// A connection of this process that has a database file open: a later check that meets the file
// reads its first bytes through the connection's own handle, rather than opening it once more.
// Forgotten (ForgetHoldingConnection) before the connection closes.
void RememberHoldingConnection(sqlite3* db);
void ForgetHoldingConnection(sqlite3* db);

// True when a held file lies inside the folder `folder` (at any depth).
bool HoldsFileInFolder(const QString& folder);

// What the user is told when a road would open, write, move or remove the held file `path`.
QString HeldFileText(const QString& path);

// Throws DataError with HeldFileText when `path` is a held file.
void RefuseHeldFile(const QString& path);

// The bytes of the file at `path` (at most `limit` of them; all when negative), read through
// SQLite's own file handle, which SQLite keeps open while other connections of this process hold
// locks on the file: the one safe way to read a file that may be a database this process has
// open. None when it cannot be read, and for a held companion, which SQLite would close.
std::optional<QByteArray> ReadFileThroughSqlite(const QString& path, qint64 limit = -1);

// A copy of the database at `path` as one file's bytes: every committed row, those still in its
// -wal too, read under SQLite's own locks. None when it is no database SQLite can read.
std::optional<QByteArray> ReadDatabaseImage(const QString& path);

// The bytes of the file at `path` read as a plain file; none when it cannot be read or when it is
// a held file, which a descriptor of ours would drop the locks of (a picture, a text a user names).
std::optional<QByteArray> ReadUnheldFile(const QString& path);

// True when another program has the database `path` open: one of its connections holds a lock
// SQLite takes on the file or on its -shm, which POSIX lets every process see; for a -wal, -shm or
// -journal, when another program has the database beside it open. False for a file this process
// holds (never opened here: closing a descriptor of it would drop our locks).
bool HeldByAnotherProgram(const QString& path);

// What the user is told when a road would write over or remove (`action`: "覆盖", "删除", "移动")
// a database another program has open.
QString HeldElsewhereText(const QString& path, const QString& action);

// What the user is told when a copy would replace a database another program has open.
QString HeldElsewhereText(const QString& path);

// Copies the database at `source` to `target` through SQLite's backup API: the committed state,
// read under SQLite's own locks, written beside `target` and put in place only when complete
// (PutDatabaseInPlace: into a database there, replacing any other file and the -wal, -shm and
// -journal left beside it, with the source's permission bits). A target this program holds, or
// another program has open, is refused. Throws DataError.
void CopyDatabaseFile(const QString& source, const QString& target);

// The one copy of a file a user or a script names. A SQLite database, known by its header read
// through SQLite, goes through CopyDatabaseFile, held or not: rows still in its -wal come along and
// a -wal left beside the target by another database is not taken for the copy's. Any other file is
// copied as bytes. Refuses (DataError) a held companion as source, a held target, and a target
// another program has open; false when a plain copy cannot be made.
bool CopyFileThroughSqlite(const QString& source, const QString& target);

// True when `bytes` begin as a SQLite database does.
bool IsDatabaseImage(const QByteArray& bytes);

// Writes `bytes` to the file `target` whole or not at all (beside it, then renamed into place). A
// database image takes the place of the target's -wal, -shm and -journal too, as a copy does.
// Refuses (DataError) a held target, and one another program has open; false when it cannot be
// written.
bool WriteWholeFile(const QByteArray& bytes, const QString& target);

}  // namespace data
