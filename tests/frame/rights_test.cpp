// The rights tree and CheckLimit.

#include <gtest/gtest.h>

#include <QSet>

#include "frame/rights.h"
#include "frame/rights_ticks.h"
#include "platform/ui/tri_state_tree.h"
#include "frame_test_support.h"
#include "platform/data/data_error.h"

namespace {

using frame_test::Exec;

// Checks the list of rights behind the rights window, the conversion between stored rights and
// ticks, and the lookup that grants or refuses a right. The tree and tick tests work on data in
// memory. The tests on this fixture edit 系统登录表 in the account set with Exec and then open a
// connection to ask about a user. The two lookups answer in opposite senses: RightGranted is true
// when the right is held, CheckLimit is true when the user is refused. A refusal by CheckLimit
// shows a warning, so its reply has to be queued before the call.
class RightsTest : public frame_test::ProgramFolderTest {
 protected:
  std::shared_ptr<data::Connection> Open() { return data::OpenConnection(frame_test::AccountConnectionString(AccountSet())); }
};

TEST(RightsTree, HasFourGroupsAnd86RightsInTreeOrder) {
  const QStringList rights = frame::TreeRightColumns();
  EXPECT_EQ(rights.size(), 86);
  EXPECT_EQ(rights.first(), QStringLiteral("票据打印"));
  EXPECT_EQ(rights[1], QStringLiteral("票据查询_修改"));
  EXPECT_EQ(rights.last(), QStringLiteral("VantrelUpdate"));
  // The set drops duplicates, so a size of 86 here together with 86 above proves that no column is
  // listed twice.
  EXPECT_EQ(QSet<QString>(rights.begin(), rights.end()).size(), 86);
  EXPECT_TRUE(rights.contains(QStringLiteral("票据设计_条形码")));
  // Neighbours are compared by position, because the order is part of what is tested. If 图片 were
  // absent, indexOf would give -1 and the test would read index 0, 票据打印, which fails the
  // comparison instead of reading outside the list.
  EXPECT_EQ(rights[rights.indexOf(QStringLiteral("票据设计_图片")) + 1], QStringLiteral("票据设计_表格"));
  EXPECT_TRUE(rights.contains(QStringLiteral("新建票夹")));
  EXPECT_FALSE(rights.contains(QStringLiteral("票据设计")));  // a sub-group, not a leaf
  // Copying a template is a right of its own, between cutting and pasting.
  EXPECT_EQ(rights[rights.indexOf(QStringLiteral("剪切票据")) + 1], QStringLiteral("复制票据"));
  EXPECT_EQ(rights[rights.indexOf(QStringLiteral("复制票据")) + 1], QStringLiteral("粘贴票据"));

  const auto& tree = frame::RightsTree();
  EXPECT_EQ(tree.front().key, QStringLiteral("全部权限"));
  auto find = [&](const QString& key) {
    return std::find_if(tree.begin(), tree.end(), [&](const frame::RightNode& n) { return n.key == key; });
  };
  // The tree key and the stored column can differ: this node's key ends in 二维码, while the column
  // list above holds 票据设计_条形码. Code that goes from a node to the table has to pass through
  // RightColumn.
  const auto qr = find(QStringLiteral("票据设计_二维码"));
  // An assertion that ends the test, since the lines below dereference the iterator.
  ASSERT_NE(qr, tree.end());
  EXPECT_EQ(qr->caption, QStringLiteral("二维码"));
  EXPECT_EQ(qr->parent, QStringLiteral("票据设计"));
  // Some group keys carry an R that the caption does not show, so a group must be looked up by its
  // key and not by the text on screen.
  EXPECT_EQ(find(QStringLiteral("R出纳管理"))->caption, QStringLiteral("出纳管理"));
  EXPECT_EQ(find(QStringLiteral("新建票夹"))->parent, QStringLiteral("R票据打印"));
  // The summary rights: exporting a summary sits with the stored bills, a lookup's summary and the
  // export of its result beside 多票联查.
  EXPECT_EQ(find(QStringLiteral("票据查询_汇总导出"))->caption, QStringLiteral("汇总导出"));
  EXPECT_EQ(find(QStringLiteral("多票联查_汇总"))->caption, QStringLiteral("多票联查汇总"));
  EXPECT_EQ(find(QStringLiteral("多票联查_汇总"))->parent, QStringLiteral("R票据打印"));
  EXPECT_EQ(find(QStringLiteral("多票汇总_导出"))->caption, QStringLiteral("导出"));
  EXPECT_EQ(find(QStringLiteral("多票汇总_导出"))->parent, QStringLiteral("多票汇总"));
}

// The rights window's ticks for stored rights, and the rights its ticks store: a sub-group that is
// a right of its own (opening its window) is held while its node shows any tick, and a held one
// shows at least partly ticked.
TEST(RightsTicks, AGroupRightIsHeldWhileItsNodeShowsATick) {
  // Each row gives a stored state and the tick expected for it. The group flag and the member
  // count vary separately, because the node's tick depends on both.
  struct Case {
    const char* what;
    bool group;    // 票据设计 held
    int members;   // how many of its members are held, from the first: 0, 1 or all (-1)
    int shown;     // the tick of the 票据设计 node
  } cases[] = {
      {"nothing held: unticked", false, 0, ui::kUnchecked},
      {"the group alone, as older sets give every user: partly ticked, so it can be seen", true, 0, ui::kPartlyChecked},
      {"the group and one member: partly ticked", true, 1, ui::kPartlyChecked},
      {"the group and every member: ticked", true, -1, ui::kChecked},
      {"every member without the group (set by hand): shown ticked, and held once saved", false, -1, ui::kChecked},
  };
  // Collects the columns of the direct children of 票据设计 in tree order. The keys are translated to
  // columns here because the lookup passed to TicksOfRights is asked by column.
  QStringList members;
  for (const frame::RightNode& node : frame::RightsTree())
    if (node.parent == QStringLiteral("票据设计")) members << frame::RightColumn(node.key);
  // The cases below rely on this list being complete: an empty one would make "all members" the
  // same as "no members".
  ASSERT_EQ(members.size(), 19);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For a count of 1, mid(0, 1) keeps the first member; for 0 it gives an empty list; -1 takes
    // the whole list.
    const QStringList heldMembers = c.members < 0 ? members : members.mid(0, c.members);
    // Stands in for the user's row. The group's own column answers from the flag, and columns
    // outside 票据设计 answer false because they are not in heldMembers.
    const QHash<QString, int> ticks = frame::TicksOfRights([&](const QString& column) {
      return column == QStringLiteral("票据设计") ? c.group : heldMembers.contains(column);
    });
    EXPECT_EQ(ticks.value(QStringLiteral("票据设计")), c.shown);
    // The root can reach no more than partly ticked, even with all 19 members held, because the
    // rights of the other groups are not held in these cases.
    EXPECT_EQ(ticks.value(QStringLiteral("全部权限")), c.shown == ui::kUnchecked ? ui::kUnchecked : ui::kPartlyChecked);
    // A neighbouring group must not pick up a tick from 票据设计.
    EXPECT_EQ(ticks.value(QStringLiteral("票据查询")), ui::kUnchecked);
    // Saved as shown: the group is held by any tick, each member by its own.
    for (const frame::RightValue& right : frame::RightsOfTicks([&](const QString& key) { return ticks.value(key); })) {
      // The expected value of the group comes from the tick shown, not from the flag it started
      // with. In the last case the flag is false but the node shows ticked, so the group right
      // comes back as held.
      const bool expected = right.column == QStringLiteral("票据设计") ? c.shown != ui::kUnchecked : heldMembers.contains(right.column);
      EXPECT_EQ(right.held, expected) << right.column.toStdString();
    }
  }
}

