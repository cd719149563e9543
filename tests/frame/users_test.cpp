// Users and passwords: the user list, the user edit dialog in its three uses, and the rights
// window with its tri-state tree.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "frame/password_hash.h"
#include "frame/rights.h"
#include "frame/rights_ticks.h"
#include "frame/user_edit_dialog.h"
#include "frame/user_list_window.h"
#include "frame/user_rights_window.h"
#include "frame_test_support.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/tri_state_tree.h"

namespace {

using frame::Frm系统管理_用户管理;
using frame::Frm系统管理_用户管理_子项;
using frame::Frm系统管理_用户权限;
using frame_test::Exec;
using frame_test::Scalar;
using frame_test::ShowActive;
using frame_test::TypeInto;

// Exercises the handling of users: the list with its buttons, the dialog that adds, renames or
// changes a password, and the window that edits a user's rights. The base fixture logs in first,
// because the windows work on the open account set. Tests act through the windows and then read
// 系统登录表 directly to see what was stored. Modal dialogs need their handler, and messages their
// reply, before the click that opens them. RightsWindowTest adds helpers for finding a node by
// key, reading its tick and setting all rights of a user at once.
class UsersTest : public frame_test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LogIn());
  }
  QStringList Listed(const Frm系统管理_用户管理& list) {
    QStringList names;
    for (QTreeWidgetItem* node : list.TreeView1->Nodes()) names << node->text(0);
    return names;
  }
  // Setting the current item in code is not a mouse click, so NodeClick is emitted by hand; the
  // buttons of the list react to that signal.
  void Select(Frm系统管理_用户管理& list, const QString& name) {
    list.TreeView1->setCurrentItem(list.TreeView1->Node(name));
    emit list.TreeView1->NodeClick(list.TreeView1->Node(name));
  }
  // 新增用户 with an empty password, as the user list's dialog adds it.
  void AddUser(const QString& name) {
    // Works the dialog directly instead of through the list. The password boxes are left
    // untouched, so both are empty and agree.
    Frm系统管理_用户管理_子项 dialog;
    dialog.PrepareAdd();
    ShowActive(dialog);
    TypeInto(dialog.UseName, name);
    replies_.Push(ui::vbOK);
    dialog.OkClicked();
    EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("新增用户成功！"));
  }
  // Returns the value as stored, for PasswordMatches to judge. The name is placed in the SQL
  // unescaped, so callers must pass names without a quote.
  automation::Variant StoredPassword(const QString& user) {
    return Scalar(AccountSet(), QStringLiteral("SELECT 用户密码 FROM 系统登录表 WHERE 用户名称='%1'").arg(user));
  }
};

