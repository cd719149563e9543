#include "frame/right_commands.h"

#include <algorithm>
#include <span>

#include "frame/mdi_frame.h"
#include "frame/rights.h"
#include "platform/ui/program_title.h"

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

// What a book of the cashier (现金日记账, 银行日记账, 银行对账单) does to its rows.
constexpr std::initializer_list<const char16_t*> kBookCommands = {
    u"新增", u"修改", u"删除", u"审核", u"全部审核", u"过账", u"全部过账", u"反审核", u"全部反审核", u"反过账", u"全部反过账"};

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
    // element's save button 手动保存, and after a print).
    {u"资料表_新增行", {u"票据打印"}, {u"保存资料", u"手动保存"}},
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
    // A script prints and stores a bill as 打印, 预览 and 保存 do.
    {u"票据打印", {u"票据打印"}, {u"DrawPrt", u"DrawPrt1", u"Save"}},
    // The stored bills' transfers store rows: a bill under the right that stores bills, a batch row
    // under the right that adds batch rows.
    {u"票据打印", {u"票据查询", u"批量套打"}, {u"数据转入查询表"}},
    {u"批量套打_新增", {u"票据查询", u"票据管理"}, {u"数据转入套打表"}},
    // A stored value is changed by typing into its cell (修改) or by 替换.
    {u"票据查询_修改", {u"票据查询", u"票据管理"}, {u"替换"}},
    {u"批量套打_修改", {u"批量套打"}, {u"替换"}},
    // The print schemes: the question "系统尚未创建打印方案,是否现在创建?" of every print road opens
    // the window as the navigation item does, and the window's commands and the wizard's last
    // step (完成) store schemes.
    {u"打印方案", {u"票据打印", u"打印设置", u"连续套打"}, {u"打印方案"}},
    {u"打印方案", {u"打印方案"}, {u"添加", u"修改", u"删除", u"设置为默认打印方案"}},
    {u"打印方案", {u"打印方案_子项"}, {u"完成"}},
    // The cashier's book stores rows in the kind its caption names, under the right that opens that
    // kind; so does its entry window, known by the book's caption + "录入". The opening outstanding
    // items belong to the accounts (出纳初始数据).
    {u"账户管理", {u"出纳初始数据"}, {u"新增", u"修改", u"删除", u"启用", u"停用", u"企业未达", u"银行未达"}},
    {u"账户管理", {u"银行期初未达账", u"企业期初未达账"}, {u"新增", u"修改", u"删除"}},
    {u"账户管理", {u"银行期初未达账录入", u"企业期初未达账录入", u"账户管理"}, {u"保存", u"新增", u"删除", u"导入", u"确定"}},
    {u"现金日记账", {u"现金日记账"}, kBookCommands},
    {u"银行日记账", {u"银行日记账"}, kBookCommands},
    {u"银行对账单", {u"银行对账单"}, kBookCommands},
    {u"现金日记账", {u"现金日记账录入"}, {u"保存", u"新增", u"删除", u"导入"}},
    {u"银行日记账", {u"银行日记账录入"}, {u"保存", u"新增", u"删除", u"导入"}},
    {u"银行对账单", {u"银行对账单录入"}, {u"保存", u"新增", u"删除", u"导入"}},
    {u"银行对账", {u"银行对账"}, {u"自动", u"手工", u"取消", u"全消", u"设置"}},
    {u"出纳结账", {u"出纳结账"}, {u"开始"}},
    {u"基础资料", {u"基础资料"}, {u"新增", u"修改", u"删除", u"↑", u"↓", u"确定"}},
    // The schemes of a summary, under the right to summarise in the mode that opened it, and of
    // the lookup.
    {u"票据查询_汇总", {u"票据汇总 - 票据查询", u"票据汇总 - 票据管理"}, {u"保存方案", u"删除方案"}},
    {u"批量套打_汇总", {u"票据汇总 - 批量套打"}, {u"保存方案", u"删除方案"}},
    {u"多票联查_汇总", {u"票据汇总 - 多票联查"}, {u"保存方案", u"删除方案"}},
    {u"多票联查", {u"多票联查方案"}, {u"保存方案", u"删除方案"}},
};

