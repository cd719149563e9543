// VantrelUpdate: keeps VantrelDesk in its program folder current from the maker's web server.
#include <QApplication>

#include "platform/ui/qt_translations.h"
#include "updater/update_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VantrelUpdate"));
  ui::InstallQtTranslations();
  updater::FrmUpdate window;
  window.show();
  return app.exec();
}
