#pragma once
// A database held by one connection alone, for work that rewrites the whole file in place (a set
// compacted, restored or copied over). Another program may have the file open, even without
// having read it yet; a file moved or replaced under it would lose all it writes afterwards. So
// such work goes into the file through SQLite, under an exclusive lock that is refused while any
// other connection, of this program or another, holds the file.

#include <QString>

struct sqlite3;

namespace data {

// Opens the database at `path` and takes its exclusive lock, kept until the connection closes;
// null when another connection holds the file. Throws DataError when it is no database or cannot
// be opened.
sqlite3* OpenDatabaseAlone(const QString& path);

// Makes the database held by `db` page for page the database at `source`, in one write
// transaction, and leaves its file no longer than its pages: every connection to the file reads
// the source's rows from then on. Throws DataError; the database is then as it was.
void OverwriteDatabase(sqlite3* db, const QString& source);

}  // namespace data