// The dialogs whose 确定 stores, under the right of the command that opens them; the designer's
// dialogs name the right as the designer does. A template's properties and its formula or script
// are stored by 确定 and by 是 to the closing question, which passes the same store.
struct DialogRow {
  const char16_t* right;
  const char16_t* dialog;
  const char16_t* shown = nullptr;
};

const DialogRow kDialogRows[] = {
    {u"票据设计_模板属性", u"模板属性", u"模板属性"}, {u"新建票据", u"新建票据"},
    {u"票据设计_模板公式", u"模板公式", u"模板公式"}, {u"票据设计_模板代码", u"模板代码", u"模板代码"},
    {u"设置状态属性", u"状态属性"},  {u"新建票据账户", u"新建票据账户"}, {u"修改票据账户", u"修改票据账户"},
    {u"票据登记", u"票据登记"},      {u"账套设置", u"账套设置"},         {u"新建账套", u"新建账套"},
    {u"银行对账", u"对账设置"},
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
  for (const DialogRow& row : kDialogRows)
    add(QString::fromUtf16(row.right), QString::fromUtf16(row.dialog), QStringLiteral("确定"),
        QString::fromUtf16(row.shown ? row.shown : row.right));
  return table;
}

}  // namespace

QString SummaryDialogCommands(const QString& mode) { return QStringLiteral("票据汇总 - ") + mode; }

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

bool CommandRefusedSaying(data::Connection& account, const QString& window, const QString& command, const QString& note) {
  const QString user = MDIFrm::Instance().UserName();
  bool refused = false;
  for (const Guard& guard : Guards(window, command)) refused = CheckLimit(account, user, guard.right, guard.shown, note) || refused;
  return refused;
}

bool CommandHeld(data::Connection& account, const QString& window, const QString& command) {
  const QString user = MDIFrm::Instance().UserName();
  const std::vector<Guard> guards = Guards(window, command);
  return std::all_of(guards.begin(), guards.end(), [&](const Guard& guard) { return RightGranted(account, user, guard.right); });
}

