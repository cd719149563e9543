// The task panels of MainFrm and the dispatch of their commands by caption.

#include <QScrollBar>
#include <QTabBar>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/main_frm.h"
#include "library/main_window_pictures.h"
#include "library/window_openers.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"
#include "platform/ui/task_panel.h"

namespace library {

namespace {

// One entry of the task panels: panel indexes TaskPanel1, groupId finds or creates the group, and
// group is the title used when the group is created.
struct TaskItem {
  int panel, groupId;
  const char16_t* group;
  // Does not identify a command by itself: four entries share 2101, and a click is dispatched by
  // caption.
  int id;
  // Also the command name that RunTaskCommand compares and Refused checks, so a changed caption
  // needs the same change there.
  const char16_t* caption;
  int icon;
};

// Groups appear in the order of their first entry. Group 14 must remain the fourth group of panel
// 0 and keep its single item first, because BuildMainTaskPanel looks it up by those positions.
const TaskItem kTaskItems[] = {
    {0, 11, u"常用任务", 1101, u"票据查询", 1},    {0, 11, u"常用任务", 1102, u"票据设计", 2},
    {0, 11, u"常用任务", 1103, u"批量套打", 3},    {0, 11, u"常用任务", 1104, u"多票联查", 4},
    {0, 11, u"常用任务", 1106, u"资料表", 5},      {0, 12, u"管理任务", 1201, u"新建票夹", 6},
    {0, 12, u"管理任务", 1202, u"删除票夹", 7},    {0, 12, u"管理任务", 1203, u"重排票夹", 8},
    {0, 12, u"管理任务", 1204, u"导入模板", 9},    {0, 12, u"管理任务", 1205, u"导出模板", 10},
    {0, 13, u"操作任务", 1301, u"新建票据", 11},   {0, 13, u"操作任务", 1302, u"剪切票据", 12},
    {0, 13, u"操作任务", 1303, u"复制票据", 13},   {0, 13, u"操作任务", 1304, u"粘贴票据", 14},
    {0, 13, u"操作任务", 1305, u"删除票据", 15},   {0, 13, u"操作任务", 1306, u"重命名票夹", 16},
    {0, 14, u"模板搜索", 8, u"搜索内容", 8},       {1, 21, u"管理任务", 2101, u"新建票据账户", 17},
    {1, 21, u"管理任务", 2101, u"修改票据账户", 19}, {1, 21, u"管理任务", 2101, u"删除票据账户", 20},
    {1, 21, u"管理任务", 2101, u"设置状态属性", 18}, {2, 31, u"账户", 3101, u"账户管理", 37},
    {2, 32, u"基础资料", 3201, u"凭证字", 30},     {2, 32, u"基础资料", 3202, u"结算方式", 28},
    {2, 33, u"账表", 3301, u"现金日报表", 31},     {2, 33, u"账表", 3302, u"银行存款日报表", 32},
    {2, 33, u"账表", 3303, u"银行对账日报表", 34}, {2, 33, u"账表", 3304, u"资金月报表", 38},
    {2, 33, u"账表", 3305, u"银行存款余额调节表", 33}, {2, 33, u"账表", 3306, u"长期未达账", 24},
};

}  // namespace

// Needs the three frames and the panel made by BuildSearchPanel, since Picture1 is handed to a
// panel item at the end.
void MainFrm::BuildMainTaskPanel() {
  const QList<QIcon> icons = TaskPanelIcons();
  for (int i = 0; i < 3; ++i) {
    TaskPanel1[size_t(i)] = new ui::TaskPanel(Frame1[size_t(i)]);
    TaskPanel1[size_t(i)]->SetImageList(icons);
    connect(TaskPanel1[size_t(i)], &ui::TaskPanel::ItemClick, this,
            [this](ui::TaskPanelItem* item) {
              // Copied before the command starts, so the command does not depend on the item while
              // it runs.
              const QString caption = item->Caption();
              frame::Guarded([&] { RunTaskCommand(caption); });
            });
  }
  for (const TaskItem& entry : kTaskItems) {
    ui::TaskPanel* panel = TaskPanel1[size_t(entry.panel)];
    // The first entry of a group creates it and later ones find it; for 1101 to 1106 the group 11
    // is created once and filled five times.
    ui::TaskPanelGroup* group = panel->FindGroup(entry.groupId);
    if (!group) group = panel->AddGroup(entry.groupId, QString::fromUtf16(entry.group));
    // The search entry holds a control instead of a link, so it needs the other kind of item.
    if (entry.groupId == 14)
      group->AddControlItem(entry.id, QString::fromUtf16(entry.caption), entry.icon);
    else
      group->AddLinkItem(entry.id, QString::fromUtf16(entry.caption), entry.icon);
  }
  // The first item of the fourth group hosts the search panel.
  TaskPanel1[0]->Group(4)->Item(1)->SetControl(Picture1);
}

// Gives access to the item with id 1306, or null while the first panel does not exist. Since
// dispatch goes by caption, switching its caption between 重命名票夹 and 重命名票据 also switches the
// command a click runs.
ui::TaskPanelItem* MainFrm::RenameItem() const { return TaskPanel1[0] ? TaskPanel1[0]->FindItem(1306) : nullptr; }

// Asks by command name whether the main window may run it. Callers outside the task panels pass
// names of their own, such as 票据管理 and 模板搜索. It uses the active connection, so one must be open.
bool MainFrm::Refused(const QString& command) {
  return frame::CommandRefused(*command_.ActiveConnection(), frame::kMainWindowCommands, command);
}

// Tells the user itself when nothing is selected, so callers simply return on false.
bool MainFrm::RequireSelection() {
  if (TemplateSelected()) return true;
  ui::MsgBox(QStringLiteral("请选择一张票据！"), ui::vbInformation);
  return false;
}

// Checks for refusal once, ahead of all branches, so the methods called from here need not repeat
// it for the same caption. A caption that matches no branch does nothing.
void MainFrm::RunTaskCommand(const QString& caption) {
  if (Refused(caption)) return;
  if (caption == QStringLiteral("票据设计")) {
    if (!RequireSelection()) return;
    const QString text = QStringLiteral("票据设计 - ") + SelectedTemplate;
    frame_.LoadCaption = text;
    if (Openers().designer) Openers().designer(text);
  } else if (caption == QStringLiteral("票据查询") || caption == QStringLiteral("批量套打")) {
    OpenStoredBills(caption);
  } else if (caption == QStringLiteral("多票联查")) {
    // The lookup dialog runs first; if it returns false, neither the frame's caption nor the bills
    // window changes.
    if (Openers().multiTemplateLookup && Openers().multiTemplateLookup()) {
      frame_.LoadCaption = caption;
      if (Openers().storedBills) Openers().storedBills(caption);
    }
  } else if (caption == QStringLiteral("资料表")) {
    if (Openers().dataTables) Openers().dataTables(QString());
  } else if (caption == QStringLiteral("新建票夹")) {
    NewFolder();
  } else if (caption == QStringLiteral("删除票夹")) {
    DeleteFolderCommand();
  } else if (caption == QStringLiteral("重排票夹")) {
    QString folder;
    // The dialog hands back the folder to show through its argument. No tabs, no dialog, a false
    // result or an empty name all end the command before anything is reloaded.
    if (FolderTabs->count() == 0 || !Openers().folderOrder || !Openers().folderOrder(folder) || folder.isEmpty()) return;
    Reconnect();
    // The tabs are rebuilt in their new order before the chosen folder's templates are loaded.
    LoadFolders();
    LoadTemplates(folder, QString(), QString());
  } else if (caption == QStringLiteral("导入模板")) {
    ImportCommand();
  } else if (caption == QStringLiteral("导出模板")) {
    ExportCommand();
  } else if (caption == QStringLiteral("新建票据")) {
    NewTemplate();
  } else if (caption == QStringLiteral("剪切票据")) {
    CutOrCopy(QStringLiteral("剪切"));
  } else if (caption == QStringLiteral("复制票据")) {
    CutOrCopy(QStringLiteral("复制"));
  } else if (caption == QStringLiteral("粘贴票据")) {
    Paste();
  } else if (caption == QStringLiteral("删除票据")) {
    DeleteTemplateCommand();
  } else if (caption == QStringLiteral("重命名票夹")) {
    RenameFolderCommand();
  } else if (caption == QStringLiteral("重命名票据")) {
    RenameTemplateCommand();
  } else if (caption == QStringLiteral("新建票据账户") || caption == QStringLiteral("修改票据账户")) {
    // Both captions share one method, which gets the caption to tell creating from changing.
    BillAccount(caption);
  } else if (caption == QStringLiteral("删除票据账户")) {
    DeleteBillAccount();
  } else if (caption == QStringLiteral("设置状态属性")) {
    if (Openers().statusColours) Openers().statusColours();
  } else if (caption == QStringLiteral("账户管理")) {
    // Uses this fixed text, not the clicked caption, for the same window that OpenCashierReport
    // opens with a report's name.
    frame_.LoadCaption = QStringLiteral("出纳初始数据");
    if (Openers().cashierBook) Openers().cashierBook(QStringLiteral("出纳初始数据"));
  } else if (caption == QStringLiteral("凭证字") || caption == QStringLiteral("结算方式")) {
    frame_.LoadCaption = caption;
    if (Openers().basicData) Openers().basicData(caption);
  } else if (caption.endsWith(QStringLiteral("日报表")) || caption == QStringLiteral("资金月报表") ||
             caption == QStringLiteral("银行存款余额调节表") || caption == QStringLiteral("长期未达账")) {
    // The suffix test covers the three daily reports, such as 现金日报表; the monthly report, the
    // reconciliation and the outstanding items are named one by one.
    OpenCashierReport(caption);
  }
}

// Opens the stored bills of the selected template for a query or a batch print. It stops with a
// message if the template has no rows in 模板明细表 or already has an entry in 票据账户. The title joins
// mode and template, for example 票据查询 - X for a template X.
void MainFrm::OpenStoredBills(const QString& mode) {
  if (!RequireSelection()) return;
  // Quoted once as an SQL text literal and used in both queries below.
  const QString name = data::SqlText(SelectedTemplate);
  const auto count = command_.Execute(QStringLiteral("SELECT COUNT(*) AS 合计 FROM 模板明细表 WHERE 票据模板名称=") + name);
  // COUNT(*) yields one row even when nothing matches, so the field can be read without testing
  // Eof. The second query tests for existence and relies on Eof instead.
  if (count->Fields().Item(0).Value().toDouble() == 0) {
    ui::MsgBox(QStringLiteral("模板不存在控件，不能执行") + mode + QStringLiteral("！"), ui::vbExclamation);
    return;
  }
  if (!command_.Execute(QStringLiteral("SELECT 票据模板名称 FROM 票据账户 WHERE 票据模板名称=") + name)->Eof()) {
    ui::MsgBox(QStringLiteral("模板\"%1\"已设置了票据管理！").arg(SelectedTemplate), ui::vbInformation);
    return;
  }
  const QString caption = mode + QStringLiteral(" - ") + SelectedTemplate;
  frame_.LoadCaption = caption;
  if (Openers().storedBills) Openers().storedBills(caption);
}

void MainFrm::OpenCashierReport(const QString& caption) {
  // Cancelling the filter leaves the frame's caption as it was.
  if (!Openers().cashierFilter || !Openers().cashierFilter(caption)) return;
  frame_.LoadCaption = caption;
  if (Openers().cashierBook) Openers().cashierBook(caption);
}

}  // namespace library
