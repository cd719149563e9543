// The items of the cashier and system pages of MainFrm.

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTabBar>

#include "frame/account_maintenance.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "frame/new_account_window.h"
#include "frame/rights.h"
#include "frame/settings_window.h"
#include "frame/user_list_window.h"
#include "library/main_frm.h"
#include "library/window_openers.h"
#include "platform/ui/message_box.h"

namespace library {

namespace {

const QStringList kRightTested = {QStringLiteral("现金日记账"), QStringLiteral("银行日记账"), QStringLiteral("银行对账单"),
                                  QStringLiteral("现金盘点"),   QStringLiteral("银行对账"),   QStringLiteral("出纳结账"),
                                  QStringLiteral("打印方案"),   QStringLiteral("新建账套"),   QStringLiteral("账套恢复"),
                                  QStringLiteral("账套整理"),   QStringLiteral("账套设置"),   QStringLiteral("VantrelUpdate")};

}  // namespace

void MainFrm::RunNavigationItem(int index) {
  const QString caption = SubLabel[size_t(index)]->text();
  if (kRightTested.contains(caption) && Refused(caption)) return;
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
  } else if (caption == QStringLiteral("用户管理")) {
    if (frame_.UserName() == QStringLiteral("系统管理员")) {
      frame::Frm系统管理_用户管理 users(&frame_);
      users.exec();
    } else {
      ui::MsgBox(QStringLiteral("【用户管理】权限只限于\"系统管理员\"拥有！"), ui::vbExclamation);
    }
  } else if (caption == QStringLiteral("修改密码")) {
    if (open.changePassword) open.changePassword(frame_.UserName());
  } else if (caption == QStringLiteral("新建账套")) {
    frame::Frm系统管理_新建账套 window;
    window.exec();
    if (!window.ResultDlg) return;
    {
      frame::FrmLogin login(&frame_);
      login.SetAccountEnabled(true);
      login.exec();
    }
    frame_.AddAccount();
    Reconnect();
    LoadFolders();
    LoadTemplates(CurrentFolder(), QString(), QString());
  } else if (caption == QStringLiteral("账套恢复")) {
    frame::RestoreAccount(frame_, command_, [this] {
      LoadFolders();
      LoadTemplates(CurrentFolder(), QString(), QString());
    });
  } else if (caption == QStringLiteral("账套备份")) {
    frame::BackUpAcc(frame_, command_);
  } else if (caption == QStringLiteral("账套整理")) {
    frame::CompactAccount(frame_, command_);
  } else if (caption == QStringLiteral("账套设置")) {
    frame::Frm系统管理_账套设置 settings;
    settings.exec();
  } else if (caption == QStringLiteral("VantrelUpdate")) {
    const QString program = QDir::current().filePath(QStringLiteral("VantrelUpdate.exe"));
    if (!QProcess::startDetached(program, {}))
      ui::MsgBox(QStringLiteral("找不到升级程序\"VantrelUpdate.exe\"！"), ui::vbExclamation);
  }
}

}  // namespace library
