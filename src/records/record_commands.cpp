/*
 * Decides what the stored-bill window offers in each mode and which right guards it. BarsFor
 * builds the full set of menus and buttons, then hides entries for the mode named by the caption.
 * CheckedRightColumns runs BarsFor for the known modes and asks CommandRight about what remains
 * visible, so a change in the trimming also changes the rights that are collected. Positions
 * matter throughout: adding or moving a table entry shifts the numbers used below it.
 */
#include "records/record_commands.h"

#include "frame/right_commands.h"
#include "records/record_caption.h"

namespace records {

namespace {

// One menu as literal data, from which MakeMenu builds the items.
struct MenuTable {
  const char16_t* caption;
  std::initializer_list<const char16_t*> items;
  std::initializer_list<int> groups;  // 1-based positions that start a group
};

struct ButtonRow {
  const char16_t* caption;
  int id;
};

// Every menu item gets id 501, so menu items are told apart by caption, not by id.
BarMenu MakeMenu(const MenuTable& table) {
  BarMenu menu{QString::fromUtf16(table.caption), true, {}};
  for (const char16_t* item : table.items) menu.items.push_back({QString::fromUtf16(item), 501, false, true, true});
  for (int position : table.groups) menu.items[size_t(position - 1)].group = true;
  return menu;
}

}  // namespace

CommandBarsPlan BarsFor(const QString& loadCaption) {
  static const MenuTable menus[] = {
      {u"文件(&F)", {u"打印", u"预览", u"页面", u"导入", u"导出", u"退出"}, {3, 4, 6}},
      {u"编辑(&E)", {u"查找", u"替换", u"排序", u"过滤", u"列属性", u"冻结列", u"行高"}, {2, 6}},
      {u"操作(&O)",
       {u"保存", u"取消", u"连续套打", u"新增行", u"删除行", u"数据转入查询表", u"数据转入套打表", u"票据汇总", u"计算器"},
       {3, 4, 6, 8, 9}},
      {u"管理(&M)", {u"号码登记", u"出票", u"报销", u"核销", u"作废", u"反出票", u"反报销", u"反核销", u"反作废"}, {2, 6}},
  };
  static const ButtonRow buttons[] = {
      {u"号码登记", 201}, {u"出票", 202}, {u"报销", 203}, {u"核销", 204}, {u"作废", 205}, {u"保存", 102},
      {u"取消", 126},     {u"替换", 124}, {u"票据汇总", 125}, {u"连续套打", 123}, {u"打印", 101}, {u"预览", 108},
      {u"页面", 112},     {u"新增行", 127}, {u"删除行", 117}, {u"导入", 119}, {u"导出", 118}, {u"排序", 112},
      {u"过滤", 120},     {u"列属性", 121}, {u"退出", 113},
  };
  CommandBarsPlan plan;
  for (const MenuTable& table : menus) plan.menus.push_back(MakeMenu(table));
  for (const ButtonRow& button : buttons) plan.toolbar.push_back({QString::fromUtf16(button.caption), button.id, false, true, true});
  // Buttons 2 to 5 (出票, 报销, 核销, 作废) start disabled in the plan; the menu items of the same names
  // start enabled.
  for (int i : {2, 3, 4, 5}) plan.toolbar[size_t(i - 1)].enabled = false;
  for (int i : {2, 6, 8, 9, 10, 11, 13, 14, 16, 18, 21}) plan.toolbar[size_t(i - 1)].group = true;

  auto& file = plan.menus[0];
  auto& edit = plan.menus[1];
  auto& operations = plan.menus[2];
  auto& manage = plan.menus[3];
  // Takes the 1-based position in the buttons table, whereas menu items below are indexed from 0:
  // button(9) is 票据汇总 and operations.items[7] is the same command.
  const auto button = [&](int position) -> BarItem& { return plan.toolbar[size_t(position - 1)]; };
  // A mode that matches no branch below keeps the full, untrimmed plan.
  const QString mode = ModeWord(loadCaption);
  if (mode == k票据查询 || mode == k批量套打) {
    manage.visible = false;
    for (int i = 1; i <= 5; ++i) button(i).visible = false;
    if (mode == k批量套打) operations.items[6].visible = false;
  } else if (mode == k票据管理) {
    // Hiding 新增行 would also hide the separator it carries, so the group start passes to 删除行. The
    // same happens from 数据转入查询表 to 数据转入套打表, and on the tool bar from button 14 to 15.
    operations.items[3].visible = false;
    operations.items[4].group = true;
    operations.items[5].visible = false;
    operations.items[6].group = true;
    button(14).visible = false;
    button(15).group = true;
  } else if (IsSummaryMode(mode)) {
    edit.visible = operations.visible = manage.visible = false;
    file.items[3].visible = false;
    file.items[4].group = true;
    // This leaves 打印, 预览, 页面, 导出 and 退出. Button 17 (导出) takes over the group start of the hidden
    // 导入, as it does in the file menu.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 18, 19, 20}) button(i).visible = false;
    button(17).group = true;
    // A lookup's rows are summarised across its templates (the 多票汇总 window): its window keeps
    // 票据汇总, alone in the 操作 menu.
    if (mode == k多票联查) {
      operations.visible = true;
      for (size_t i = 0; i < operations.items.size(); ++i) operations.items[i].visible = i == 7;
      button(9).visible = true;
    }
  }
  return plan;
}

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid.
const std::vector<QString>& CommandCaptions() {
  static const std::vector<QString> captions = [] {
    std::vector<QString> list;
    for (const char16_t* c : {u"出票", u"报销", u"核销", u"作废", u"反出票", u"反报销", u"反核销", u"反作废", u"号码登记", u"打印",
                              u"预览", u"页面", u"查找", u"替换", u"保存", u"取消", u"行高", u"冻结列", u"新增行", u"删除行",
                              u"导入", u"导出", u"连续套打", u"退出", u"票据汇总", u"排序", u"过滤", u"列属性", u"计算器",
                              u"数据转入套打表", u"数据转入查询表"})
      list.push_back(QString::fromUtf16(c));
    return list;
  }();
  return captions;
}

std::optional<QString> CommandRight(const QString& caption, const QString& mode) {
  // Each of the window's commands is guarded by one right at most.
  const QStringList rights = frame::RightsOfCommand(mode, caption);
  if (rights.isEmpty()) return std::nullopt;
  return rights.first();
}

// The column is derived from the already replaced name, so the order counts. 票据管理_保存 becomes
// 票据查询_保存 in both fields, while 单票汇总_导出 stays as shown and gives the column 票据查询_汇总导出.
RightName MapRight(const QString& right) {
  QString shown = right;
  shown.replace(k票据管理, k票据查询).replace(QStringLiteral("多票联查_导出"), k多票联查);
  QString column = shown;
  column.replace(QStringLiteral("单票汇总_"), QStringLiteral("票据查询_汇总"));
  return {shown, column};
}

std::optional<QString> EditRight(const QString& mode) { return CommandRight(QStringLiteral("修改"), mode); }

QStringList CheckedRightColumns() {
  QStringList columns;
  // Modes share rights, so a column is kept once, at its first appearance.
  const auto add = [&](const QString& column) {
    if (!columns.contains(column)) columns << column;
  };
  for (const QString& mode : {k票据查询, k批量套打, k票据管理, k单票汇总, k多票汇总, k多票联查}) {
    // Only the first four characters choose the bars, so the template name here is a mere filler.
    const CommandBarsPlan plan = BarsFor(mode + QStringLiteral(" - T"));
    std::vector<BarItem> shown;
    // A hidden menu's items still have their own visible flag set, so the menu has to be tested
    // before its items.
    for (const BarMenu& menu : plan.menus)
      if (menu.visible)
        for (const BarItem& item : menu.items) shown.push_back(item);
    shown.insert(shown.end(), plan.toolbar.begin(), plan.toolbar.end());
    for (const BarItem& item : shown)
      if (item.visible)
        if (const std::optional<QString> right = CommandRight(item.caption, mode)) add(*right);
    if (const std::optional<QString> edit = EditRight(mode)) add(*edit);
  }
  return columns;
}

}  // namespace records
