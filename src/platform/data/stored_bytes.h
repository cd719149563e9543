#pragma once
// One binary value of a database this program has open, read on a worker thread: through a
// read-only connection of the worker's own, so that a picture of megabytes is never read on the
// interface thread. SQLite keeps its file open while other connections of the process hold locks
// on it, so the worker's connection closing drops none of theirs.

#include <QByteArray>
#include <QString>
#include <optional>

namespace data {

// The first column of the first row `sql` gives with ?1 bound to `key`, as bytes (a text as its
// UTF-8); nullopt when the file, the row or the value cannot be read, or the value is Null.
// `path` is the database file as its connection opened it (Connection::path()); the statement
// may compare texts as the program's connections do.
std::optional<QByteArray> ReadStoredBytes(const QString& path, const QString& sql, const QString& key);

}  // namespace data
