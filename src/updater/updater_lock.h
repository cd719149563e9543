#pragma once
// One VantrelUpdate per program folder: a lock file in the folder on which the running updater
// holds the system's lock (flock) for as long as it runs. Ownership is the system lock alone:
// the file is never removed, so no updater can remove it from under another that has just made
// it, and a holder that ended or was killed (or a power cut) leaves nothing that blocks the next
// one, whatever the file holds. The file names its holder only to say so to the next updater.

#include <QString>
#include <memory>

namespace updater {

inline constexpr char16_t kLockName[] = u"VantrelUpdate.lock";

// The lock of a program folder, held until the object goes.
class UpdaterLock {
 public:
  explicit UpdaterLock(int fd) : fd_(fd) {}
  ~UpdaterLock();
  UpdaterLock(const UpdaterLock&) = delete;
  UpdaterLock& operator=(const UpdaterLock&) = delete;

 private:
  int fd_;
};

// The lock of `folder`; with it taken, downloads an earlier updater left behind (it was killed)
// are deleted. Nothing when it cannot be taken, and then `failure` says why: another updater
// holds it, the lock's name is taken by a folder that holds files, or the folder takes no file.
// `notice` gets what the user is told when the lock an updater of another computer left was
// taken over. An empty folder of the lock's name is removed and the lock taken.
std::unique_ptr<UpdaterLock> LockProgramFolder(const QString& folder, QString* failure = nullptr,
                                               QString* notice = nullptr);

// What a second updater of the same folder says before it ends.
inline constexpr char16_t kAlreadyRunning[] = u"VantrelUpdate已经在运行，请在已打开的升级窗口中继续。";

}  // namespace updater
