#pragma once
// Database files that come from elsewhere (a template file sent by mail, the payload of a backup
// before it replaces anything, an account set before anyone logs into it) are opened in one
// guarded way, as SQLite's advice for untrusted databases has it:
// - read-only and immutable: no journal switch, no lock, no -wal or -shm file beside it, the
//   file's bytes stay as they were;
// - defensive mode, no functions run from the schema, views and triggers of the file refused;
// - tight limits on lengths, columns and statement size;
// - a statement that runs longer than a few seconds is ended, and the engine's heap is capped
//   while such a file is open.
// The file's own content then fails with a database error instead of hanging or eating memory.

#include <QString>
#include <sqlite3.h>

namespace data {

// What a statement on an untrusted file may take.
inline constexpr int kUntrustedStatementSeconds = 5;
// The longest text or picture one value of such a file may hold.
inline constexpr int kUntrustedValueBytes = 64 * 1024 * 1024;
// How far the engine's heap may grow above what it held when the first such file was opened.
inline constexpr sqlite3_int64 kUntrustedHeapBytes = 128 * 1024 * 1024;

// How such a file is read: as its bytes lie (immutable: no lock, no -wal taken in; a file from
// elsewhere that nothing has opened), or as any connection that opens it will read it, under
// SQLite's locks with a -wal beside it taken in (an account set about to be opened or just put in
// place, which must be checked as it will be used: its main file alone may be half written back).
enum class UntrustedRead { AsItLies, AsOpened };

// Opens the SQLite file at `path` with the guards below: read-only and immutable when read
// AsItLies; AsOpened, as a login opens it, statements still kept from writing. Throws DataError
// when it cannot be opened.
sqlite3* OpenUntrustedSqlite(const QString& path, int statementSeconds = kUntrustedStatementSeconds,
                             UntrustedRead read = UntrustedRead::AsItLies);

// Puts the guards on an open handle (also on the in-memory copy of a Jet file once it is loaded).
// `statementSeconds` is the time one statement may run. The guards go when the handle is closed.
void GuardUntrusted(sqlite3* db, int statementSeconds = kUntrustedStatementSeconds);

// True when `name` in schema `schema` is a real table (not a view, not missing).
bool IsPlainTable(sqlite3* db, const QString& schema, const QString& name);

// The description an untrusted statement fails with when its time is up.
QString StatementTimeUpText();

// The description for a failure the guards caused (time up, a value too big, the heap cap, a
// view or trigger refused); empty for any other failure.
QString GuardedFailureText(int rc, const QString& message);

}  // namespace data
