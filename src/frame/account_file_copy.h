#pragma once
// Whole-file work on account sets: a consistent copy of an open account set, the check that
// a file is a sound account set, and the replacement of an account-set file that keeps the
// original until the new one has been verified.

#include <QString>

#include "frame/account_set_check.h"
#include "platform/data/work_folder.h"

namespace frame {

// The folder of this program's own beside a file, for the work files of a whole-file command.
using data::WorkFolder;

// Writes a consistent copy of the account set at `source` (its committed state, whatever
// other connections do meanwhile) to `target`, which must not exist. Throws data::DataError.
void CopyAccountSet(const QString& source, const QString& target);

// Puts the account set `replacement` in the place of `target`, and returns why not (empty on
// success). A database at `target` is rewritten through SQLite in one transaction, refused while
// another connection has it open. Any other file is moved aside, the replacement copied in and
// checked, and only then is the original deleted; when anything fails the original is put back.
QString ReplaceAccountFile(const QString& replacement, const QString& target);

}  // namespace frame
