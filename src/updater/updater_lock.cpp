#include "updater/updater_lock.h"

#include <QDir>

#include "updater/download_file.h"

namespace updater {

std::unique_ptr<QLockFile> LockProgramFolder(const QString& folder, QString* failure) {
  auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QString::fromUtf16(kLockName)));
  // Only a lock whose holder has ended counts as stale, however long an update takes.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    if (failure)
      *failure = lock->error() == QLockFile::LockFailedError
                     ? QString::fromUtf16(kAlreadyRunning)
                     : QStringLiteral("无法在程序文件夹中写入文件，不能升级。");
    return nullptr;
  }
  RemoveLeftoverDownloads(folder);
  return lock;
}

}  // namespace updater