// The order matters here: the 86 leaves come first, exactly as TreeRightColumns gives them, and
// the four group rights follow from index 86 on, which makes 90 columns.
TEST(RightsTicks, TheWindowWritesEveryLeafAndTheFourGroupRights) {
  const QStringList columns = frame::ShownRightColumns();
  EXPECT_EQ(columns.mid(0, 86), frame::TreeRightColumns());
  EXPECT_EQ(columns.mid(86), (QStringList{"票据查询", "票据设计", "批量套打", "资料表"}));
}

// A column that does not exist counts as refused, so a granted answer for the administrator proves
// that the column is there as well as that it is set.
TEST_F(RightsTest, EveryRightOfTheTreeIsAColumnOfTheUserTable) {
  const auto connection = Open();
  for (const QString& right : frame::ShownRightColumns())
    EXPECT_TRUE(frame::RightGranted(*connection, QStringLiteral("系统管理员"), right)) << right.toStdString();
}

TEST_F(RightsTest, AGrantedRightPassesSilentlyARefusedOneWarnsNamingUserAndRight) {
  Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  // A right is stored as -1 when held and 0 when not, so this user has one of each.
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 新建票夹=-1, 出纳账表=0 WHERE 用户名称='出纳'"));
  const auto connection = Open();
  // False means the user may go on. No reply is queued, and the empty request list shows that
  // nothing was asked.
  EXPECT_FALSE(frame::CheckLimit(*connection, QStringLiteral("出纳"), QStringLiteral("新建票夹")));
  EXPECT_TRUE(replies_.Requests().isEmpty());
  // Queued first, because the warning takes its answer while CheckLimit is still running.
  replies_.Push(ui::vbOK);
  EXPECT_TRUE(frame::CheckLimit(*connection, QStringLiteral("出纳"), QStringLiteral("出纳账表")));
  ASSERT_EQ(replies_.Requests().size(), 1);
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("用户\"出纳\"没有\"出纳账表\"权限！"));
  EXPECT_EQ(replies_.LastRequest().icon, ui::vbExclamation);
}

