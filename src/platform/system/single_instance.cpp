#include "platform/system/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

#include <unistd.h>

namespace system_layer {

QString SingleInstanceLockPath(const QString& program) {
  // $XDG_RUNTIME_DIR, or a private folder of Qt's making when the session has none.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("%1-%2.lock").arg(program).arg(::getuid()));
}

bool ClaimSingleInstance(const QString& program) {
  static std::unique_ptr<QLockFile> lock;
  if (lock && lock->isLocked()) return true;
  lock = std::make_unique<QLockFile>(SingleInstanceLockPath(program));
  return lock->tryLock(0);
}

}  // namespace system_layer
