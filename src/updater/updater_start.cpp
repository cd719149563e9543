/*
 * Passes the updater's own name to the shared Chinese start and returns its application object.
 */
#include "updater/updater_start.h"

#include "platform/ui/chinese_application.h"

namespace updater {

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
  return ui::StartChineseApplication(argc, argv, QStringLiteral("VantrelUpdate"));
}

}  // namespace updater