TEST_F(UsersTest, AddRenameChangePasswordAndDelete) {
  Frm系统管理_用户管理 list;
  EXPECT_EQ(Listed(list), QStringList{QStringLiteral("系统管理员")});
  // Nothing is selected yet, so there is no user to change or delete.
  EXPECT_FALSE(list.BtnModify->isEnabled());
  EXPECT_FALSE(list.BtnDel->isEnabled());

  // 新增用户
  frame_test::OnNextModal<Frm系统管理_用户管理_子项>([](Frm系统管理_用户管理_子项& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新增用户"));
    EXPECT_EQ(dialog.NewPsw->PasswordChar(), QStringLiteral("*"));
    EXPECT_EQ(dialog.ConFirmPsw->PasswordChar(), QStringLiteral("*"));
    EXPECT_EQ(dialog.UseName->PasswordChar(), QString());
    TypeInto(dialog.UseName, QStringLiteral("出纳"));
    TypeInto(dialog.NewPsw, QStringLiteral("pw1"));
    TypeInto(dialog.ConFirmPsw, QStringLiteral("pw1"));
    // The box inside the control shows one star for each typed character, while the password
    // itself still reaches the save, as the match with pw1 below shows.
    EXPECT_EQ(dialog.NewPsw->Text1()->toPlainText(), QStringLiteral("***"));
    dialog.BtnOK->click();
  });
  replies_.Push(ui::vbOK);
  list.BtnAdd->click();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("新增用户成功！"));
  EXPECT_TRUE(Listed(list).contains(QStringLiteral("出纳")));
  EXPECT_TRUE(frame::PasswordMatches(StoredPassword(QStringLiteral("出纳")), QStringLiteral("pw1")));
  // The match above alone would also hold for a password kept in plain text; this rules that out.
  EXPECT_NE(StoredPassword(QStringLiteral("出纳")).toString(), QStringLiteral("pw1"));

  // 修改用户
  Select(list, QStringLiteral("出纳"));
  EXPECT_TRUE(list.BtnModify->isEnabled());
  EXPECT_TRUE(list.BtnDel->isEnabled());
  frame_test::OnNextModal<Frm系统管理_用户管理_子项>([](Frm系统管理_用户管理_子项& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("修改用户 - 出纳"));
    EXPECT_EQ(dialog.UseName->Text(), QStringLiteral("出纳"));
    // Renaming does not touch the password, so its boxes are locked. That the old pw1 still
    // matches under the new name is checked after the save.
    EXPECT_FALSE(dialog.NewPsw->Enabled());
    EXPECT_FALSE(dialog.ConFirmPsw->Enabled());
    TypeInto(dialog.UseName, QStringLiteral("会计"));
    dialog.BtnOK->click();
  });
  replies_.Push(ui::vbOK);
  list.BtnModify->click();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("修改用户成功！"));
  // Still two users: the row was renamed and not copied under a second name.
  EXPECT_EQ(Listed(list).size(), 2);
  EXPECT_TRUE(Listed(list).contains(QStringLiteral("会计")));
  EXPECT_TRUE(frame::PasswordMatches(StoredPassword(QStringLiteral("会计")), QStringLiteral("pw1")));

  // 修改密码, as the user 会计
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("会计"));
  {
    Frm系统管理_用户管理_子项 dialog;
    dialog.PreparePasswordChange(QStringLiteral("会计"));
    // In this use the name box takes the old password, so its label changes and its text is
    // masked.
    EXPECT_EQ(dialog.LblName->text(), QStringLiteral("旧 密 码："));
    EXPECT_EQ(dialog.UseName->PasswordChar(), QStringLiteral("*"));
    ShowActive(dialog);
    // The same dialog object goes through three attempts, a wrong old password, a differing
    // confirmation and a correct set, which shows that a refusal leaves it usable.
    TypeInto(dialog.UseName, QStringLiteral("wrong"));
    replies_.Push(ui::vbOK);
    dialog.OkClicked();
    EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("旧密码错误！"));
    TypeInto(dialog.UseName, QStringLiteral("pw1"));
    TypeInto(dialog.NewPsw, QStringLiteral("pw2"));
    TypeInto(dialog.ConFirmPsw, QStringLiteral("pw3"));
    replies_.Push(ui::vbOK);
    dialog.OkClicked();
    EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("新密码与确认密码不符！"));
    // Just the confirmation is typed again; the old and the new password are still in their boxes
    // after the refusal.
    TypeInto(dialog.ConFirmPsw, QStringLiteral("pw2"));
    replies_.Push(ui::vbOK);
    dialog.OkClicked();
    EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("修改密码成功！"));
    // Changing a password leaves ResultDlg false even when it succeeds. A caller can't use it to
    // detect success here, as it can after adding or renaming.
    EXPECT_FALSE(dialog.ResultDlg);
  }
  EXPECT_TRUE(frame::PasswordMatches(StoredPassword(QStringLiteral("会计")), QStringLiteral("pw2")));

  // 删除用户: Cancel keeps the user, OK removes it; the list reloads either way.
  Select(list, QStringLiteral("会计"));
  replies_.Push(ui::vbCancel);
  list.BtnDel->click();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("确定删除用户\"会计\"吗？"));
  EXPECT_EQ(Listed(list).size(), 2);
  // The reload drops the selection, so the button is off again after a cancelled delete and the
  // user has to be selected anew below.
  EXPECT_FALSE(list.BtnDel->isEnabled());
  Select(list, QStringLiteral("会计"));
  replies_.Push(ui::vbOK);
  list.BtnDel->click();
  EXPECT_EQ(Listed(list), QStringList{QStringLiteral("系统管理员")});
}

TEST_F(UsersTest, TheAdministratorCannotBeRenamedOrDeleted) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  Frm系统管理_用户管理 list;
  // Selecting an ordinary user first matters: the buttons are off when the window opens, so
  // without this step the test could not tell whether selecting the administrator turns them off.
  Select(list, QStringLiteral("出纳"));
  Select(list, QStringLiteral("系统管理员"));
  EXPECT_FALSE(list.BtnModify->isEnabled());
  EXPECT_FALSE(list.BtnDel->isEnabled());
  EXPECT_TRUE(list.BtnAdd->isEnabled());
  EXPECT_TRUE(list.BtnSet->isEnabled());
}

