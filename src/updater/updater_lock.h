#pragma once
// One VantrelUpdate per program folder: a lock file in the folder, held while the updater runs.
// A running holder keeps a system lock on the file; a lock whose holder cannot be shown alive
// (it ended or was killed, the file is empty or unreadable after a power cut, or it names another
// computer and no one there holds it) is taken over by the next updater.

#include <QLockFile>
#include <QString>
#include <memory>

namespace updater {

inline constexpr char16_t kLockName[] = u"VantrelUpdate.lock";

// The lock of `folder`, held until the object goes; with it taken, downloads an earlier
// updater left behind (it was killed) are deleted. Nothing when it cannot be taken, and then
// `failure` says why: another updater holds it, or the folder takes no file. `notice` gets what
// the user is told when the lock of another computer's updater was taken over.
std::unique_ptr<QLockFile> LockProgramFolder(const QString& folder, QString* failure = nullptr,
                                             QString* notice = nullptr);

// What a second updater of the same folder says before it ends.
inline constexpr char16_t kAlreadyRunning[] = u"VantrelUpdate已经在运行，请在已打开的升级窗口中继续。";

}  // namespace updater
