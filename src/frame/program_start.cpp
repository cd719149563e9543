#include "frame/program_start.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_title.h"

namespace frame {

bool ClaimSingleInstance() {
  // Held until the process ends; the lock file notes the process, so a crashed copy's lock is stale.
  static QLockFile lock(QDir::temp().filePath(QStringLiteral("VantrelDesk-%1.lock").arg(qEnvironmentVariable("USER"))));
  if (lock.isLocked() || lock.tryLock(0)) return true;
  ui::MsgBox(ui::ProgramTitle() + QStringLiteral("已经运行了！"), ui::vbOKOnly | ui::vbInformation);
  return false;
}

int RunProgram(QApplication& app) {
  if (!ClaimSingleInstance()) return 0;
  auto* login = new FrmLogin();
  login->setAttribute(Qt::WA_DeleteOnClose);
  if (login->HandedOver())
    login->deleteLater();
  else
    login->show();
  const int code = app.exec();
  MDIFrm::Destroy();
  return code;
}

}  // namespace frame
