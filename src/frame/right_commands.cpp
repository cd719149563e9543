#include "frame/right_commands.h"

#include <algorithm>

#include "frame/mdi_frame.h"
#include "frame/rights.h"

namespace frame {

namespace {

// One right and the commands it guards in one window. A right that guards commands in several
// windows has a row per window. The refusal names `shown`, or the right itself when it is empty.
struct Row {
  const char16_t* right;
  const char16_t* shown;
  const char16_t* window;
  std::initializer_list<const char16_t*> commands;
};

// The designer's rights are named in its refusals as the tree shows them, without "票据设计_".
#define DESIGN(name, ...) {u"票据设计_" name, u"" name, u"票据设计", {__VA_ARGS__}}

const Row kRows[] = {
    // Bill entry itself: opening it on a new bill from the library (a thumbnail's double-click),
    // and its commands that store or print a bill, however they are reached. A stored bill opens
    // in bill entry from the stored-bill window under 票据查询_修改, where saving and printing
    // still ask this right.
    {u"票据打印", nullptr, u"主界面", {u"票据打印"}},
    {u"票据打印", nullptr, u"票据打印", {u"保存", u"打印", u"预览", u"生成票据"}},
    {u"票据查询_修改", nullptr, u"票据查询", {u"修改"}},
    {u"票据查询_修改", nullptr, u"票据管理", {u"修改"}},
    {u"票据查询_删除", nullptr, u"票据查询", {u"删除行"}},
    {u"票据查询_删除", nullptr, u"票据管理", {u"删除行"}},
    {u"票据查询_导入", nullptr, u"票据查询", {u"导入"}},
    {u"票据查询_导入", nullptr, u"票据管理", {u"导入"}},
    {u"票据查询_导出", nullptr, u"票据查询", {u"导出"}},
    {u"票据查询_导出", nullptr, u"票据管理", {u"导出"}},
    {u"票据查询_汇总", nullptr, u"票据查询", {u"票据汇总"}},
    {u"票据查询_汇总", nullptr, u"票据管理", {u"票据汇总"}},
    {u"票据查询_汇总导出", u"单票汇总_导出", u"单票汇总", {u"导出"}},
    {u"票据查询_连续套打", nullptr, u"票据查询", {u"连续套打"}},
    {u"票据查询_连续套打", nullptr, u"票据管理", {u"连续套打"}},
    DESIGN("模板属性", u"模板属性"),
    DESIGN("模板公式", u"模板公式"),
    DESIGN("模板代码", u"模板代码"),
    DESIGN("智能定位", u"智能定位", u"全部智能定位", u"定位"),
    // 粘贴 adds elements as a drawing tool does, from the menus, the context menu and the task panel.
    DESIGN("新增", u"粘贴", u"直线", u"矩形", u"按钮", u"标签", u"编辑框", u"日期", u"下拉框", u"金额明细", u"间隔框",
           u"检查框", u"二维码", u"图片", u"表格"),
    // 删除 from the menus and the Delete key on the canvas.
    DESIGN("删除", u"删除"),
    DESIGN("直线", u"直线"),
    DESIGN("矩形", u"矩形"),
    DESIGN("按钮", u"按钮"),
    DESIGN("标签", u"标签"),
    DESIGN("编辑框", u"编辑框"),
    DESIGN("日期", u"日期"),
    DESIGN("下拉框", u"下拉框"),
    DESIGN("金额明细", u"金额明细"),
    DESIGN("间隔框", u"间隔框"),
    DESIGN("检查框", u"检查框"),
    {u"票据设计_条形码", u"二维码", u"票据设计", {u"二维码"}},
    DESIGN("图片", u"图片"),
    DESIGN("表格", u"表格"),
    // The batch table's rows are made by 新增行 in both record modes.
    {u"批量套打_新增", nullptr, u"批量套打", {u"新增行"}},
    {u"批量套打_新增", nullptr, u"票据查询", {u"新增行"}},
    {u"批量套打_修改", nullptr, u"批量套打", {u"修改"}},
    {u"批量套打_删除", nullptr, u"批量套打", {u"删除行"}},
    {u"批量套打_导入", nullptr, u"批量套打", {u"导入"}},
    {u"批量套打_导出", nullptr, u"批量套打", {u"导出"}},
    {u"批量套打_汇总", nullptr, u"批量套打", {u"票据汇总"}},
    {u"批量套打_连续套打", nullptr, u"批量套打", {u"连续套打"}},
    {u"多票联查", nullptr, u"主界面", {u"多票联查"}},
    {u"多票联查", nullptr, u"多票联查", {u"导出"}},
    {u"多票联查_汇总", nullptr, u"多票联查", {u"票据汇总"}},
    {u"多票汇总_导出", nullptr, u"多票汇总", {u"导出"}},
    {u"资料表_新增表", nullptr, u"资料表", {u"新增表", u"复制表"}},
    {u"资料表_修改表", nullptr, u"资料表", {u"修改表"}},
    {u"资料表_删除表", nullptr, u"资料表", {u"删除表"}},
    {u"资料表_新增列", nullptr, u"资料表", {u"新增列"}},
    {u"资料表_修改列", nullptr, u"资料表", {u"修改列"}},
    {u"资料表_删除列", nullptr, u"资料表", {u"删除列"}},
    {u"资料表_新增行", nullptr, u"资料表", {u"新增行", u"粘贴行"}},
    {u"资料表_修改行", nullptr, u"资料表", {u"修改行", u"替换"}},
    {u"资料表_删除行", nullptr, u"资料表", {u"删除行"}},
    {u"资料表_导入", nullptr, u"资料表", {u"导入"}},
    {u"资料表_导出", nullptr, u"资料表", {u"导出"}},
    {u"资料表_数据优化", nullptr, u"资料表", {u"数据优化"}},
    {u"资料表_保护", nullptr, u"资料表", {u"保护"}},
    {u"新建票夹", nullptr, u"主界面", {u"新建票夹"}},
    {u"删除票夹", nullptr, u"主界面", {u"删除票夹"}},
    {u"导入模板", nullptr, u"主界面", {u"导入模板"}},
    {u"导出模板", nullptr, u"主界面", {u"导出模板"}},
    {u"新建票据", nullptr, u"主界面", {u"新建票据"}},
    {u"剪切票据", nullptr, u"主界面", {u"剪切票据"}},
    {u"复制票据", nullptr, u"主界面", {u"复制票据"}},
    {u"粘贴票据", nullptr, u"主界面", {u"粘贴票据"}},
    {u"删除票据", nullptr, u"主界面", {u"删除票据"}},
    {u"重命名", nullptr, u"主界面", {u"重命名票夹", u"重命名票据"}},
    {u"模板搜索", nullptr, u"主界面", {u"模板搜索"}},
    // The ledger: registering numbers, and each mark with the command that takes it back.
    {u"票据登记", nullptr, u"票据管理", {u"号码登记"}},
    {u"领用票据", nullptr, u"票据管理", {u"出票", u"反出票"}},
    {u"报销票据", nullptr, u"票据管理", {u"报销", u"反报销"}},
    {u"核销票据", nullptr, u"票据管理", {u"核销", u"反核销"}},
    {u"作废票据", nullptr, u"票据管理", {u"作废", u"反作废"}},
    {u"新建票据账户", nullptr, u"主界面", {u"新建票据账户"}},
    {u"修改票据账户", nullptr, u"主界面", {u"修改票据账户"}},
    {u"删除票据账户", nullptr, u"主界面", {u"删除票据账户"}},
    {u"设置状态属性", nullptr, u"主界面", {u"设置状态属性"}},
    {u"现金日记账", nullptr, u"主界面", {u"现金日记账"}},
    {u"银行日记账", nullptr, u"主界面", {u"银行日记账"}},
    {u"银行对账单", nullptr, u"主界面", {u"银行对账单"}},
    {u"现金盘点", nullptr, u"主界面", {u"现金盘点"}},
    {u"银行对账", nullptr, u"主界面", {u"银行对账"}},
    {u"出纳结账", nullptr, u"主界面", {u"出纳结账"}},
    {u"账户管理", nullptr, u"主界面", {u"账户管理"}},
    {u"基础资料", nullptr, u"主界面", {u"凭证字", u"结算方式"}},
    {u"出纳账表", nullptr, u"主界面",
     {u"现金日报表", u"银行存款日报表", u"银行对账日报表", u"资金月报表", u"银行存款余额调节表", u"长期未达账"}},
    {u"打印方案", nullptr, u"主界面", {u"打印方案"}},
    {u"新建账套", nullptr, u"主界面", {u"新建账套"}},
    {u"账套备份", nullptr, u"主界面", {u"账套备份"}},
    {u"账套恢复", nullptr, u"主界面", {u"账套恢复"}},
    {u"账套整理", nullptr, u"主界面", {u"账套整理"}},
    {u"账套设置", nullptr, u"主界面", {u"账套设置"}},
    {u"VantrelUpdate", nullptr, u"主界面", {u"VantrelUpdate"}},
    // The group rights: opening the group's window on every road. A managed template's stored
    // bills open from the ledger overview (票据管理) under the same right as any others.
    {u"票据查询", nullptr, u"主界面", {u"票据查询", u"票据管理"}},
    {u"票据查询", nullptr, u"票据打印", {u"票据查询"}},
    {u"票据设计", nullptr, u"主界面", {u"票据设计"}},
    {u"资料表", nullptr, u"主界面", {u"资料表"}},
    {u"资料表", nullptr, u"票据打印", {u"资料表"}},
    {u"批量套打", nullptr, u"主界面", {u"批量套打"}},
};

#undef DESIGN

std::vector<RightCommands> BuildTable() {
  std::vector<RightCommands> table;
  for (const Row& row : kRows) {
    const QString right = QString::fromUtf16(row.right);
    auto entry = std::find_if(table.begin(), table.end(), [&](const RightCommands& r) { return r.right == right; });
    if (entry == table.end()) {
      table.push_back({right, row.shown ? QString::fromUtf16(row.shown) : right, {}});
      entry = table.end() - 1;
    }
    for (const char16_t* command : row.commands)
      entry->commands.push_back({QString::fromUtf16(row.window), QString::fromUtf16(command)});
  }
  return table;
}

}  // namespace

const std::vector<RightCommands>& RightCommandTable() {
  static const std::vector<RightCommands> table = BuildTable();
  return table;
}

namespace {

// The rights guarding a command with the names their refusals show, the kind's right before 新增.
std::vector<const RightCommands*> Guards(const QString& window, const QString& command) {
  std::vector<const RightCommands*> guards;
  for (const RightCommands& right : RightCommandTable())
    for (const GuardedCommand& guarded : right.commands)
      if (guarded.window == window && guarded.command == command) {
        guards.push_back(&right);
        break;
      }
  // A drawing tool names its kind first, then 新增 (the table lists 新增 before the kinds).
  std::stable_sort(guards.begin(), guards.end(), [](const RightCommands* a, const RightCommands* b) {
    return a->right != QStringLiteral("票据设计_新增") && b->right == QStringLiteral("票据设计_新增");
  });
  return guards;
}

}  // namespace

QStringList RightsOfCommand(const QString& window, const QString& command) {
  QStringList rights;
  for (const RightCommands* right : Guards(window, command)) rights << right->right;
  return rights;
}

bool CommandRefused(data::Connection& account, const QString& user, const QString& window, const QString& command) {
  bool refused = false;
  // Every right is asked, so a user lacking two sees both warnings.
  for (const RightCommands* right : Guards(window, command))
    refused = CheckLimit(account, user, right->right, right->shown) || refused;
  return refused;
}

bool CommandRefused(data::Connection& account, const QString& window, const QString& command) {
  return CommandRefused(account, MDIFrm::Instance().UserName(), window, command);
}

}  // namespace frame