TEST_F(RightsTest, TheAdministratorIsRefusedLikeAnyoneAndTheQrRightUsesItsBarcodeColumn) {
  // Clears the 条形码 column while the check below asks for 二维码. The refusal shows that the key was
  // translated to its column, and the warning still names the key that was asked for. The
  // administrator's name gives no exemption.
  Exec(AccountSet(), QStringLiteral("UPDATE 系统登录表 SET 票据设计_条形码=0 WHERE 用户名称='系统管理员'"));
  const auto connection = Open();
  replies_.Push(ui::vbOK);
  EXPECT_TRUE(frame::CheckLimit(*connection, QStringLiteral("系统管理员"), QStringLiteral("票据设计_二维码")));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("用户\"系统管理员\"没有\"票据设计_二维码\"权限！"));
}

TEST_F(RightsTest, AMissingColumnOrUserRowIsRefusedWithTheStandardWarningAndUserTextIsQuoted) {
  const auto connection = Open();
  EXPECT_FALSE(frame::RightGranted(*connection, QStringLiteral("系统管理员"), QStringLiteral("没有这列")));
  // Pasted unquoted between quotes, this name would turn the condition into 用户名称='谁' OR ''='',
  // which is true for every row. Quoted as text it matches no user, so the right is refused.
  EXPECT_FALSE(frame::RightGranted(*connection, QStringLiteral("谁' OR ''='"), QStringLiteral("新建票夹")));
  EXPECT_TRUE(frame::RightGranted(*connection, QStringLiteral("系统管理员"), QStringLiteral("票据设计_表格")));
  // The line above shows the right as granted while the column exists, so the refusal that follows
  // can come from nothing but the missing column. A second connection is opened after the table
  // has changed.
  Exec(AccountSet(), QStringLiteral("ALTER TABLE [系统登录表] DROP COLUMN [票据设计_表格]"));
  const auto older = Open();
  replies_.Push(ui::vbOK);
  EXPECT_TRUE(frame::CheckLimit(*older, QStringLiteral("系统管理员"), QStringLiteral("票据设计_表格")));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("用户\"系统管理员\"没有\"票据设计_表格\"权限！"));
}

// Builds a small database of its own, holding just the name and one right, so that the right can
// be left without a value.
TEST(RightGranted, ANullRightCountsAsRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("null.P16"));
  data::CreateDatabase(path, QString::fromLatin1(data::kAccountSetPassword));
  Exec(path, QStringLiteral("CREATE TABLE 系统登录表 (用户名称 TEXT(50), 新建票夹 LONG)"));
  Exec(path, QStringLiteral("INSERT INTO 系统登录表 (用户名称) VALUES ('甲')"));
  const auto connection = data::OpenConnection(frame_test::AccountConnectionString(path));
  // Confirms that the omitted column really reads as Null. Had it been filled with 0, the refusal
  // below would prove nothing about Null.
  EXPECT_TRUE(frame_test::Scalar(path, QStringLiteral("SELECT 新建票夹 FROM 系统登录表")).isNull());
  EXPECT_FALSE(frame::RightGranted(*connection, QStringLiteral("甲"), QStringLiteral("新建票夹")));
}

}  // namespace
