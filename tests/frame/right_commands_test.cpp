// The one table of the rights and the commands they guard: every right the rights window shows
// guards a command, every command's right is a column of the user table, and the check of a
// command refuses exactly while one of its rights is withheld, naming it.

#include <gtest/gtest.h>

#include <QSet>

#include "frame/right_commands.h"
#include "frame/rights.h"
#include "frame/rights_ticks.h"
#include "frame_test_support.h"
#include "platform/ui/scripted_replies.h"

namespace {

using frame_test::Exec;

TEST(RightCommands, EveryRightTheWindowShowsGuardsACommandAndNoOtherRightIsAsked) {
  QSet<QString> guarding;
  for (const frame::RightCommands& right : frame::RightCommandTable()) {
    EXPECT_FALSE(right.commands.empty()) << right.right.toStdString();
    guarding << right.right;
  }
  const QStringList shown = frame::ShownRightColumns();
  for (const QString& right : shown) EXPECT_TRUE(guarding.contains(right)) << right.toStdString() << " guards nothing";
  for (const QString& right : guarding) EXPECT_TRUE(shown.contains(right)) << right.toStdString() << " is not in the window";
}

// A command is either guarded or free, never both: a free command that the table also guards would
// say two things of one road.
TEST(RightCommands, NoCommandIsBothGuardedAndFree) {
  for (const frame::RightCommands& right : frame::RightCommandTable())
    for (const frame::GuardedCommand& road : right.commands)
      EXPECT_FALSE(frame::CommandFree(road.window, road.command))
          << road.window.toStdString() << " " << road.command.toStdString() << " is guarded by " << right.right.toStdString();
  for (const frame::FreeCommands& free : frame::FreeCommandList()) EXPECT_FALSE(free.why.isEmpty()) << free.commands.join(',').toStdString();
}

struct RoadCase {
  const char* window;
  const char* command;
  QStringList rights;  // in the order they are asked
  const char* why;
};

class CommandRights : public ::testing::TestWithParam<RoadCase> {};

TEST_P(CommandRights, AreTheRightsTheWindowShowsForIt) {
  const RoadCase& c = GetParam();
  EXPECT_EQ(frame::RightsOfCommand(QString::fromUtf8(c.window), QString::fromUtf8(c.command)), c.rights) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CommandRights,
    ::testing::Values(
        RoadCase{"主界面", "票据管理", {"票据查询"}, "the ledger overview's double-click shows stored bills"},
        RoadCase{"主界面", "批量套打", {"批量套打"}, "the 批量套打 node opens 批量套打, not 票据查询"},
        RoadCase{"主界面", "票据查询", {"票据查询"}, "the task panel's 票据查询"},
        RoadCase{"主界面", "票据打印", {"票据打印"}, "a thumbnail's double-click opens bill entry"},
        RoadCase{"票据打印", "保存", {"票据打印"}, "bill entry stores a bill"},
        RoadCase{"票据打印", "打印", {"票据打印"}, "bill entry prints (and stores) a bill"},
        RoadCase{"票据打印", "预览", {"票据打印"}, "the preview prints as well"},
        RoadCase{"票据管理", "出票", {"领用票据"}, "issuing a bill"},
        RoadCase{"票据管理", "反出票", {"领用票据"}, "taking the issue back"},
        RoadCase{"票据管理", "报销", {"报销票据"}, ""},
        RoadCase{"票据管理", "核销", {"核销票据"}, ""},
        RoadCase{"票据管理", "反作废", {"作废票据"}, ""},
        RoadCase{"票据管理", "号码登记", {"票据登记"}, ""},
        RoadCase{"票据设计", "删除", {"票据设计_删除"}, "the menus' 删除 and the Delete key"},
        RoadCase{"票据设计", "粘贴", {"票据设计_新增"}, "粘贴 adds elements, from every surface"},
        RoadCase{"票据设计", "二维码", {"票据设计_条形码", "票据设计_新增"}, "a tool asks its kind, then 新增"},
        RoadCase{"票据设计", "全部智能定位", {"票据设计_智能定位"}, ""},
        RoadCase{"票据设计", "复制", {}, "copying changes nothing"},
        RoadCase{"资料表", "选取", {"资料表"}, "the picker a drop-down's or a grid's button opens"},
        RoadCase{"资料表", "粘贴行", {"资料表_新增行"}, "pasted rows are new rows"},
        RoadCase{"票据打印", "保存资料", {"资料表_新增行"}, "bill entry adds a row to a data table"},
        RoadCase{"在线模板", "下载", {"导入模板"}, "a downloaded template is imported into the library"},
        RoadCase{"主界面", "重排票夹", {}, "reordering folders tests no right"},
        RoadCase{"主界面", "用户管理", {}, "open to the administrator alone, by his name"},
        RoadCase{"票据打印", "打印方案", {"打印方案"}, "the question of a print without a scheme opens the scheme window"},
        RoadCase{"打印设置", "打印方案", {"打印方案"}, "so does the question of the print settings"},
        RoadCase{"连续套打", "打印方案", {"打印方案"}, "and the question of continuous printing"},
        RoadCase{"打印方案", "删除", {"打印方案"}, "the scheme window's commands store schemes"},
        RoadCase{"打印方案_子项", "完成", {"打印方案"}, "the wizard's last step stores the scheme"},
        RoadCase{"打印方案_子项", "下一步", {}, "its other steps store nothing"},
        RoadCase{"批量套打", "数据转入查询表", {"票据打印"}, "the batch rows become stored bills"},
        RoadCase{"票据查询", "数据转入查询表", {"票据打印"}, "the stored bills are stored again"},
        RoadCase{"票据查询", "数据转入套打表", {"批量套打_新增"}, "the stored bills become batch rows"},
        RoadCase{"票据管理", "数据转入套打表", {"批量套打_新增"}, "from the ledger as well"},
        RoadCase{"票据查询", "修改", {"票据查询_修改"}, "a key typed into a stored bill's cell"},
        RoadCase{"批量套打", "修改", {"批量套打_修改"}, "a key typed into a stored batch row's cell"},
        RoadCase{"批量套打", "替换", {"批量套打_修改"}, "替换 changes batch rows"},
        RoadCase{"票据打印", "DrawPrt", {"票据打印"}, "a script prints as 打印 does"},
        RoadCase{"票据打印", "Save", {"票据打印"}, "a script stores as 保存 does"},
        RoadCase{"出纳初始数据", "企业未达", {"账户管理"}, "the accounts' opening items"},
        RoadCase{"现金日记账", "全部过账", {"现金日记账"}, "the cash book posts its rows"},
        RoadCase{"银行对账单录入", "保存", {"银行对账单"}, "the statement's entry window stores lines"},
        RoadCase{"现金日报表", "导出", {}, "a report's export shows what its opening right allowed"},
        RoadCase{"银行对账", "取消", {"银行对账"}, "the reconciliation's 取消 takes ticks back"}));

class CommandRefusedTest : public frame_test::ProgramFolderTest {};

TEST_F(CommandRefusedTest, RefusesWhileOneRightIsWithheldNamingEachMissingOne) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  const auto connection = data::OpenConnection(frame_test::AccountConnectionString(AccountSet()));
  const QString clerk = QStringLiteral("出纳");
  struct Step {
    const char* rights;  // the clerk's rights as SQL
    bool refused;
    QStringList warnings;
  };
  const Step steps[] = {
      {"票据设计_条形码=-1, 票据设计_新增=-1", false, {}},
      {"票据设计_条形码=0, 票据设计_新增=-1", true, {"用户\"出纳\"没有\"二维码\"权限！"}},
      {"票据设计_条形码=-1, 票据设计_新增=0", true, {"用户\"出纳\"没有\"新增\"权限！"}},
      {"票据设计_条形码=0, 票据设计_新增=0", true, {"用户\"出纳\"没有\"二维码\"权限！", "用户\"出纳\"没有\"新增\"权限！"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.rights);
    Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称='出纳'").arg(QString::fromUtf8(step.rights)));
    ui::ScriptedReplies replies;
    for (int i = 0; i < step.warnings.size(); ++i) replies.Push(ui::vbOK);
    EXPECT_EQ(frame::CommandRefused(*connection, clerk, frame::kDesignerCommands, QStringLiteral("二维码")), step.refused);
    QStringList prompts;
    for (const auto& request : replies.Requests()) prompts << request.prompt;
    EXPECT_EQ(prompts, step.warnings);
  }
  // The ledger's marks name the right as the rights window shows it.
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 领用票据=0 WHERE 用户名称='出纳'"));
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    EXPECT_TRUE(frame::CommandRefused(*connection, clerk, frame::kLedgerCommands, QStringLiteral("出票")));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"出纳\"没有\"领用票据\"权限！"));
  }
  // A command no right guards passes without a word.
  ui::ScriptedReplies replies;
  EXPECT_FALSE(frame::CommandRefused(*connection, clerk, frame::kLedgerCommands, QStringLiteral("查找")));
  EXPECT_TRUE(replies.Requests().isEmpty());
}

}  // namespace
