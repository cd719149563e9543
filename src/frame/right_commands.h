#pragma once
// The commands each right of the rights window guards, in one table for the whole program. Every
// road to a guarded command (menu, tool bar, task panel, context menu, key, double-click, a script
// calling the window) asks this table before it acts, so what the administrator unticks is gone
// on all of them, and the refusal names the right. Every right the window shows guards at least
// one command here.

#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Connection;
}  // namespace data

namespace frame {

// The windows whose commands are guarded, by the word the table knows them by. The stored-bill
// window is known by its mode.
inline const QString kMainWindowCommands = QStringLiteral("主界面");      // MainFrm: panels, navigation, double-clicks
inline const QString kDesignerCommands = QStringLiteral("票据设计");      // Frm票据打印_票据设计
inline const QString kBillEntryCommands = QStringLiteral("票据打印");     // Frm票据打印_票据打印
inline const QString kLedgerCommands = QStringLiteral("票据管理");        // Frm票据打印_票据查询 in the ledger mode
inline const QString kDataTableCommands = QStringLiteral("资料表");       // Frm票据打印_资料表
inline const QString kOnlineTemplateCommands = QStringLiteral("在线模板");  // Frm票据打印_在线模板

// One command of one window, and the name the refusal gives the right there: the designer and the
// data-table window name their own rights as the rights tree shows them under the group (删除,
// 新增行), the other windows by the column.
struct GuardedCommand {
  QString window;
  QString command;
  QString shown;
};

// A right's column of 系统登录表 and the commands it guards.
struct RightCommands {
  QString right;
  std::vector<GuardedCommand> commands;
};

// Every right with the commands it guards, one entry a right.
const std::vector<RightCommands>& RightCommandTable();

// The rights (columns) that guard `command` of `window`, in the order they are tested; empty when
// the command tests none. A designer's drawing tool needs both its kind's right and 新增.
QStringList RightsOfCommand(const QString& window, const QString& command);

// The check every road makes before `command` of `window` acts: true when `user` lacks one of its
// rights, after CheckLimit's warning for each one missing (the designer's tool may warn twice);
// false, silently, when every right is held or the command tests none.
bool CommandRefused(data::Connection& account, const QString& user, const QString& window, const QString& command);
// The same for the logged-in user (the frame's user pane).
bool CommandRefused(data::Connection& account, const QString& window, const QString& command);
// Whether the logged-in user holds every right of `command`, without a word: for what runs on its
// own after another command (the data-table rows stored after a print).
bool CommandHeld(data::Connection& account, const QString& window, const QString& command);

}  // namespace frame
