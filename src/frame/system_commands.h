#pragma once
// The commands of the main window that look after the account set and its users, by caption:
// 账套备份, 账套恢复, 账套整理, 账套设置, 新建账套, 用户管理, 修改密码. Each tests its right
// first (用户管理 is for 系统管理员 only, 修改密码 needs no right, 账套备份 tests its own).

#include <QString>
#include <QStringList>
#include <functional>

namespace data {
class Command;
}

namespace frame {

class MDIFrm;

// The captions RunSystemCommand knows, in menu order.
QStringList SystemCommandCaptions();

// Runs the command; `reload` runs after another account set has been opened (the main window
// reloads its folders). False when the caption is not one of these commands.
bool RunSystemCommand(MDIFrm& frame, data::Command& command, const QString& caption,
                      const std::function<void()>& reload);

}  // namespace frame
