#include "updater/updater_lock.h"

#include <QDir>
#include <QSysInfo>

#include "updater/download_file.h"

namespace updater {

std::unique_ptr<QLockFile> LockProgramFolder(const QString& folder, QString* failure, QString* notice) {
  auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QString::fromUtf16(kLockName)));
  // No lock goes stale by its age, however long an update takes; only by its holder.
  lock->setStaleLockTime(0);
  bool locked = lock->tryLock(0);
  if (!locked && lock->error() == QLockFile::LockFailedError) {
    // QLockFile itself takes over only a lock of this computer whose process has ended. A file
    // it cannot read, or one naming another computer, is removed here unless its holder still
    // keeps the system lock on it (removeStaleLockFile fails then), which a live updater does,
    // on this computer and, on a shared folder that supports locks, on another one.
    qint64 pid = 0;
    QString host, application;
    const bool readable = lock->getLockInfo(&pid, &host, &application);
    const bool otherHost = readable && !host.isEmpty() && host != QSysInfo::machineHostName();
    if ((!readable || otherHost) && lock->removeStaleLockFile()) {
      locked = lock->tryLock(0);
      if (locked && otherHost && notice)
        *notice = QStringLiteral("程序文件夹中的VantrelUpdate.lock是另一台计算机（%1）上的VantrelUpdate留下的，"
                                 "无法确认它仍在运行，本次升级已接管。请勿在两台计算机上同时升级。")
                      .arg(host.left(64));
    }
  }
  if (!locked) {
    if (failure)
      *failure = lock->error() == QLockFile::LockFailedError ? QString::fromUtf16(kAlreadyRunning)
                                                             : QStringLiteral("无法在程序文件夹中写入文件，不能升级。");
    return nullptr;
  }
  RemoveLeftoverDownloads(folder);
  return lock;
}

}  // namespace updater
