#pragma once
// The stored-bill window's command bars and commands, widget-free: the four menus and the
// tool bar "系统" as BuildCommandBars lays them out and trims them for a mode, the right each
// caption tests (as the one table of rights lists it for the mode), and the name mapping of the
// window's CheckLimit.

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

// The right (its column) a caption tests in `mode`, nullopt when it tests none: the table of rights
// knows the window by its mode. "号码登记" tests "票据登记"; each status mark and its reversal the
// ledger right the rights window shows for it (出票: 领用票据, 报销: 报销票据 …); the transfers
// the rights that store their rows (数据转入查询表: 票据打印, 数据转入套打表: 批量套打_新增).
std::optional<QString> CommandRight(const QString& caption, const QString& mode);

// The window's CheckLimit names: the right as the warning shows it (票据管理 read as 票据查询,
// 多票联查_导出 as 多票联查) and the column tested (单票汇总_ as 票据查询_汇总).
struct RightName {
  QString shown;
  QString column;
};
RightName MapRight(const QString& right);

// The right (its column) that changing a row's values tests: a double-click that opens the bill or
// edits a batch row in place, the first key typed into a cell, 替换; nullopt in the modes where
// nothing is changed in place.
std::optional<QString> EditRight(const QString& mode);

// Every right column the window tests: in each mode, the rights of the commands its bars show and
// the row edit right. Each must be a column of 系统登录表.
QStringList CheckedRightColumns();

}  // namespace records
