#pragma once
// Account-set and template files: creating them and the database password.

#include <QByteArray>
#include <QString>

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

// Takes the database file `path`, which no other connection has open, out of WAL mode: the -wal
// goes into the file, and the file keeps a rollback journal deleted after each write. The file then
// holds every committed row by itself, and a program that opens it elsewhere writes into it, not
// into a log beside it (a template file that travels). Throws DataError when it cannot.
void LeaveWalMode(const QString& path);

// Whether a writer's log lies beside the database file `path` (a -wal or -journal that is not
// empty): the file alone may lack the last rows committed to it, or hold a write cut short.
bool HasLogBeside(const QString& path);

enum class DatabaseFileKind { Missing, Sqlite, Jet, Unknown };
// What the file at `path` holds, by its first bytes read through SQLite. A -wal, -shm or -journal
// file of a database this process has open is Unknown, and never opened.
DatabaseFileKind DetectDatabaseFile(const QString& path);
// What a file whose first bytes are `head` holds (Sqlite, Jet or Unknown).
DatabaseFileKind DatabaseKindOfHead(const QByteArray& head);

// Removes the -wal, -shm and -journal files beside the database file `path`, for a file no
// connection has open: SQLite would take what a crashed writer left there for a new file's own.
void RemoveJournalFiles(const QString& path);

// Puts the finished database `work` at `target`. A database SQLite can open there is written
// into through SQLite under its exclusive lock (keeping its permission bits), so that a connection
// another program opened to it and has not read yet reads the new rows; `work` is then removed.
// Any other file there is replaced by renaming `work` over it, the target's own -wal, -shm and
// -journal going first, or the new file would open as what they hold of the old one. False when it
// cannot be put there, or when `target` is a database this program or another program holds open.
bool PutDatabaseInPlace(const QString& work, const QString& target);

}  // namespace data
