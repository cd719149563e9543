#pragma once
// An account set held by one connection alone, for work that rewrites the whole file (compaction,
// a restore or a new set over it). Another program may have the set open, and a file moved or
// replaced under it loses all it writes afterwards; so such work goes through SQLite, under an
// exclusive lock that is refused while any other connection, of this program or another, has
// the set open.

#include <QString>
#include <memory>

struct sqlite3;

namespace frame {

class AccountSetHold {
 public:
  // Holds the database at `path`; null when another connection has it open. Throws
  // data::DataError when it is no database or cannot be opened.
  static std::unique_ptr<AccountSetHold> Take(const QString& path);
  ~AccountSetHold();
  AccountSetHold(const AccountSetHold&) = delete;
  AccountSetHold& operator=(const AccountSetHold&) = delete;

  // Writes a compacted copy of the held database to `target`, which must not exist.
  void CopyTo(const QString& target);
  // Makes the held database page for page the database at `source`, in one transaction, and
  // leaves the file no longer than its pages. Throws data::DataError; the held database is then
  // as it was.
  void CopyFrom(const QString& source);

 private:
  explicit AccountSetHold(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

// What the user is told when the account set at `path` cannot be held: open in another program,
// or still in a window of this one.
QString AccountSetInUseText(const QString& path);

}  // namespace frame
