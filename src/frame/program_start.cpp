#include "frame/program_start.h"

#include <QApplication>
#include <QFileInfo>

#include "frame/account_maintenance.h"
#include "frame/account_path.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "platform/system/program_folder.h"
#include "platform/system/single_instance.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_title.h"

namespace frame {

bool ClaimSingleInstance() {
  if (system_layer::ClaimSingleInstance(QStringLiteral("VantrelDesk"))) return true;
  ui::MsgBox(ui::ProgramTitle() + QStringLiteral("已经运行了！"), ui::vbOKOnly | ui::vbInformation);
  return false;
}

int RunProgram(QApplication& app) {
  if (!ClaimSingleInstance()) return 0;
  // What a whole-file command stopped half-way left beside the sets: in the program folder, and
  // beside the last set used when it lies elsewhere.
  const QString programFolder = QFileInfo(system_layer::ProgramFolder() + QStringLiteral("/.")).absolutePath();
  ClearLeftWork(programFolder);
  if (const QString last = ReadLoginIni(); !last.isEmpty()) {
    const QString lastFolder = QFileInfo(ResolveAccountPath(last)).absolutePath();
    if (lastFolder != programFolder) ClearLeftWork(lastFolder);
  }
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
