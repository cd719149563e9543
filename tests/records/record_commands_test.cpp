// The command bars per mode and the rights of the commands.
#include <gtest/gtest.h>

#include "frame/right_commands.h"
#include "records/record_commands.h"

namespace {

using records::BarsFor;

// Lists the captions in plan order and leaves hidden items out, so one list comparison checks both
// order and visibility. With groupsMarked, an item that begins a group gets a leading "|", which
// brings the separators into the comparison too: 保存, 取消, |连续套打.
QStringList Visible(const std::vector<records::BarItem>& items, bool groupsMarked = false) {
  QStringList captions;
  for (const auto& item : items)
    if (item.visible) captions << (groupsMarked && item.group ? QStringLiteral("|") : QString()) + item.caption;
  return captions;
}

QStringList VisibleMenus(const records::CommandBarsPlan& plan) {
  QStringList captions;
  for (const auto& menu : plan.menus)
    if (menu.visible) captions << menu.caption;
  return captions;
}

// The menus and buttons are indexed in the full plan, hidden ones included, while Visible() and
// VisibleMenus() filter. An index here is therefore a fixed place in the plan, not a place on the
// screen.
TEST(CommandBars, StoredBillWindow) {
  const auto plan = BarsFor(QStringLiteral("票据查询 - 银行支票"));
  EXPECT_EQ(VisibleMenus(plan), (QStringList{"文件(&F)", "编辑(&E)", "操作(&O)"}));
  EXPECT_EQ(Visible(plan.menus[2].items, true),
            (QStringList{"保存", "取消", "|连续套打", "|新增行", "删除行", "|数据转入查询表", "数据转入套打表", "|票据汇总", "|计算器"}));
  EXPECT_EQ(Visible(plan.toolbar, true),
            (QStringList{"|保存", "取消", "|替换", "|票据汇总", "|连续套打", "|打印", "预览", "|页面", "|新增行", "删除行", "|导入",
                         "导出", "|排序", "过滤", "列属性", "|退出"}));
  // Index 17 counts hidden buttons: 排序 is at position 12 of the visible list, counted from 0, and
  // the five management buttons 号码登记 to 作废 stand hidden ahead of 保存.
  EXPECT_EQ(plan.toolbar[17].id, 112) << "排序 shows the icon of 页面";
  EXPECT_EQ(Visible(plan.menus[0].items, true), (QStringList{"打印", "预览", "|页面", "|导入", "导出", "|退出"}));
  EXPECT_EQ(Visible(plan.menus[1].items, true), (QStringList{"查找", "|替换", "排序", "过滤", "列属性", "|冻结列", "行高"}));
  // Hidden items are checked as well, since nothing here looks at item.visible.
  for (const auto& menu : plan.menus)
    for (const auto& item : menu.items) EXPECT_EQ(item.id, 501);
}

TEST(CommandBars, BatchWindowLacksTheTransferToItself) {
  const auto plan = BarsFor(QStringLiteral("批量套打 - 银行支票"));
  EXPECT_EQ(VisibleMenus(plan), (QStringList{"文件(&F)", "编辑(&E)", "操作(&O)"}));
  // Compared with the stored-bill window, 数据转入套打表 is the one entry missing. Groups are not marked
  // in this comparison, so it says nothing about separators.
  EXPECT_EQ(Visible(plan.menus[2].items),
            (QStringList{"保存", "取消", "连续套打", "新增行", "删除行", "数据转入查询表", "票据汇总", "计算器"}));
}

TEST(CommandBars, BillManagementWindow) {
  const auto plan = BarsFor(QStringLiteral("票据管理 - 银行支票"));
  EXPECT_EQ(VisibleMenus(plan), (QStringList{"文件(&F)", "编辑(&E)", "操作(&O)", "管理(&M)"}));
  // The separator moves to the first visible item of a group. With 新增行 hidden, 删除行 carries the
  // mark, and with 数据转入查询表 hidden, 数据转入套打表 does.
  EXPECT_EQ(Visible(plan.menus[2].items, true),
            (QStringList{"保存", "取消", "|连续套打", "|删除行", "|数据转入套打表", "|票据汇总", "|计算器"}));
  EXPECT_EQ(Visible(plan.menus[3].items, true),
            (QStringList{"号码登记", "|出票", "报销", "核销", "作废", "|反出票", "反报销", "反核销", "反作废"}));
  EXPECT_EQ(Visible(plan.toolbar, true).mid(0, 6), (QStringList{"号码登记", "|出票", "报销", "核销", "作废", "|保存"}));
  EXPECT_FALSE(Visible(plan.toolbar).contains(QStringLiteral("新增行")));
  EXPECT_TRUE(Visible(plan.toolbar, true).contains(QStringLiteral("|删除行")));
  // Buttons 1 to 4 are 出票, 报销, 核销 and 作废. They are visible but start disabled; 号码登记 at index 0 is
  // not part of this check.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(plan.toolbar[size_t(i)].enabled);
}

TEST(CommandBars, SummaryWindowsOnlyPrintAndExport) {
  // One caption has a template part and the other is a bare mode word; both must give the same
  // bars.
  for (const char* caption : {"单票汇总 - 银行支票", "多票汇总"}) {
    const auto plan = BarsFor(QString::fromUtf8(caption));
    EXPECT_EQ(VisibleMenus(plan), (QStringList{"文件(&F)"})) << caption;
    EXPECT_EQ(Visible(plan.menus[0].items, true), (QStringList{"打印", "预览", "|页面", "|导出", "|退出"})) << caption;
    EXPECT_EQ(Visible(plan.toolbar, true), (QStringList{"|打印", "预览", "|页面", "|导出", "|退出"})) << caption;
  }
}

TEST(CommandBars, ALookupWindowPrintsExportsAndSummarisesAcrossItsTemplates) {
  const auto plan = BarsFor(QStringLiteral("多票联查"));
  EXPECT_EQ(VisibleMenus(plan), (QStringList{"文件(&F)", "操作(&O)"}));
  EXPECT_EQ(Visible(plan.menus[0].items, true), (QStringList{"打印", "预览", "|页面", "|导出", "|退出"}));
  // 操作 is still menus[2] although 编辑 is hidden, because a hidden menu keeps its place in the plan.
  EXPECT_EQ(Visible(plan.menus[2].items), (QStringList{"票据汇总"}));
  EXPECT_EQ(Visible(plan.toolbar, true), (QStringList{"|票据汇总", "|打印", "预览", "|页面", "|导出", "|退出"}));
}

// Hidden entries are collected too, so a single mode is enough to reach the captions of the whole
// plan.
TEST(CommandBars, EveryCaptionOfTheBarsIsACommand) {
  const auto plan = BarsFor(QStringLiteral("票据管理 - 银行支票"));
  QStringList captions;
  for (const auto& menu : plan.menus)
    for (const auto& item : menu.items) captions << item.caption;
  for (const auto& button : plan.toolbar) captions << button.caption;
  captions.removeDuplicates();
  // The menus hold 6 + 7 + 9 + 9 = 31 different captions. The toolbar repeats captions from the
  // menus and adds none, so a new command or a caption spelled differently on the toolbar changes
  // this number.
  EXPECT_EQ(captions.size(), 31);
  // begin() and end() come from separate calls, so CommandCaptions() has to hand out the same
  // container each time.
  for (const QString& caption : captions)
    EXPECT_NE(std::find(records::CommandCaptions().begin(), records::CommandCaptions().end(), caption), records::CommandCaptions().end())
        << caption.toStdString();
}

// One question to CommandRight: the caption and mode asked about, and the right expected in
// answer.
struct RightCase {
  const char* caption;
  const char* mode;
  const char* right;  // nullptr: none
};

class CommandRight : public ::testing::TestWithParam<RightCase> {};

// A nullptr case demands that no right is returned at all. In the other cases value_or turns a
// missing right into an empty string, which then fails the comparison instead of reading an empty
// optional.
TEST_P(CommandRight, IsTested) {
  const RightCase& c = GetParam();
  const auto right = records::CommandRight(QString::fromUtf8(c.caption), QString::fromUtf8(c.mode));
  if (!c.right) EXPECT_FALSE(right) << c.caption;
  else EXPECT_EQ(right.value_or(QString()), QString::fromUtf8(c.right)) << c.caption;
}

// The right does not follow from the caption and mode by simply joining them. 新增行 asks 批量套打_新增
// even in 票据查询, 删除行 in 票据管理 asks 票据查询_删除, and 导出 changes its right with the mode. A reversing
// command shares the right of the step it undoes: 反核销 asks 核销票据.
INSTANTIATE_TEST_SUITE_P(
    Captions, CommandRight,
    ::testing::Values(RightCase{"新增行", "票据查询", "批量套打_新增"}, RightCase{"新增行", "批量套打", "批量套打_新增"},
                      RightCase{"删除行", "票据查询", "票据查询_删除"}, RightCase{"删除行", "票据管理", "票据查询_删除"},
                      RightCase{"导入", "批量套打", "批量套打_导入"}, RightCase{"导出", "多票联查", "多票联查"},
                      RightCase{"导出", "单票汇总", "票据查询_汇总导出"},
                      RightCase{"连续套打", "票据查询", "票据查询_连续套打"}, RightCase{"票据汇总", "多票联查", "多票联查_汇总"},
                      RightCase{"数据转入查询表", "批量套打", "票据打印"}, RightCase{"数据转入查询表", "票据查询", "票据打印"},
                      RightCase{"数据转入套打表", "票据查询", "批量套打_新增"}, RightCase{"数据转入套打表", "票据管理", "批量套打_新增"},
                      RightCase{"替换", "票据查询", "票据查询_修改"}, RightCase{"替换", "批量套打", "批量套打_修改"},
                      RightCase{"号码登记", "票据管理", "票据登记"}, RightCase{"保存", "票据查询", nullptr},
                      RightCase{"取消", "票据查询", nullptr}, RightCase{"排序", "票据查询", nullptr},
                      RightCase{"过滤", "票据查询", nullptr}, RightCase{"列属性", "票据查询", nullptr},
                      RightCase{"出票", "票据管理", "领用票据"}, RightCase{"反核销", "票据管理", "核销票据"},
                      RightCase{"作废", "票据管理", "作废票据"}, RightCase{"打印", "票据查询", nullptr},
                      RightCase{"计算器", "票据查询", nullptr}, RightCase{"退出", "票据查询", nullptr}));

// MapRight gives two names that can differ: for 单票汇总_导出, shown keeps the name while column becomes
// 票据查询_汇总导出. 多票联查_导出 is shown as plain 多票联查, and 批量套打_新增 passes through unchanged.
TEST(CheckLimitNames, MapsTheModesToTheStoredRights) {
  EXPECT_EQ(records::MapRight(QStringLiteral("票据管理_删除")).shown, QStringLiteral("票据查询_删除"));
  EXPECT_EQ(records::MapRight(QStringLiteral("票据管理_删除")).column, QStringLiteral("票据查询_删除"));
  EXPECT_EQ(records::MapRight(QStringLiteral("多票联查_导出")).shown, QStringLiteral("多票联查"));
  EXPECT_EQ(records::MapRight(QStringLiteral("单票汇总_导出")).shown, QStringLiteral("单票汇总_导出"));
  EXPECT_EQ(records::MapRight(QStringLiteral("单票汇总_导出")).column, QStringLiteral("票据查询_汇总导出"));
  EXPECT_EQ(records::MapRight(QStringLiteral("批量套打_新增")).column, QStringLiteral("批量套打_新增"));
}

// The stored-bill window's commands ask the rights the one table of rights lists for them, in
// every mode: what the rights window shows against each command is what the window tests.
TEST(CommandRights, AreTheOnesTheTableOfRightsListsInEveryMode) {
  for (const QString& mode : {QStringLiteral("票据查询"), QStringLiteral("批量套打"), QStringLiteral("票据管理"), QStringLiteral("单票汇总"),
                              QStringLiteral("多票汇总"), QStringLiteral("多票联查")}) {
    const records::CommandBarsPlan plan = records::BarsFor(mode + QStringLiteral(" - 银行支票"));
    // Gathers what a user can reach: the toolbar plus the items of visible menus. A hidden menu is
    // dropped whole, whatever its items say about themselves; single hidden items are skipped in
    // the loop below.
    std::vector<records::BarItem> shown(plan.toolbar.begin(), plan.toolbar.end());
    for (const auto& menu : plan.menus)
      if (menu.visible) shown.insert(shown.end(), menu.items.begin(), menu.items.end());
    for (const records::BarItem& item : shown) {
      if (!item.visible) continue;
      const auto right = records::CommandRight(item.caption, mode);
      const QStringList listed = frame::RightsOfCommand(mode, item.caption);
      // Comparing lists makes the match exact: a command without a right must have an empty entry
      // in the table, and a command listed with two rights would fail.
      EXPECT_EQ(right ? QStringList{*right} : QStringList(), listed) << mode.toStdString() << " " << item.caption.toStdString();
      // Each command the mode offers is guarded by the table or free by decision.
      EXPECT_TRUE(frame::CommandKnown(mode, item.caption)) << mode.toStdString() << " " << item.caption.toStdString();
    }
    // 修改 is not a caption of the bars, so the loop above never meets it and the right to edit is
    // compared separately.
    const auto edit = records::EditRight(mode);
    EXPECT_EQ(edit ? QStringList{*edit} : QStringList(), frame::RightsOfCommand(mode, QStringLiteral("修改"))) << mode.toStdString();
  }
}

}  // namespace
