// VantrelUpdate: keeps VantrelDesk in its program folder current from the maker's web server.
#include "platform/system/program_folder.h"
#include "platform/ui/message_box.h"
#include "updater/update_window.h"
#include "updater/updater_lock.h"
#include "updater/updater_start.h"

// The declaration order matters: locals are destroyed in reverse, so the folder stays locked until
// the window is gone, and the application outlives both.
int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = updater::StartApplication(argc, argv);
  QString failure, notice;
  const std::unique_ptr<updater::UpdaterLock> lock = updater::LockProgramFolder(system_layer::ProgramFolder(), &failure, &notice);
  if (!lock) {
    ui::MsgBox(failure, ui::vbInformation);
    return 0;
  }
  // A notice can accompany a lock that was obtained, so the update goes on after it.
  if (!notice.isEmpty()) ui::MsgBox(notice, ui::vbInformation);
  updater::FrmUpdate window;
  window.show();
  return QApplication::exec();
}
