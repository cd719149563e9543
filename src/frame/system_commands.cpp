#include "frame/system_commands.h"

#include "frame/account_maintenance.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "frame/new_account_window.h"
#include "frame/right_commands.h"
#include "frame/settings_window.h"
#include "frame/user_edit_dialog.h"
#include "frame/user_list_window.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/ui/message_box.h"

namespace frame {

QStringList SystemCommandCaptions() {
  return {QStringLiteral("新建账套"), QStringLiteral("账套备份"), QStringLiteral("账套恢复"), QStringLiteral("账套整理"),
          QStringLiteral("账套设置"), QStringLiteral("用户管理"), QStringLiteral("修改密码")};
}

bool RunSystemCommand(MDIFrm& frame, data::Command& command, const QString& caption, const std::function<void()>& reload) {
  if (caption == QStringLiteral("账套备份")) {
    BackUpAcc(frame, command);
  } else if (caption == QStringLiteral("账套恢复")) {
    if (!CommandRefused(*command.ActiveConnection(), kMainWindowCommands, caption)) RestoreAccount(frame, command, reload);
  } else if (caption == QStringLiteral("账套整理")) {
    if (!CommandRefused(*command.ActiveConnection(), kMainWindowCommands, caption)) CompactAccount(frame, command);
  } else if (caption == QStringLiteral("账套设置")) {
    if (CommandRefused(*command.ActiveConnection(), kMainWindowCommands, caption)) return true;
    Frm系统管理_账套设置 settings(&frame);
    settings.exec();
  } else if (caption == QStringLiteral("新建账套")) {
    if (CommandRefused(*command.ActiveConnection(), kMainWindowCommands, caption)) return true;
    Frm系统管理_新建账套 window(&frame);
    window.exec();
    if (!window.ResultDlg) return true;
    {
      FrmLogin login(&frame, window.NewAccountPath);
      login.SetAccountEnabled(true);
      login.exec();
    }
    try {
      frame.AddAccount();
      command.SetActiveConnection(frame.ConStr);
      command.ActiveConnection()->CursorLocation = data::adUseClient;
    } catch (const data::DataError&) {
      return true;
    }
    if (reload) reload();
  } else if (caption == QStringLiteral("用户管理")) {
    if (frame.UserName() != kAdministrator) {
      ui::MsgBox(QStringLiteral("【用户管理】权限只限于\"系统管理员\"拥有！"), ui::vbOKOnly | ui::vbExclamation);
      return true;
    }
    Frm系统管理_用户管理 users(&frame);
    users.exec();
  } else if (caption == QStringLiteral("修改密码")) {
    Frm系统管理_用户管理_子项 dialog(&frame);
    dialog.PreparePasswordChange(frame.UserName());
    dialog.exec();
  } else {
    return false;
  }
  return true;
}

}  // namespace frame