// Names that differ in case alone count as the same user: with Clerk in the table, a new clerk is
// refused. Renaming must leave the user's own row out of that comparison, or Clerk could not
// become CLERK.
TEST_F(UsersTest, NamesAreRefusedAsTheLookupsCompareThem) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('Clerk','')"));
  struct Case {
    const char* caption;  // "" for a new user, else the user renamed
    const char* name;
    const char* message;  // "" when accepted
  } cases[] = {
      {"", "", "用户名称不能为空！"},
      {"", "Clerk", "用户\"Clerk\"已存在！"},
      {"", "clerk", "用户\"clerk\"已存在！"},
      {"Clerk", "系统管理员", "用户\"系统管理员\"已存在！"},
      {"Clerk", "CLERK", ""},  // a user may change the case of their own name
      {"", "O'Brien", ""},     // a quote is text, not SQL
  };
  // The cases run in order on one table, so what an accepted one stores stays for the next. The
  // rename to CLERK comes after the rows that need Clerk.
  for (const Case& c : cases) {
    Frm系统管理_用户管理_子项 dialog;
    if (*c.caption)
      dialog.PrepareRename(QString::fromUtf8(c.caption));
    else
      dialog.PrepareAdd();
    ShowActive(dialog);
    TypeInto(dialog.UseName, QString::fromUtf8(c.name));
    // Queued for accepted names too, because success also ends in a message.
    replies_.Push(ui::vbOK);
    dialog.OkClicked();
    if (*c.message) {
      EXPECT_EQ(replies_.LastRequest().prompt, QString::fromUtf8(c.message)) << c.name;
      EXPECT_FALSE(dialog.ResultDlg) << c.name;
    } else {
      EXPECT_TRUE(dialog.ResultDlg) << c.name;
    }
  }
  // The doubled quote is the SQL spelling of one apostrophe, so this finds the name exactly as it
  // was typed.
  EXPECT_EQ(Scalar(AccountSet(), QStringLiteral("SELECT COUNT(*) FROM 系统登录表 WHERE 用户名称='O''Brien'")).toLong(), 1);
  // With the administrator left out by ID and O'Brien by name, the renamed user remains. The
  // strings are compared in C++ with regard to case, so this proves that the new spelling was
  // stored.
  EXPECT_EQ(Scalar(AccountSet(), QStringLiteral("SELECT 用户名称 FROM 系统登录表 WHERE ID>1 AND 用户名称<>'O''Brien'")).toString(),
            QStringLiteral("CLERK"));
}

TEST_F(UsersTest, ANewUserWithAnEmptyPasswordLogsInWithAnEmptyBox) {
  AddUser(QStringLiteral("临时"));
  // An empty password is stored as empty text instead of a hash, and the next line shows that the
  // comparison accepts an empty box for it.
  EXPECT_EQ(StoredPassword(QStringLiteral("临时")).toString(), QString());
  EXPECT_TRUE(frame::PasswordMatches(StoredPassword(QStringLiteral("临时")), QString()));
}

// Gives the rights tests access by node key and a way to put a user into a known state. A node's
// tick is held as its image, which is why State returns an image number to compare with the ui
// constants.
class RightsWindowTest : public UsersTest {
 protected:
  QTreeWidgetItem* Node(Frm系统管理_用户权限& w, const char* key) { return w.TreeView1->Node(QString::fromUtf8(key)); }
  int State(Frm系统管理_用户权限& w, const char* key) { return w.TreeView1->Image(Node(w, key)); }
  // Writes one value, -1 for held or 0 for not, to every column the rights window shows, the four
  // group rights included. Leaving those out would let a group show partly ticked when all its
  // members are off.
  void SetAllRights(const QString& user, int value) {
    QStringList sets;
    for (const QString& right : frame::ShownRightColumns()) sets << QStringLiteral("[%1]=%2").arg(right).arg(value);
    Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称='%2'").arg(sets.join(','), user));
  }
};

TEST_F(RightsWindowTest, GroupsShowWhatTheirRightsHold) {
  // The insert names no rights, so their values would be the columns' defaults; setting them all
  // right after makes the starting state certain.
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  SetAllRights(QStringLiteral("出纳"), 0);
  {
    Frm系统管理_用户权限 none(QStringLiteral("出纳"));
    EXPECT_EQ(none.windowTitle(), QStringLiteral("权限设置 - 出纳"));
    for (QTreeWidgetItem* node : none.TreeView1->Nodes()) EXPECT_EQ(none.TreeView1->Image(node), ui::kUnchecked);
  }
  SetAllRights(QStringLiteral("出纳"), -1);
  {
    Frm系统管理_用户权限 all(QStringLiteral("出纳"));
    for (QTreeWidgetItem* node : all.TreeView1->Nodes()) EXPECT_EQ(all.TreeView1->Image(node), ui::kChecked);
  }
  // One leaf is taken from a full set. The loss must show at each level above it, 票据设计, R票据打印 and
  // the root, while the separate branch R出纳管理 stays fully ticked. The column says 条形码, but the
  // node to look at is 二维码.
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 票据设计_条形码=0 WHERE 用户名称='出纳'"));
  Frm系统管理_用户权限 some(QStringLiteral("出纳"));
  EXPECT_EQ(State(some, "票据设计_二维码"), ui::kUnchecked);
  EXPECT_EQ(State(some, "票据设计"), ui::kPartlyChecked);
  EXPECT_EQ(State(some, "R票据打印"), ui::kPartlyChecked);
  EXPECT_EQ(State(some, "全部权限"), ui::kPartlyChecked);
  EXPECT_EQ(State(some, "R出纳管理"), ui::kChecked);
}

