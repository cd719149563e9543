// What the administrator sets in the rights window is what the user can do: the groups 票据设计,
// 票据查询, 批量套打 and 资料表 are rights of their own (opening their window), held while their node is
// ticked or partly ticked; 复制票据 is a right of its own row. Each is saved, shown again as saved,
// and then met by the user on the library's command it guards.

#include <gtest/gtest.h>

#include <QPushButton>

#include "frame/user_rights_window.h"
#include "main_window_fixture.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/tri_state_tree.h"

namespace {

using frame::Frm系统管理_用户权限;
using library_test::MainWindowTest;

const QString kClerk = QStringLiteral("出纳");

struct RightRoad {
  const char* node;     // the node's key in the rights tree, and its right's column
  const char* member;   // one member of the group, unticked to leave the group partly ticked
  const char* command;  // the library's command that the right guards
};

const RightRoad kRoads[] = {
    {"票据设计", "票据设计_模板代码", "票据设计"},
    {"票据查询", "票据查询_删除", "票据查询"},
    {"批量套打", "批量套打_删除", "批量套打"},
    {"资料表", "资料表_保护", "资料表"},
    {"复制票据", nullptr, "复制票据"},
};

// Ticks every right of the clerk but leaves `road`'s node in `tick`, with the box a user clicks.
void SetRights(const RightRoad& road, int tick) {
  Frm系统管理_用户权限 window(kClerk);
  ui::TreeView& tree = *window.TreeView1;
  auto check = [&](const char* key) { emit tree.NodeCheck(tree.Node(QString::fromUtf8(key))); };
  check("全部权限");
  if (tree.Image(tree.Node(QStringLiteral("全部权限"))) != ui::kChecked) check("全部权限");
  if (tick == ui::kUnchecked) check(road.node);
  if (tick == ui::kPartlyChecked) check(road.member);
  ASSERT_EQ(tree.Image(tree.Node(QString::fromUtf8(road.node))), tick);
  window.BtnOK->click();
}

int ShownTick(const RightRoad& road) {
  Frm系统管理_用户权限 window(kClerk);
  return window.TreeView1->Image(window.TreeView1->Node(QString::fromUtf8(road.node)));
}

TEST(RightsWindowCommands, EachRightIsHeldAsItsNodeShowsAndGuardsItsCommand) {
  MainWindowTest t(true, kClerk);
  t.Account().Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称, 用户密码) VALUES ('出纳', '')"));
  QStringList opened;
  library::Openers().designer = [&](const QString& caption) { opened << caption; };
  library::Openers().storedBills = [&](const QString& caption) { opened << caption; };
  library::Openers().dataTables = [&](const std::optional<QString>&) { opened << QStringLiteral("资料表"); };
  for (const RightRoad& road : kRoads) {
    for (const int tick : {ui::kUnchecked, ui::kPartlyChecked, ui::kChecked}) {
      if (!road.member && tick == ui::kPartlyChecked) continue;  // a right of its own row has no members
      SCOPED_TRACE(std::string(road.node) + (tick == ui::kChecked ? " ticked" : tick == ui::kUnchecked ? " unticked" : " partly ticked"));
      SetRights(road, tick);
      const bool held = tick != ui::kUnchecked;
      EXPECT_EQ(t.Account().Scalar(QStringLiteral("SELECT [%1] FROM 系统登录表 WHERE 用户名称='出纳'").arg(QString::fromUtf8(road.node))),
                held ? QStringLiteral("True") : QStringLiteral("False"));
      EXPECT_EQ(ShownTick(road), tick) << "shown again as saved";

      // The clerk's command: refused naming the right, or done.
      opened.clear();
      t.Main().TemplateClip.clear();
      t.Click(0, 0);
      ui::ScriptedReplies replies;
      if (!held) replies.Push(ui::vbOK);
      t.Main().RunTaskCommand(QString::fromUtf8(road.command));
      if (held) {
        EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
      } else {
        ASSERT_EQ(replies.Requests().size(), 1);
        EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"出纳\"没有\"%1\"权限！").arg(QString::fromUtf8(road.node)));
      }
      const bool done = road.member ? !opened.isEmpty() : t.Main().TemplateClip == QStringLiteral("复制|银行支票");
      EXPECT_EQ(done, held);
      EXPECT_TRUE(replies.Failures().isEmpty());
    }
  }
}

}  // namespace
