#pragma once
// One running copy of the program per user: a lock file in the user's own runtime folder, named
// by the user id (a name from $USER is empty under many launchers, and the shared temporary
// folder would let one user's copy refuse every other user's).

#include <QString>

namespace system_layer {

// The lock file of `program` for the user running this process.
QString SingleInstanceLockPath(const QString& program);

// Takes the lock for the life of the process; false when another copy of this user holds it.
// A copy that crashed leaves a stale lock, which the next copy takes over.
bool ClaimSingleInstance(const QString& program);

}  // namespace system_layer