TEST_F(RightsWindowTest, ClicksFollowTheTriStateRulesAndOkSavesEveryRight) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  SetAllRights(QStringLiteral("出纳"), 0);
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 票据查询=-1, 复制票据=0 WHERE 用户名称='出纳'"));
  Frm系统管理_用户权限 window(QStringLiteral("出纳"));
  window.show();
  // Emits the signal for a change of tick directly, so the rules can be tested apart from where
  // the mouse has to hit.
  auto click = [&](const char* key) { emit window.TreeView1->NodeCheck(Node(window, key)); };

  click("票据设计_二维码");  // a leaf changes alone; its groups follow
  EXPECT_EQ(State(window, "票据设计_二维码"), ui::kChecked);
  // A neighbour in the same group, which must not follow the leaf that was clicked.
  EXPECT_EQ(State(window, "票据设计_图片"), ui::kUnchecked);
  EXPECT_EQ(State(window, "票据设计"), ui::kPartlyChecked);
  EXPECT_EQ(State(window, "全部权限"), ui::kPartlyChecked);
  click("票据设计");  // partly checked: checks the whole group
  EXPECT_EQ(State(window, "票据设计_图片"), ui::kChecked);
  EXPECT_EQ(State(window, "票据设计"), ui::kChecked);
  click("票据设计");  // checked: unchecks it all
  EXPECT_EQ(State(window, "票据设计_二维码"), ui::kUnchecked);
  // One click on the root reaches all nodes below it, whatever mixture of ticks they had.
  click("全部权限");
  for (QTreeWidgetItem* node : window.TreeView1->Nodes()) EXPECT_EQ(window.TreeView1->Image(node), ui::kChecked);

  window.BtnOK->click();
  // Every right the window shows is saved as shown: the leaves, 复制票据 and the group rights.
  for (const QString& right : frame::ShownRightColumns())
    EXPECT_TRUE(Scalar(AccountSet(), QStringLiteral("SELECT [%1] FROM 系统登录表 WHERE 用户名称='出纳'").arg(right)).toBool())
        << right.toStdString();
}

// A group right held with none of its members (as an account set of an older program gives
// every user): the node shows partly ticked, so the administrator sees it; saved untouched it
// stays held, and ticking then unticking the node takes it away.
TEST_F(RightsWindowTest, AGroupRightHeldWithoutMembersShowsAndCanBeTakenAway) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  SetAllRights(QStringLiteral("出纳"), 0);
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 票据查询=-1 WHERE 用户名称='出纳'"));
  // Reads the table at each call, so the same helper tells the state after either save.
  auto held = [&] { return Scalar(AccountSet(), QStringLiteral("SELECT 票据查询 FROM 系统登录表 WHERE 用户名称='出纳'")).toBool(); };
  {
    Frm系统管理_用户权限 window(QStringLiteral("出纳"));
    EXPECT_EQ(State(window, "票据查询"), ui::kPartlyChecked);
    EXPECT_EQ(State(window, "票据查询_修改"), ui::kUnchecked);
    EXPECT_EQ(State(window, "R票据打印"), ui::kPartlyChecked);
    EXPECT_EQ(State(window, "票据设计"), ui::kUnchecked);
    // Saved without a single click: opening the window and confirming must not lose a right that
    // has no ticked member.
    window.BtnOK->click();
  }
  EXPECT_TRUE(held());
  {
    Frm系统管理_用户权限 window(QStringLiteral("出纳"));
    // The first click turns the partly ticked node into a fully ticked one and takes its members
    // along; the second clears them all. It takes both clicks to get from partly ticked to
    // unticked.
    emit window.TreeView1->NodeCheck(Node(window, "票据查询"));
    EXPECT_EQ(State(window, "票据查询_修改"), ui::kChecked);
    emit window.TreeView1->NodeCheck(Node(window, "票据查询"));
    EXPECT_EQ(State(window, "票据查询"), ui::kUnchecked);
    EXPECT_EQ(State(window, "全部权限"), ui::kUnchecked);
    window.BtnOK->click();
  }
  // Clearing the tick must reach the group's own column, not just the columns of its members.
  EXPECT_FALSE(held());
  // Opened again from the table, so the unticked node reflects what was saved and not the earlier
  // window's state.
  Frm系统管理_用户权限 window(QStringLiteral("出纳"));
  EXPECT_EQ(State(window, "票据查询"), ui::kUnchecked);
}

