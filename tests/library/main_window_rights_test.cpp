// Every road of the main window to a guarded command asks the one table of rights: a clerk
// without the right is told which right he lacks and nothing opens or changes; with it the road
// goes on. The double-clicks (a thumbnail, a row of the 票据管理 overview) are roads like the
// task panel and the navigation bar.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

#include "frame/right_commands.h"
#include "frame/rights_ticks.h"
#include "main_window_fixture.h"
#include "platform/ui/scripted_replies.h"

namespace {

using library_test::MainWindowTest;

const QString kClerk = QStringLiteral("出纳");

// A main window for the clerk, who holds every right the rights window shows but `withheld`,
// with the cheque in the library's first folder and a managed receipt in the 票据管理 overview.
class ClerkWindow {
 public:
  explicit ClerkWindow(const QStringList& withheld) : t_(true, kClerk) {
    auto& db = t_.Account().Db();
    db.Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称, 用户密码) VALUES ('出纳', '')"));
    QStringList sets;
    for (const QString& right : frame::ShownRightColumns())
      sets << QStringLiteral("[%1]=%2").arg(right, withheld.contains(right) ? QStringLiteral("0") : QStringLiteral("-1"));
    db.Execute(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称='出纳'").arg(sets.join(QLatin1Char(','))));
    t_.Account().AddTemplate(QStringLiteral("管理票据"), QStringLiteral("收据"));
    db.Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 票据号码 TEXT(255), 出票 TEXT(1), 报销 TEXT(1), 核销 TEXT(1), 作废 TEXT(1)"));
    db.Execute(QStringLiteral("INSERT INTO [票据查询_收据] (票据号码) VALUES ('0001')"));
    db.Execute(QStringLiteral("INSERT INTO 票据账户 (票据模板名称) VALUES ('收据')"));
    Record();
  }

  library::MainFrm& Main() { return t_.Main(); }
  MainWindowTest& Test() { return t_; }
  const QStringList& Opened() const { return opened_; }

  // What the account set holds that a command could change.
  QString Stored() {
    QStringList counts;
    for (const char* table : {"票据种类表", "票据模板表", "模板明细表", "票据账户", "状态属性", "凭证字", "结算方式"})
      counts << QString::number(t_.Account().Count(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(table))));
    return counts.join(QLatin1Char(' '));
  }

  // Runs the main window's road to `command`: a double-click, a navigation item or the task panel.
  void Run(const QString& command) {
    if (command == QStringLiteral("票据管理")) {
      Main().ShowModule(2);
      QTableWidget* grid = Main().fpSpread1;
      ASSERT_EQ(grid->rowCount(), 1);
      emit grid->cellDoubleClicked(0, 3);
      return;
    }
    Main().LoadTemplates(QStringLiteral("常用票据"), QString());  // the cheque alone
    if (command == QStringLiteral("票据打印")) {
      t_.DoubleClick(0, 0);
      return;
    }
    for (int i = 0; i < int(Main().SubLabel.size()); ++i)
      if (Main().SubLabel[size_t(i)] && Main().SubLabel[size_t(i)]->text() == command) {
        Main().RunNavigationItem(i);
        return;
      }
    t_.Click(0, 0);
    Main().RunTaskCommand(command);
  }

 private:
  // Every window the main window opens is noted instead of shown.
  void Record() {
    library::WindowOpeners& open = library::Openers();
    const auto note = [this](const QString& what) { opened_ << what; };
    open.billEntry = note;
    open.designer = note;
    open.storedBills = note;
    open.cashierBook = note;
    open.multiTemplateLookup = [=] { note(QStringLiteral("多票联查")); return true; };
    open.dataTables = [=](const std::optional<QString>&) { note(QStringLiteral("资料表")); };
    open.folderOrder = [=](QString&) { note(QStringLiteral("重排票夹")); return false; };
    open.statusColours = [=] { note(QStringLiteral("状态属性")); };
    open.basicData = note;
    open.cashierFilter = [=](const QString& caption) { note(caption); return true; };
    open.cashCount = [=] { note(QStringLiteral("现金盘点")); };
    open.reconciliationFilter = [=] { note(QStringLiteral("对账过滤")); return true; };
    open.reconciliation = [=] { note(QStringLiteral("银行对账")); };
    open.periodClosing = [=] { note(QStringLiteral("出纳结账")); };
    open.printSchemes = [=] { note(QStringLiteral("打印方案")); };
    open.templateProperties = [=](const QString& caption, const QString&) { note(caption); return false; };
    open.billAccount = [=](const QString& caption, const QString&) { note(caption); return false; };
  }

  MainWindowTest t_;
  QStringList opened_;
};

// The roads of the main window this test cannot take as a user does (the search runs from its
// own panel's event).
bool Reachable(const QString& command) { return command != QStringLiteral("模板搜索"); }

TEST(MainWindowRights, EveryRoadToAGuardedCommandIsRefusedWithoutItsRightNamingIt) {
  for (const frame::RightCommands& right : frame::RightCommandTable()) {
    for (const frame::GuardedCommand& road : right.commands) {
      if (road.window != frame::kMainWindowCommands || !Reachable(road.command)) continue;
      SCOPED_TRACE((right.right + QStringLiteral(" → ") + road.command).toStdString());
      ClerkWindow clerk({right.right});
      const QString before = clerk.Stored();
      ui::ScriptedReplies replies;
      replies.Push(ui::vbOK);
      clerk.Run(road.command);
      ASSERT_EQ(replies.Requests().size(), 1);
      EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"出纳\"没有\"%1\"权限！").arg(road.shown));
      EXPECT_TRUE(replies.Failures().isEmpty());
      EXPECT_TRUE(clerk.Opened().isEmpty()) << clerk.Opened().join(QLatin1Char(',')).toStdString();
      EXPECT_EQ(clerk.Stored(), before);
    }
  }
}

struct HeldRoad {
  const char* command;
  QStringList withheld;  // rights the clerk lacks that the road does not need
  const char* opens;
};

// With the right the window shows for it, each road opens what it names, whatever else is withheld.
TEST(MainWindowRights, TheRoadsOpenWithTheirOwnRightAlone) {
  const HeldRoad roads[] = {
      {"票据管理", {"票据打印", "批量套打"}, "票据管理 - 收据"},
      {"票据打印", {"票据查询", "批量套打"}, "票据打印 - 银行支票"},
      {"批量套打", {"票据查询"}, "批量套打 - 银行支票"},
      {"票据查询", {"批量套打"}, "票据查询 - 银行支票"},
  };
  for (const HeldRoad& road : roads) {
    SCOPED_TRACE(road.command);
    ClerkWindow clerk(road.withheld);
    ui::ScriptedReplies replies;
    clerk.Run(QString::fromUtf8(road.command));
    EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
    EXPECT_EQ(clerk.Opened(), QStringList{QString::fromUtf8(road.opens)});
  }
}

}  // namespace
