// The items of the cashier and system pages of MainFrm.

#include <QDir>
#include <QLabel>
#include <QProcess>

#include "frame/mdi_frame.h"
#include "frame/system_commands.h"
#include "library/main_frm.h"
#include "library/window_openers.h"
#include "platform/system/program_folder.h"
#include "platform/ui/message_box.h"

namespace library {

void MainFrm::RunNavigationItem(int index) {
  const QString caption = SubLabel[size_t(index)]->text();
  // The account-set and user commands test their own rights (账套备份 inside its backup).
  if (!frame::SystemCommandCaptions().contains(caption) && Refused(caption)) return;
  WindowOpeners& open = Openers();
  if (caption == QStringLiteral("现金日记账") || caption == QStringLiteral("银行日记账") || caption == QStringLiteral("银行对账单")) {
    if (open.cashierFilter && open.cashierFilter(caption)) {
      frame_.LoadCaption = caption;
      if (open.cashierBook) open.cashierBook(caption);
    }
  } else if (caption == QStringLiteral("现金盘点")) {
    if (open.cashCount) open.cashCount();
  } else if (caption == QStringLiteral("银行对账")) {
    if (open.reconciliationFilter && open.reconciliationFilter() && open.reconciliation) open.reconciliation();
  } else if (caption == QStringLiteral("出纳结账")) {
    if (open.periodClosing) open.periodClosing();
  } else if (caption == QStringLiteral("打印方案")) {
    if (open.printSchemes) open.printSchemes();
  } else if (frame::SystemCommandCaptions().contains(caption)) {
    // The account set and its users: each command tests its own right.
    frame::RunSystemCommand(frame_, command_, caption, [this] {
      Reconnect();
      LoadFolders();
      LoadTemplates(CurrentFolder(), QString(), QString());
    });
  } else if (caption == QStringLiteral("VantrelUpdate")) {
    // The updater beside the program, not waited for: it ends this program itself when it updates.
    const QString folder = system_layer::ProgramFolder();
    if (!QProcess::startDetached(QDir(folder).filePath(QStringLiteral("VantrelUpdate")), {}, folder))
      ui::MsgBox(QStringLiteral("找不到升级程序\"VantrelUpdate\"！"), ui::vbExclamation);
  }
}

}  // namespace library
