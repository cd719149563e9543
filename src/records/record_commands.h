#pragma once
// The stored-bill window's command bars and commands, widget-free: the four menus and the
// tool bar "系统" as BuildCommandBars lays them out and trims them for a mode, the right each
// caption tests, and the name mapping of the window's CheckLimit.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace records {

struct BarItem {
  QString caption;
  int id = 501;
  bool group = false;
  bool visible = true;
  bool enabled = true;
};

struct BarMenu {
  QString caption;
  bool visible = true;
  std::vector<BarItem> items;
};

struct CommandBarsPlan {
  std::vector<BarMenu> menus;    // 文件(&F), 编辑(&E), 操作(&O), 管理(&M)
  std::vector<BarItem> toolbar;  // "系统", 21 buttons
};

// The bars of a window loaded with `loadCaption` (its first four characters are the mode).
CommandBarsPlan BarsFor(const QString& loadCaption);

// The 31 captions that reach a command.
const std::vector<QString>& CommandCaptions();

// The right a caption tests in `mode`, nullopt when it tests none. "号码登记" tests "票据登记"
// through the main window's rule (no name mapping); each status mark and its reversal the ledger
// right the rights window shows for it (出票: 领用票据, 报销: 报销票据 …).
std::optional<QString> CommandRight(const QString& caption, const QString& mode);

// The window's CheckLimit names: the right as the warning shows it (票据管理 read as 票据查询,
// 多票联查_导出 as 多票联查) and the column tested (单票汇总_ as 票据查询_汇总).
struct RightName {
  QString shown;
  QString column;
};
RightName MapRight(const QString& right);

// The right a double-click on a row tests before it edits the row (opens the bill, or edits a batch
// row in place); nullopt in the modes where a double-click edits nothing.
std::optional<QString> EditRight(const QString& mode);

// Every right column the window tests: in each mode, the rights of the commands its bars show (as
// CheckLimit maps them) and the row edit right. Each must be a column of 系统登录表.
QStringList CheckedRightColumns();

}  // namespace records
