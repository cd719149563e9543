#include "frame/backup_folder.h"

#include <QDir>

#include "platform/system/program_folder.h"

namespace frame {

QString ResolveBackupFolder(const QString& stored) {
  const QDir program(system_layer::ProgramFolder());
  if (stored.trimmed().isEmpty()) return QDir::toNativeSeparators(program.absolutePath());
  return QDir::toNativeSeparators(QDir::cleanPath(program.absoluteFilePath(stored)));
}

}  // namespace frame
