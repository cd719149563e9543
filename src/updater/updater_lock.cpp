#include "updater/updater_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/system_error_text.h"
#include "updater/download_file.h"

namespace updater {

namespace {

// The holder a lock file names: "pid\napplication\nhost\n" (the form QLockFile wrote, which
// earlier updaters left). Empty when the file names no other computer.
QString OtherComputer(int fd) {
  char bytes[512];
  const ssize_t read = ::pread(fd, bytes, sizeof bytes, 0);
  if (read <= 0) return {};
  const QList<QByteArray> lines = QByteArray(bytes, int(read)).split('\n');
  if (lines.size() < 3) return {};
  const QString host = QString::fromUtf8(lines[2]).trimmed();
  return host.isEmpty() || host == QSysInfo::machineHostName() ? QString() : host;
}

// Writes who holds the lock now, for the message of an updater started meanwhile on another
// computer of a shared folder.
void NameHolder(int fd) {
  const QByteArray holder = QByteArray::number(qint64(::getpid())) + "\nVantrelUpdate\n" +
                            QSysInfo::machineHostName().toUtf8() + '\n';
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) == holder.size())
    ::fsync(fd);
}

}  // namespace

UpdaterLock::~UpdaterLock() {
  // Closing the descriptor releases the system lock; the file stays for the next updater.
  ::close(fd_);
}

std::unique_ptr<UpdaterLock> LockProgramFolder(const QString& folder, QString* failure, QString* notice) {
  const QString path = QDir(folder).filePath(QString::fromUtf16(kLockName));
  const QByteArray name = QFile::encodeName(path);
  int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && errno == EISDIR) {
    // Something made a folder of the lock's name (a copy tool, a user): an empty one is only in
    // the way; one holding files is not ours to delete.
    if (QDir(folder).rmdir(QString::fromUtf16(kLockName)))
      fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    else if (QFileInfo(path).isDir()) {
      if (failure)
        *failure = QStringLiteral("程序文件夹中的“%1”是一个文件夹，不是升级程序的锁文件。请删除这个文件夹后再升级。")
                       .arg(QDir::toNativeSeparators(path));
      return nullptr;
    }
  }
  if (fd < 0 && errno == ELOOP) {
    // A symbolic link of the lock's name (one whose target is gone included) is never followed:
    // named, as a folder is, for the user to remove.
    if (failure)
      *failure = QStringLiteral("程序文件夹中的“%1”是一个符号链接，不是升级程序的锁文件。请删除这个链接后再升级。")
                     .arg(QDir::toNativeSeparators(path));
    return nullptr;
  }
  if (fd < 0) {
    if (failure) *failure = QStringLiteral("无法在程序文件夹中写入文件，不能升级。");
    return nullptr;
  }
  auto lock = std::make_unique<UpdaterLock>(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (failure)
      *failure = errno == EWOULDBLOCK
                     ? QString::fromUtf16(kAlreadyRunning)
                     : QStringLiteral("无法锁定程序文件夹中的VantrelUpdate.lock（%1），不能升级。")
                           .arg(system_layer::SystemErrorText(errno));
    return nullptr;
  }
  const QString otherHost = OtherComputer(fd);
  if (!otherHost.isEmpty() && notice)
    *notice = QStringLiteral("程序文件夹中的VantrelUpdate.lock是另一台计算机（%1）上的VantrelUpdate留下的，"
                             "无法确认它仍在运行，本次升级已接管。请勿在两台计算机上同时升级。")
                  .arg(otherHost.left(64));
  NameHolder(fd);
  RemoveLeftoverDownloads(folder);
  return lock;
}

}  // namespace updater
