#include "platform/ui/chinese_application.h"

#include "platform/ui/qt_translations.h"

namespace ui {

std::unique_ptr<QApplication> StartChineseApplication(int& argc, char** argv, const QString& name) {
  // Qt reads the system locale from the environment when the application starts.
  PreferChineseSystemLocale();
  auto app = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(name);
  InstallQtTranslations();
  return app;
}

}  // namespace ui
