#pragma once
// Whole-file work on account sets: a consistent copy of an open account set, the check that
// a file is a sound account set, and the replacement of an account-set file that keeps the
// original until the new one has been verified.

#include <QString>
#include <QTemporaryDir>

#include "frame/account_set_check.h"

namespace frame {

// A folder of this program's own beside `path` for the work files of a whole-file command: made
// afresh under a name that was free, on the same file system as `path`, and removed with all it
// holds. A command working in it never removes a file it did not make.
class WorkFolder {
 public:
  explicit WorkFolder(const QString& path);
  // Why the folder could not be made; empty when it was.
  QString Problem() const;
  // A file of that name in the folder (none is there until the command makes it).
  QString File(const QString& name) const;
  // Leaves the folder and what it holds on disk: a file the user still needs is in it.
  void Keep() { dir_.setAutoRemove(false); }

 private:
  QString besideFolder_;
  QTemporaryDir dir_;
};

// Writes a consistent copy of the account set at `source` (its committed state, whatever
// other connections do meanwhile) to `target`, which must not exist. Throws data::DataError.
void CopyAccountSet(const QString& source, const QString& target);

// Puts the account set `replacement` in the place of `target`, and returns why not (empty on
// success). A database at `target` is rewritten through SQLite in one transaction, refused while
// another connection has it open. Any other file is moved aside, the replacement copied in and
// checked, and only then is the original deleted; when anything fails the original is put back.
QString ReplaceAccountFile(const QString& replacement, const QString& target);

}  // namespace frame
