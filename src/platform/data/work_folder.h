#pragma once
// A folder of this program's own beside a file, for the work files of a command that puts a whole
// database in place (a copy, a restore, a compaction, a new set): made afresh under a name that
// was free (".vd-work-XXXXXX"), on the same file system as the file, held by a lock while the
// command runs, and removed with all it holds. A command working in it never removes a file it
// did not make. A run stopped half-way (the program killed, the machine off) leaves its folder;
// the next start or maintenance command clears it with ClearLeftWorkFolders.

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace data {

// The name under which a work folder keeps a file of the user's: the original of a file being
// replaced, which waits there until its replacement is in place.
inline constexpr const char* kKeptOriginalName = "original.P16";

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
  std::unique_ptr<QLockFile> lock_;  // released (and its file gone) before the folder is removed
};

// Clears the work folders that runs stopped half-way left directly inside `folder`: every work
// file goes, and the folder with them, as a finished run would have removed them. A file of the
// user's (kKeptOriginalName, with its -wal and -shm) is kept where it lies; the paths of those kept
// are returned, for the user to be told. A folder a running command holds is left alone.
QStringList ClearLeftWorkFolders(const QString& folder);

// The file whose work folder kept the original `keptPath` (ClearLeftWorkFolders): the set it is
// the original of. Empty when the folder does not say (one made by an earlier version).
QString KeptOriginalOwner(const QString& keptPath);

}  // namespace data
