#include "updater/window_icon.h"

#include <QDir>
#include <QIcon>
#include <QWidget>

#include "platform/system/program_folder.h"

namespace updater {

void SetFormIcon(QWidget* window) {
  const QIcon icon(QDir(system_layer::ProgramFolder()).filePath(QStringLiteral("Bin/Update_32.ico")));
  if (!icon.availableSizes().isEmpty()) window->setWindowIcon(icon);
}

}  // namespace updater
