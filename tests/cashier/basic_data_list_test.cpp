// The lookup lists as the basic data editor changes them, and the key the upgrade gives them.

#include "cashier/basic_data_list.h"
#include "cashier/cashier_fixture.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace {

using cashier::BasicDataList;

// Stored opens a connection of its own, so the tests compare what Save put in the tables and not
// what a BasicDataList holds in memory.
class Lists : public cashier_test::AccountSetTest {
 protected:
  // The stored rows as "text:position", in 排序 order.
  QStringList Stored(const QString& table) const {
    QStringList rows;
    const auto connection = Connect();
    // ID breaks ties, so rows that share a position still come back in a fixed order.
    for (auto rs = connection->Execute(QStringLiteral("SELECT 项目名称,排序 FROM %1 ORDER BY 排序, ID").arg(table)); !rs->Eof(); rs->MoveNext())
      rows << rs->Fields().Item(0).Value().toString() + QLatin1Char(':') + rs->Fields().Item(1).Value().toString();
    return rows;
  }
};

TEST_F(Lists, MovingAnItemUpRenumbersEveryPositionAndSaveWritesThem) {
  BasicDataList list(Connect(), QStringLiteral("凭证字"));
  EXPECT_EQ(list.Items(), (QStringList{"收", "付", "转"}));
  // Move returns the item's new index: 转 goes from 2 to 1, and 付 gives way to 2.
  EXPECT_EQ(list.Move(2, -1), 1);
  EXPECT_EQ(list.Items(), (QStringList{"收", "转", "付"}));
  EXPECT_EQ(Stored(QStringLiteral("凭证字")), (QStringList{"收:0", "付:1", "转:2"})) << "nothing written before Save";
  list.Save();
  EXPECT_EQ(Stored(QStringLiteral("凭证字")), (QStringList{"收:0", "转:1", "付:2"}));
  EXPECT_EQ(BasicDataList(Connect(), QStringLiteral("凭证字")).Items(), (QStringList{"收", "转", "付"}));
}

TEST_F(Lists, RenameAndDeleteAfterAMoveChangeThatItemOnly) {
  BasicDataList list(Connect(), QStringLiteral("凭证字"));
  const int moved = list.Move(0, +1);  // 付, 收, 转
  // The index returned by Move is 1, so 收 becomes 记. Remove(2) then drops 转, which leaves 付 at 0
  // and 记 at 1.
  list.Rename(moved, QStringLiteral("记"));
  list.Remove(2);
  list.Save();
  EXPECT_EQ(Stored(QStringLiteral("凭证字")), (QStringList{"付:0", "记:1"}));
}

TEST_F(Lists, EqualTextsKeepTheirOwnPositions) {
  // Starts from an empty table so that the indexes Add returns count from 0.
  Exec(QStringLiteral("DELETE * FROM 结算方式"));
  BasicDataList list(Connect(), QStringLiteral("结算方式"));
  EXPECT_EQ(list.Add(QStringLiteral("支票")), 0);
  EXPECT_EQ(list.Add(QStringLiteral("支票")), 1);
  EXPECT_EQ(list.Add(QString()), -1) << "an empty answer adds nothing";
  list.Add(QStringLiteral("电汇"));
  list.Save();
  BasicDataList again(Connect(), QStringLiteral("结算方式"));
  // Two rows now read 支票, so a Save that found its rows by text could not give one of them 0 and
  // the other 2.
  again.Move(2, -1);  // 支票, 电汇, 支票
  again.Save();
  EXPECT_EQ(Stored(QStringLiteral("结算方式")), (QStringList{"支票:0", "电汇:1", "支票:2"}));
}

TEST_F(Lists, TheUpgradeGivesOlderListsTheirKey) {
  // Without the ID column the tables look like those of an older account set.
  for (const char* table : {"凭证字", "结算方式"}) Exec(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [ID]").arg(QString::fromUtf8(table)));
  const auto connection = Connect();
  frame::UpgradeAccountSchema(*connection);
  // COUNT(ID) skips Null, so 3 means that each of the three rows received a key.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(ID) FROM 凭证字")).toLong(), 3);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(ID) FROM 结算方式")).toLong(), 8);
  frame::UpgradeAccountSchema(*connection);  // a second open changes nothing
  BasicDataList list(connection, QStringLiteral("凭证字"));
  // Index 1 is 付; its neighbours keep their texts only if the new keys tell the rows apart.
  list.Rename(1, QStringLiteral("银付"));
  list.Save();
  EXPECT_EQ(Stored(QStringLiteral("凭证字")), (QStringList{"收:0", "银付:1", "转:2"}));
}

}  // namespace
