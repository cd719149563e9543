#pragma once
// Copying a Jet file through libmdb into an SQLite database (run in the reader process only).

#include <QString>
#include <mdbtools.h>
#include <sqlite3.h>

namespace data {

enum class JetCopyResult { Copied = 0, NotJet = 2, Damaged = 3 };

// Copies every user table of the Jet file at `path`, with its declared column types and rows,
// into the main schema of `db`.
JetCopyResult CopyJetFile(const QString& path, sqlite3* db);

}  // namespace data
