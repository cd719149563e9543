// VantrelUpdate: keeps VantrelDesk in its program folder current from the maker's web server.
#include "updater/update_window.h"
#include "updater/updater_start.h"

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = updater::StartApplication(argc, argv);
  updater::FrmUpdate window;
  window.show();
  return QApplication::exec();
}
