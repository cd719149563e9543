/*
 * Loads the updater's icon file and puts it on a window if loading succeeded.
 */
#include "updater/window_icon.h"

#include <QWidget>

#include "platform/ui/program_resources.h"

namespace updater {

void SetFormIcon(QWidget* window) {
  const QIcon icon = ui::LoadProgramIcon(QStringLiteral("Update_32.ico"));
  if (!icon.isNull()) window->setWindowIcon(icon);
}

}  // namespace updater