// A user added in the user list holds no right, the group rights included, whatever the
// columns' defaults; the window shows every node unticked. The administrator keeps every right.
TEST_F(RightsWindowTest, ANewUserHoldsNoRight) {
  // Goes through the real dialog, since the rights a new user starts with are set by its save; a
  // plain INSERT would test the columns' defaults instead.
  AddUser(QStringLiteral("出纳"));
  for (const QString& right : frame::ShownRightColumns()) {
    EXPECT_FALSE(Scalar(AccountSet(), QStringLiteral("SELECT [%1] FROM 系统登录表 WHERE 用户名称='出纳'").arg(right)).toBool())
        << right.toStdString();
    // Guards against a save that clears the rights in all rows instead of in the new user's row.
    EXPECT_TRUE(Scalar(AccountSet(), QStringLiteral("SELECT [%1] FROM 系统登录表 WHERE 用户名称='系统管理员'").arg(right)).toBool())
        << right.toStdString();
  }
  Frm系统管理_用户权限 window(QStringLiteral("出纳"));
  for (QTreeWidgetItem* node : window.TreeView1->Nodes()) EXPECT_EQ(window.TreeView1->Image(node), ui::kUnchecked);
}

// The tick follows the box and the space bar; a click on a node's caption only selects it.
TEST_F(RightsWindowTest, OnlyTheBoxOrTheSpaceBarChangesATick) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  SetAllRights(QStringLiteral("出纳"), 0);
  Frm系统管理_用户权限 window(QStringLiteral("出纳"));
  ShowActive(window);
  ui::TreeView& tree = *window.TreeView1;
  QTreeWidgetItem* root = Node(window, "全部权限");
  const QRect box = tree.PictureRect(root);
  // Without a real rectangle, the clicks computed from it would land in the wrong place and the
  // checks below would mean nothing.
  ASSERT_FALSE(box.isEmpty());
  const QRect row = tree.visualItemRect(root);
  // A point on the caption, a quarter of the way from the box to the end of the row. With the box
  // ending at x = 40 and the row at 240, it is 40 + 200 / 4 = 90.
  const QPoint caption(box.right() + (row.right() - box.right()) / 4, row.center().y());
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, caption);
  EXPECT_EQ(tree.currentItem(), root) << "the caption selects";
  EXPECT_EQ(State(window, "全部权限"), ui::kUnchecked) << "the caption leaves the tick";
  EXPECT_EQ(State(window, "新建票夹"), ui::kUnchecked);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
  EXPECT_EQ(State(window, "全部权限"), ui::kChecked) << "the box ticks";
  EXPECT_EQ(State(window, "新建票夹"), ui::kChecked);
  // The key acts on the current node, which is still the root after the clicks above.
  QTest::keyClick(&tree, Qt::Key_Space);
  EXPECT_EQ(State(window, "全部权限"), ui::kUnchecked) << "the space bar unticks";
  // A double click also contains ordinary presses, so it could change the tick if the caption
  // counted as part of the box.
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, caption);
  EXPECT_EQ(State(window, "全部权限"), ui::kUnchecked) << "a double click on the caption opens or closes the node only";
  window.BtnOK->click();
  // The tick set by the box was removed with the space bar before OK, and that last state is the
  // one saved.
  EXPECT_FALSE(Scalar(AccountSet(), QStringLiteral("SELECT 新建票夹 FROM 系统登录表 WHERE 用户名称='出纳'")).toBool());
}

TEST_F(RightsWindowTest, CancelLeavesTheTableUntouched) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  SetAllRights(QStringLiteral("出纳"), 0);
  Frm系统管理_用户权限 window(QStringLiteral("出纳"));
  // Ticks everything in the window, so a save made by mistake would show in the column read below.
  emit window.TreeView1->NodeCheck(Node(window, "全部权限"));
  window.BtnCancel->click();
  EXPECT_FALSE(Scalar(AccountSet(), QStringLiteral("SELECT 新建票夹 FROM 系统登录表 WHERE 用户名称='出纳'")).toBool());
}

}  // namespace
