#pragma once
// The designer's rights: a command's right is the column "票据设计_" + its name in 系统登录表
// (二维码 read as 条形码); the warning names the command as the designer shows it.

#include <QString>

namespace data {
class Connection;
}

namespace designer {

// True, after the warning 用户"{user}"没有"{name}"权限！, when the user lacks the right; a missing
// column or user row counts as lacking it.
bool DesignerRightDenied(data::Connection& account, const QString& user, const QString& name);

// An element tool asks for its own right and then for 新增, both always (a user lacking both
// sees two warnings); true when the tool may be armed.
bool ToolAllowed(data::Connection& account, const QString& user, const QString& tool);

}  // namespace designer
