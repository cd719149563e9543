#include "frame/right_commands.h"

#include <algorithm>
#include <span>

#include "frame/mdi_frame.h"
#include "frame/rights.h"

namespace frame {

namespace {

// A right of the designer's or the data-table window's own group: its column is the group's name,
// "_" and the word, and its refusal names the word alone, as the rights tree shows it.
struct GroupRow {
  const char16_t* word;
  std::initializer_list<const char16_t*> commands;
};

// 二维码's column is 票据设计_条形码 (RightColumn), its refusal names 二维码.
const GroupRow kDesignerRows[] = {
    {u"模板属性", {u"模板属性"}},
    {u"模板公式", {u"模板公式"}},
    {u"模板代码", {u"模板代码"}},
    {u"智能定位", {u"智能定位", u"全部智能定位", u"定位"}},
    // 粘贴 adds elements as a drawing tool does, from the menus, the context menu and the task panel.
    {u"新增", {u"粘贴", u"直线", u"矩形", u"按钮", u"标签", u"编辑框", u"日期", u"下拉框", u"金额明细", u"间隔框", u"检查框",
               u"二维码", u"图片", u"表格"}},
    // 删除 from the menus and the Delete key on the canvas.
    {u"删除", {u"删除"}},
    {u"直线", {u"直线"}}, {u"矩形", {u"矩形"}}, {u"按钮", {u"按钮"}}, {u"标签", {u"标签"}}, {u"编辑框", {u"编辑框"}},
    {u"日期", {u"日期"}}, {u"下拉框", {u"下拉框"}}, {u"金额明细", {u"金额明细"}}, {u"间隔框", {u"间隔框"}},
    {u"检查框", {u"检查框"}}, {u"二维码", {u"二维码"}}, {u"图片", {u"图片"}}, {u"表格", {u"表格"}},
};

const GroupRow kDataTableRows[] = {
    {u"新增表", {u"新增表", u"复制表"}},
    {u"修改表", {u"修改表"}},
    {u"删除表", {u"删除表"}},
    {u"新增列", {u"新增列"}},
    {u"修改列", {u"修改列"}},
    {u"删除列", {u"删除列"}},
    {u"新增行", {u"新增行", u"粘贴行"}},
    // 修改行: a stored row opened for typing, saved changed or pasted over.
    {u"修改行", {u"修改行", u"替换"}},
    // 覆盖导入 deletes the rows before it imports.
    {u"删除行", {u"删除行", u"覆盖导入"}},
    {u"导入", {u"导入"}},
    {u"导出", {u"导出"}},
    {u"数据优化", {u"数据优化"}},
    {u"保护", {u"保护"}},
};

// The rights that guard the main window's command of their own name (a task, a navigation item).
const char16_t* const kMainWindowRights[] = {
    u"多票联查", u"新建票夹", u"删除票夹", u"导入模板", u"导出模板", u"新建票据", u"剪切票据", u"复制票据", u"粘贴票据",
    u"删除票据", u"模板搜索", u"新建票据账户", u"修改票据账户", u"删除票据账户", u"设置状态属性", u"现金日记账",
    u"银行日记账", u"银行对账单", u"现金盘点", u"银行对账", u"出纳结账", u"账户管理", u"打印方案", u"新建账套",
    u"账套备份", u"账套恢复", u"账套整理", u"账套设置", u"VantrelUpdate", u"票据设计", u"批量套打",
};

// Any other right and the commands it guards in the windows named; its refusal names its column,
// or `shown`.
struct Row {
  const char16_t* right;
  std::initializer_list<const char16_t*> windows;
  std::initializer_list<const char16_t*> commands;
  const char16_t* shown = nullptr;
};

const Row kRows[] = {
    // Bill entry itself: opening it on a new bill from the library (a thumbnail's double-click),
    // and its commands that store or print a bill, however they are reached (the question on
    // leaving a changed stored bill is 保存). A stored bill opens in bill entry from the
    // stored-bill window under 票据查询_修改, where saving and printing still ask this right.
    {u"票据打印", {u"主界面"}, {u"票据打印"}},
    {u"票据打印", {u"票据打印"}, {u"保存", u"打印", u"预览", u"生成票据"}},
    {u"票据查询_修改", {u"票据查询", u"票据管理"}, {u"修改"}},
    {u"票据查询_删除", {u"票据查询", u"票据管理"}, {u"删除行"}},
    {u"票据查询_导入", {u"票据查询", u"票据管理"}, {u"导入"}},
    {u"票据查询_导出", {u"票据查询", u"票据管理"}, {u"导出"}},
    {u"票据查询_汇总", {u"票据查询", u"票据管理"}, {u"票据汇总"}},
    {u"票据查询_汇总导出", {u"单票汇总"}, {u"导出"}, u"单票汇总_导出"},
    {u"票据查询_连续套打", {u"票据查询", u"票据管理"}, {u"连续套打"}},
    // The batch table's rows are made by 新增行 in both record modes.
    {u"批量套打_新增", {u"批量套打", u"票据查询"}, {u"新增行"}},
    {u"批量套打_修改", {u"批量套打"}, {u"修改"}},
    {u"批量套打_删除", {u"批量套打"}, {u"删除行"}},
    {u"批量套打_导入", {u"批量套打"}, {u"导入"}},
    {u"批量套打_导出", {u"批量套打"}, {u"导出"}},
    {u"批量套打_汇总", {u"批量套打"}, {u"票据汇总"}},
    {u"批量套打_连续套打", {u"批量套打"}, {u"连续套打"}},
    {u"多票联查", {u"多票联查"}, {u"导出"}},
    {u"多票联查_汇总", {u"多票联查"}, {u"票据汇总"}},
    {u"多票汇总_导出", {u"多票汇总"}, {u"导出"}},
    {u"重命名", {u"主界面"}, {u"重命名票夹", u"重命名票据"}},
    // A template of the online library is imported into the library by its 下载 (or 更新).
    {u"导入模板", {u"在线模板"}, {u"下载"}},
    // Bill entry stores the linked elements as a new row of their data table (保存资料, an
    // element's save button, and after a print).
    {u"资料表_新增行", {u"票据打印"}, {u"保存资料"}},
    // The ledger: registering numbers, and each mark with the command that takes it back.
    {u"票据登记", {u"票据管理"}, {u"号码登记"}},
    {u"领用票据", {u"票据管理"}, {u"出票", u"反出票"}},
    {u"报销票据", {u"票据管理"}, {u"报销", u"反报销"}},
    {u"核销票据", {u"票据管理"}, {u"核销", u"反核销"}},
    {u"作废票据", {u"票据管理"}, {u"作废", u"反作废"}},
    {u"基础资料", {u"主界面"}, {u"凭证字", u"结算方式"}},
    {u"出纳账表", {u"主界面"}, {u"现金日报表", u"银行存款日报表", u"银行对账日报表", u"资金月报表", u"银行存款余额调节表", u"长期未达账"}},
    // The group rights open their window on every road. A managed template's stored bills open
    // from the ledger overview (票据管理) under the same right as any others. The data-table
    // window opens as a picker too (选取), from a drop-down element's or a grid's button.
    {u"票据查询", {u"主界面", u"票据打印"}, {u"票据查询"}},
    {u"票据查询", {u"主界面"}, {u"票据管理"}},
    {u"资料表", {u"主界面", u"票据打印"}, {u"资料表"}},
    {u"资料表", {u"资料表"}, {u"选取"}},
};

std::vector<RightCommands> BuildTable() {
  std::vector<RightCommands> table;
  const auto add = [&](const QString& right, const QString& window, const QString& command, const QString& shown) {
    auto entry = std::find_if(table.begin(), table.end(), [&](const RightCommands& r) { return r.right == right; });
    if (entry == table.end()) entry = table.insert(table.end(), {right, {}});
    entry->commands.push_back({window, command, shown});
  };
  for (const auto& [group, rows] : {std::pair{kDesignerCommands, std::span<const GroupRow>(kDesignerRows)},
                                    std::pair{kDataTableCommands, std::span<const GroupRow>(kDataTableRows)}})
    for (const GroupRow& row : rows)
      for (const char16_t* command : row.commands) {
        const QString word = QString::fromUtf16(row.word);
        add(RightColumn(group + QLatin1Char('_') + word), group, QString::fromUtf16(command), word);
      }
  for (const char16_t* right : kMainWindowRights)
    add(QString::fromUtf16(right), kMainWindowCommands, QString::fromUtf16(right), QString::fromUtf16(right));
  for (const Row& row : kRows)
    for (const char16_t* window : row.windows)
      for (const char16_t* command : row.commands)
        add(QString::fromUtf16(row.right), QString::fromUtf16(window), QString::fromUtf16(command),
            QString::fromUtf16(row.shown ? row.shown : row.right));
  return table;
}

}  // namespace

const std::vector<RightCommands>& RightCommandTable() {
  static const std::vector<RightCommands> table = BuildTable();
  return table;
}

namespace {

// A right guarding a command, with the name its refusal shows there.
struct Guard {
  QString right;
  QString shown;
};

// The rights guarding a command, the kind's right before 新增.
std::vector<Guard> Guards(const QString& window, const QString& command) {
  std::vector<Guard> guards;
  for (const RightCommands& right : RightCommandTable())
    for (const GuardedCommand& guarded : right.commands)
      if (guarded.window == window && guarded.command == command) {
        guards.push_back({right.right, guarded.shown});
        break;
      }
  // A drawing tool names its kind first, then 新增 (the table lists 新增 before the kinds).
  std::stable_sort(guards.begin(), guards.end(), [](const Guard& a, const Guard& b) {
    return a.right != QStringLiteral("票据设计_新增") && b.right == QStringLiteral("票据设计_新增");
  });
  return guards;
}

}  // namespace

QStringList RightsOfCommand(const QString& window, const QString& command) {
  QStringList rights;
  for (const Guard& guard : Guards(window, command)) rights << guard.right;
  return rights;
}

bool CommandRefused(data::Connection& account, const QString& user, const QString& window, const QString& command) {
  bool refused = false;
  // Every right is asked, so a user lacking two sees both warnings.
  for (const Guard& guard : Guards(window, command)) refused = CheckLimit(account, user, guard.right, guard.shown) || refused;
  return refused;
}

bool CommandRefused(data::Connection& account, const QString& window, const QString& command) {
  return CommandRefused(account, MDIFrm::Instance().UserName(), window, command);
}

bool CommandHeld(data::Connection& account, const QString& window, const QString& command) {
  const QString user = MDIFrm::Instance().UserName();
  const std::vector<Guard> guards = Guards(window, command);
  return std::all_of(guards.begin(), guards.end(), [&](const Guard& guard) { return RightGranted(account, user, guard.right); });
}

}  // namespace frame
