/*
 * Writes a download through a raw descriptor, with QIODevice as the interface on top. Create comes
 * first, then the writes, then Finish, which must succeed before the file may take another name;
 * Remove drops the file at any stage. A failed write leaves its errno in error_, so that Finish
 * fails too and FailureText can give the reason.
 */
#include "updater/download_file.h"

#include <QDir>
#include <QFile>

#include "platform/system/system_error_text.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace updater {

DownloadFile::~DownloadFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool DownloadFile::Create(const QString& folder) {
  Remove();
  error_ = 0;
  QByteArray name = QFile::encodeName(QDir(folder).filePath(QString::fromUtf16(kDownloadPrefix) + QStringLiteral(".XXXXXX")));
  // mkostemp puts the characters it chose over the X's in name, so path_ is taken from it only
  // afterwards. When it fails, path_ stays empty and Remove has nothing to delete.
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  path_ = QFile::decodeName(name);
  return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 DownloadFile::writeData(const char* data, qint64 size) {
  qint64 written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd_, data + written, size_t(size - written));
    // A signal that came before any byte was taken is no failure, so the same write is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : ENOSPC;  // a write that takes nothing: the disk has no room
      return -1;
    }
    written += n;
  }
  return written;
}

bool DownloadFile::Finish() {
  if (fd_ < 0) return false;
  bool ok = error_ == 0;
  if (ok && ::fsync(fd_) != 0) {
    error_ = errno;
    ok = false;
  }
  if (::close(fd_) != 0 && ok) {  // some file systems report a full disk only here
    error_ = errno;
    ok = false;
  }
  // Cleared so that neither Remove nor the destructor closes this number again, when it may belong
  // to another file. path_ stays, for the caller still needs the name.
  fd_ = -1;
  close();
  return ok;
}

void DownloadFile::Remove() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (isOpen()) close();
  if (!path_.isEmpty()) QFile::remove(path_);
  path_.clear();
}

QString DownloadFile::FailureText() const { return WriteFailureText(error_); }

QString WriteFailureText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘已满，无法保存下载的程序");
    case EFBIG: return QStringLiteral("下载的程序超过了系统允许的文件大小");
    case 0: return QStringLiteral("无法写入下载的文件");
    default: return QStringLiteral("无法写入下载的文件（%1）").arg(system_layer::SystemErrorText(error));
  }
}

// The pattern fits a download in progress as well, so call this only while none is being written
// in the folder.
void RemoveLeftoverDownloads(const QString& folder) {
  const QDir dir(folder);
  const QStringList names =
      dir.entryList({QString::fromUtf16(kDownloadPrefix) + QLatin1Char('*')}, QDir::Files | QDir::System | QDir::Hidden);
  for (const QString& name : names) QFile::remove(dir.filePath(name));
}

}  // namespace updater