namespace {

struct FreeRow {
  std::initializer_list<const char16_t*> windows;
  std::initializer_list<const char16_t*> commands;
  const char16_t* why;
};

// The stored-bill window's modes, the cashier book's kinds and its entry windows.
constexpr std::initializer_list<const char16_t*> kRecordModes = {u"票据查询", u"批量套打", u"票据管理", u"单票汇总", u"多票汇总", u"多票联查"};
constexpr std::initializer_list<const char16_t*> kBookKinds = {
    u"出纳初始数据", u"银行期初未达账", u"企业期初未达账", u"现金日记账", u"银行日记账", u"银行对账单",
    u"现金日报表", u"银行存款日报表", u"银行对账日报表", u"资金月报表", u"银行存款余额调节表", u"长期未达账"};
constexpr std::initializer_list<const char16_t*> kEntryWindows = {
    u"现金日记账录入", u"银行日记账录入", u"银行对账单录入", u"银行期初未达账录入", u"企业期初未达账录入"};

const FreeRow kFreeRows[] = {
    {{u"*"}, {u"退出"}, u"leaves the window; a question about unsaved work goes through the window's 保存"},
    {{u"主界面"}, {u"打开账套", u"帮助手册", u"Tavrix官网", u"重排票夹", u"修改密码"},
     u"another account set is opened through its login; the help and the web page show nothing of the set; the folders' "
     u"order and one's own password are every user's"},
    {{u"主界面"}, {u"用户管理"}, u"open to 系统管理员 alone, by his name"},
    {{u"票据设计"}, {u"保存", u"取消", u"复制", u"指针", u"网格", u"左对齐", u"居中对齐", u"右对齐", u"顶端对齐", u"中间对齐",
                    u"底部对齐", u"宽度", u"高度", u"两者", u"水平间距", u"垂直间距", u"水平对齐", u"垂直对齐", u"置于顶层",
                    u"置于底层", u"锁定控件", u"向上", u"向下", u"向左", u"向右", u"手动保存"},
     u"the designer opens only under 票据设计: placing and moving elements is its own work, 保存 stores what each guarded "
     u"command (新增, 删除, 模板属性 ...) allowed, and an element's save button does nothing while it is designed"},
    {{u"票据打印"}, {u"页面", u"新开票", u"最前", u"上一", u"下一", u"最后", u"设置关联", u"限额框", u"计算器", u"自定义工具栏"},
     u"a new bill, the stored bills the open stored-bill window lists, the printing clerk's print settings and related "
     u"bills, and the template's own buttons"},
    {{u"票据打印"}, {u"MyShow", u"AddCtl", u"RunNo", u"CheckDate", u"CheckLimit", u"MyCode", u"NumberPrt", u"MovePaperWidth"},
     u"the script entries that show, build, reckon and check: nothing is stored or printed"},
    {kRecordModes, {u"打印", u"预览", u"页面", u"查找", u"排序", u"过滤", u"列属性", u"冻结列", u"行高", u"保存", u"取消", u"计算器"},
     u"the grid as a report and its view; 保存 stores what each guarded command (修改, 新增行, 删除行, 导入) allowed"},
    {{u"资料表"}, {u"打印", u"预览", u"页面设置", u"保存", u"取消", u"查找", u"排序", u"过滤", u"列属性", u"行高", u"重排表",
                  u"复制行", u"分类"},
     u"the table as a report and its view; 保存 stores what each guarded command allowed"},
    {kBookKinds, {u"打印", u"预览", u"页面", u"导出", u"过滤", u"列属性", u"类别"}, u"the book or report and its view"},
    {kEntryWindows, {u"打印", u"预览", u"页面", u"页面设置", u"导出", u"取消"}, u"the rows typed and their view"},
    {{u"银行对账"}, {u"过滤"}, u"the lines shown"},
    {{u"出纳结账", u"基础资料", u"账户管理"}, {u"取消"}, u"closes the dialog without storing"},
    {{u"打印方案_子项"}, {u"上一步", u"下一步", u"打印测试", u"取消"},
     u"the wizard's pages and its calibration page; its last step (完成) stores the scheme"},
    {{u"打印设置"}, {u"向上", u"向右", u"向下", u"向左", u"确定", u"取消"}, u"the printing clerk's print settings of the template"},
    {{u"连续套打"}, {u"微调增加", u"微调减少", u"起始行增加", u"起始行减少", u"终止行增加", u"终止行减少", u"预览", u"取消"},
     u"the run that its opener's right (连续套打) allowed"},
    {{u"打印预览"}, {u"打印", u"页面", u"首页", u"前页", u"后页", u"末页", u"放大", u"比例", u"200%", u"150%", u"100%", u"75%",
                    u"50%", u"25%", u"缩小", u"实际", u"页宽", u"整页", u"调整", u"位置框", u"保存", u"向左", u"向下", u"向上",
                    u"向右"},
     u"the pages composed under their opener's right, their view, and the printing clerk's adjustment of a bill's print "
     u"positions"},
    {{u"预览移动", u"自定义纸张"}, {u"↑", u"→", u"↓", u"←", u"确定", u"取消"},
     u"an offset handed back to its caller, a paper form of the printer: nothing of the account set"},
    {{u"在线模板"}, {u"重新加载", u"取消"}, u"the library's pages; 下载 imports under 导入模板"},
    // The dialogs. Their 取消 closes without storing; a button hidden in an edit box (手动保存)
    // belongs to a box that stores no table there.
    {{u"排序", u"过滤", u"列属性", u"导入", u"多票联查方案", u"票据登记", u"状态属性", u"新建票据账户", u"修改票据账户",
      u"关联方案", u"重排票夹", u"重排资料表", u"模板属性", u"新建票据", u"模板公式", u"模板代码", u"账套设置", u"新建账套",
      u"用户管理", u"新增用户", u"修改用户", u"修改密码", u"权限设置", u"登录", u"账簿过滤", u"账表过滤", u"月报表过滤",
      u"余额调节表过滤", u"长期未达账过滤", u"对账过滤", u"对账设置", u"票据汇总 - 票据查询", u"票据汇总 - 批量套打",
      u"票据汇总 - 票据管理", u"票据汇总 - 多票联查"},
     {u"取消", u"手动保存"},
     u"closes the dialog without storing"},
    {{u"排序", u"重排票夹", u"重排资料表"}, {u"↑", u"↓", u">", u"<", u"确定"},
     u"the order of a grid's rows, of the folders and of the tables: the view that 排序, 重排票夹 and 重排表 offer every "
     u"user"},
    {{u"列属性"}, {u"↑", u"↓", u"确定"},
     u"the columns' order, width and marks (显示, 分类, 无重复, and 保护 of a column, which only stops 修改列 and 删除列 "
     u"until it is taken off): the columns that 列属性 offers every user; a data table's own 保护 is a right"},
    {{u"过滤"}, {u"保存方案", u"删除方案", u"清除条件", u"确定"},
     u"the rows shown and the named conditions that show them again: the view that 过滤 offers every user"},
    {{u"查找", u"替换"}, {u"查找", u"全部替换"},
     u"marks what matches; a replacement goes into the grid's rows, and 保存 asks the right to change them again before "
     u"it stores"},
    {{u"导入"}, {u"...", u"匹配列名", u"上一步", u"下一步"},
     u"the wizard's file and pages; its last step (开始导入) asks 导入 again before it adds a row"},
    {{u"票据汇总 - 票据查询", u"票据汇总 - 批量套打", u"票据汇总 - 票据管理", u"票据汇总 - 多票联查"}, {u"↑", u"↓", u"确定"},
     u"the summary's rows and the summary shown; the schemes are stored under the right to summarise"},
    {{u"多票联查方案"}, {u"增加行", u"删除行", u"增加列", u"删除列", u"↑", u"↓", u"全部清除", u"确定"},
     u"the lookup's grid and the lookup shown; the schemes are stored under 多票联查"},
    {{u"状态属性"}, {u"恢复默认值"}, u"shows the first colours; 确定 stores them"},
    {{u"模板属性", u"新建票据"}, {u"...", u"背景颜色", u"添加", u"删除"},
     u"the values of the dialog (a picture, a colour, an icon); 确定 stores them"},
    {{u"模板公式", u"模板代码"}, {u"+", u"=", u"<>", u"-", u">", u">=", u"*", u"<", u"<=", u"/", u"(", u")", u"IF...",
                                  u"IF...ELSE...", u"AND", u"OR", u"IS", u"NOTIS"},
     u"write into the editor; 确定 stores the text"},
    {{u"关联方案"}, {u"↑", u"↓", u"创建关系", u"删除关系", u"确定"},
     u"the related bills of a template, which 设置关联 offers the printing clerk"},
    {{u"消息框"}, {u"新增", u"覆盖", u"加载图片", u"清除图片"},
     u"hands the choice back to the command that asked, which stores under its own right"},
    {{u"账套设置"}, {u"..."}, u"chooses the backup folder; 确定 stores it"},
    {{u"用户管理", u"新增用户", u"修改用户", u"权限设置"}, {u"新增用户", u"修改用户", u"删除用户", u"权限设置", u"确定"},
     u"the users' window opens to 系统管理员 alone, by his name, and no right can be taken from him"},
    {{u"修改密码"}, {u"确定"}, u"one's own password is every user's"},
    {{u"登录"}, {u"确定"}, u"whose rights count is not known before the login"},
    {{u"账簿过滤", u"账表过滤", u"月报表过滤", u"余额调节表过滤", u"长期未达账过滤", u"对账过滤"}, {u"确定"},
     u"the lines shown"},
};

std::vector<FreeCommands> BuildFreeList() {
  std::vector<FreeCommands> list;
  for (const FreeRow& row : kFreeRows) {
    FreeCommands free;
    for (const char16_t* window : row.windows) free.windows << QString::fromUtf16(window);
    for (const char16_t* command : row.commands) free.commands << QString::fromUtf16(command);
    free.why = QString::fromUtf16(row.why);
    list.push_back(std::move(free));
  }
  return list;
}

}  // namespace

const std::vector<FreeCommands>& FreeCommandList() {
  static const std::vector<FreeCommands> list = BuildFreeList();
  return list;
}

bool CommandFree(const QString& window, const QString& command) {
  // The main menu's about item carries the program's name, which is set as the program starts.
  if (window == kMainWindowCommands && command == QStringLiteral("关于") + ui::ProgramTitle()) return true;
  return std::any_of(FreeCommandList().begin(), FreeCommandList().end(), [&](const FreeCommands& free) {
    return (free.windows.contains(window) || free.windows.contains(QStringLiteral("*"))) && free.commands.contains(command);
  });
}

bool CommandKnown(const QString& window, const QString& command) {
  return !Guards(window, command).empty() || CommandFree(window, command);
}

}  // namespace frame
