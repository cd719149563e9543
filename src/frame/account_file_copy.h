#pragma once
// Whole-file work on account sets: a consistent copy of an open account set, the check that
// a file is a sound account set, and the replacement of an account-set file that keeps the
// original until the new one has been verified.

#include <QString>

#include "frame/account_set_check.h"

namespace frame {

// Writes a consistent copy of the account set at `source` (its committed state, whatever
// other connections do meanwhile) to `target`, which must not exist. Throws data::DataError.
void CopyAccountSet(const QString& source, const QString& target);

// Puts `replacement` in the place of `target`: the target (with any journal files beside it)
// is moved aside, the replacement moved in and checked; only then is the original deleted.
// When anything fails the original is put back and the reason returned; empty on success.
QString ReplaceAccountFile(const QString& replacement, const QString& target);

}  // namespace frame
