#pragma once
// The commands each right of the rights window guards, in one table for the whole program, and the
// short list of the commands that need no right. Every road to a guarded command (menu, tool bar,
// task panel, context menu, key, double-click, a dialog's button that writes, a question that
// opens another window, a script calling the window) asks this table before it acts, so what the
// administrator unticks is gone on all of them, and the refusal names the right. Every right the
// window shows guards at least one command here; every command a window offers is in the table or
// on the free list (a test walks every window's commands), so a command added later is never
// forgotten.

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
inline const QString kPrintSchemeCommands = QStringLiteral("打印方案");       // Frm系统管理_打印方案
inline const QString kPrintSchemeWizardCommands = QStringLiteral("打印方案_子项");  // Frm系统管理_打印方案_子项
inline const QString kPrintSettingsCommands = QStringLiteral("打印设置");     // Frm票据打印_打印设置
inline const QString kContinuousPrintCommands = QStringLiteral("连续套打");   // Frm票据打印_连续套打
inline const QString kPreviewCommands = QStringLiteral("打印预览");           // FrmPreview
inline const QString kReconciliationCommands = QStringLiteral("银行对账");    // Frm出纳管理_银行对账
inline const QString kCashCountCommands = QStringLiteral("现金盘点");         // Frm出纳管理_现金盘点
inline const QString kPeriodClosingCommands = QStringLiteral("出纳结账");     // Frm出纳管理_出纳结账
inline const QString kBasicDataCommands = QStringLiteral("基础资料");         // Frm公共_基础资料
inline const QString kAccountDialogCommands = QStringLiteral("账户管理");     // Frm出纳管理_账户管理
// The stored-bill window is known by its mode (票据查询, 批量套打, 票据管理, 单票汇总, 多票汇总,
// 多票联查), the cashier's book by its caption (出纳初始数据, 现金日记账, 现金日报表 ...), its entry
// window by its caption (现金日记账录入 ...).

// The dialogs whose commands store under a right: each asks the table again as it stores, so a
// right taken away while the dialog is open is gone too. The other dialogs are known by their
// caption or by the command that opens them (排序, 过滤, 列属性, 查找, 替换, 导入, 关联方案 ...).
inline const QString kTemplatePropertiesCommands = QStringLiteral("模板属性");  // Frm票据打印_模板属性 over a template
inline const QString kNewTemplateCommands = QStringLiteral("新建票据");         // Frm票据打印_模板属性 making one
inline const QString kFormulaCommands = QStringLiteral("模板公式");             // Frm票据打印_模板公式 on the formula
inline const QString kScriptCommands = QStringLiteral("模板代码");  // Frm票据打印_模板公式 on the template's or an element's script
inline const QString kStatusColourCommands = QStringLiteral("状态属性");        // Frm票据管理_状态属性
inline const QString kNewBillAccountCommands = QStringLiteral("新建票据账户");  // Frm票据管理_票据账户 making an account
inline const QString kEditBillAccountCommands = QStringLiteral("修改票据账户"); // Frm票据管理_票据账户 changing one
inline const QString kRegistrationCommands = QStringLiteral("票据登记");        // Frm票据管理_票据登记
inline const QString kSettingsCommands = QStringLiteral("账套设置");            // Frm系统管理_账套设置
inline const QString kNewAccountSetCommands = QStringLiteral("新建账套");       // Frm系统管理_新建账套
inline const QString kLookupSchemeCommands = QStringLiteral("多票联查方案");    // Frm票据打印_多票联查
inline const QString kReconciliationSettingsCommands = QStringLiteral("对账设置");  // Frm出纳管理_对账设置
// Frm票据打印_票据汇总 opened from the stored-bill window in `mode`: its schemes are stored under
// that mode's right to summarise.
QString SummaryDialogCommands(const QString& mode);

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
// The same, each warning followed by `note` on a line of its own (what the user may do instead).
bool CommandRefusedSaying(data::Connection& account, const QString& window, const QString& command, const QString& note);
// Whether the logged-in user holds every right of `command`, without a word: for what runs on its
// own after another command (the data-table rows stored after a print).
bool CommandHeld(data::Connection& account, const QString& window, const QString& command);

// The commands that need no right, by decision: they store nothing (they show, find, sort, step,
// copy, set up a view, close), or they store what a guarded command already allowed (保存 of edits
// each asked its own right), or they are the settings of printing that the printing clerk adjusts.
struct FreeCommands {
  QStringList windows;  // "*": every window
  QStringList commands;
  QString why;
};
const std::vector<FreeCommands>& FreeCommandList();
bool CommandFree(const QString& window, const QString& command);

// Whether `command` of `window` is known: guarded by the table, or on the list of commands that
// need no right.
bool CommandKnown(const QString& window, const QString& command);

}  // namespace frame
