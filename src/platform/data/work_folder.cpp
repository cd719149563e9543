#include "platform/data/work_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

const QLatin1String kPattern(".vd-work-");
const QLatin1String kLockName("lock");
// Names the file the folder works for, so that an original kept in it can be named with its set.
const QLatin1String kOwnerName("owner");

// A folder made a moment ago is empty and has no lock yet; one older than this, or holding
// anything, without a lock was left.
constexpr qint64 kLocklessSeconds = 60;

bool IsKeptOriginal(const QString& name) {
  const QString kept = QString::fromLatin1(kKeptOriginalName);
  return name == kept || name == kept + QStringLiteral("-wal") || name == kept + QStringLiteral("-shm") ||
         name == kept + QStringLiteral("-journal");
}

}  // namespace

WorkFolder::WorkFolder(const QString& path)
    : besideFolder_(QFileInfo(path).absolutePath()), dir_(QDir(besideFolder_).filePath(kPattern + QStringLiteral("XXXXXX"))) {
  if (!dir_.isValid()) return;
  lock_ = std::make_unique<QLockFile>(dir_.filePath(kLockName));
  lock_->setStaleLockTime(0);
  lock_->tryLock(0);
  QFile owner(dir_.filePath(kOwnerName));
  if (owner.open(QIODevice::WriteOnly)) owner.write(QFileInfo(path).absoluteFilePath().toUtf8());
}

QString WorkFolder::Problem() const {
  return dir_.isValid() ? QString() : QStringLiteral("不能在文件夹“%1”中创建临时文件。").arg(besideFolder_);
}

QString WorkFolder::File(const QString& name) const { return dir_.filePath(name); }

QStringList ClearLeftWorkFolders(const QString& folder) {
  QStringList kept;
  const QFileInfoList left =
      QDir(folder).entryInfoList({kPattern + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& info : left) {
    if (info.isSymLink()) continue;
    QDir work(info.absoluteFilePath());
    // A command still running holds the folder's lock; one killed left a lock of a process gone.
    QLockFile lock(work.filePath(kLockName));
    lock.setStaleLockTime(0);
    if (QFileInfo::exists(work.filePath(kLockName))) {
      if (!lock.tryLock(0)) continue;
    } else if (work.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) &&
               info.lastModified().secsTo(QDateTime::currentDateTime()) < kLocklessSeconds) {
      continue;
    }
    bool keeps = false;
    for (const QFileInfo& entry : work.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      // The lock is released below; the note of the set stays with a kept original.
      if (entry.fileName() == kLockName || entry.fileName() == kOwnerName) continue;
      if (IsKeptOriginal(entry.fileName())) {
        keeps = true;
        if (entry.fileName() == QLatin1String(kKeptOriginalName)) kept << entry.absoluteFilePath();
        continue;
      }
      if (entry.isDir() && !entry.isSymLink())
        QDir(entry.absoluteFilePath()).removeRecursively();
      else
        QFile::remove(entry.absoluteFilePath());
    }
    lock.unlock();
    if (!keeps) work.removeRecursively();
  }
  return kept;
}

QString KeptOriginalOwner(const QString& keptPath) {
  QFile owner(QFileInfo(keptPath).dir().filePath(kOwnerName));
  if (!owner.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(owner.read(4096)).trimmed();
}

}  // namespace data
