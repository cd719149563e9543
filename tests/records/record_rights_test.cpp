// Every right the records windows test is a right an account set has: a column of 系统登录表 in a
// new account set, a leaf of the rights window's tree, and held by 系统管理员.

#include <gtest/gtest.h>

#include "frame/right_commands.h"
#include "frame/rights.h"
#include "platform/data/recordset.h"
#include "records/data_table_commands.h"
#include "records/record_commands.h"
#include "records_fixture.h"

namespace {

// The rights the stored-bill window tests in its six modes and the data table window's dispatcher.
QStringList CheckedRights() {
  QStringList rights = records::CheckedRightColumns();
  for (const QString& caption : records::DataTableCaptions())
    rights << frame::RightsOfCommand(frame::kDataTableCommands, caption);
  return rights;
}

class RecordRightsTest : public records_test::AccountTest {};

TEST_F(RecordRightsTest, EveryCheckedRightIsAColumnShownInTheTreeAndHeldByTheAdministrator) {
  const auto user = Db().Execute(QStringLiteral("SELECT * FROM 系统登录表 WHERE 用户名称='系统管理员'"));
  ASSERT_FALSE(user->Eof());
  const QStringList tree = frame::TreeRightColumns();
  for (const QString& right : CheckedRights()) {
    SCOPED_TRACE(right.toStdString());
    EXPECT_GE(user->Fields().IndexOf(right), 0) << "no column in 系统登录表";
    EXPECT_TRUE(tree.contains(right)) << "not shown in 权限设置";
    EXPECT_TRUE(frame::RightGranted(Db(), QStringLiteral("系统管理员"), right)) << "withheld from 系统管理员";
  }
}

TEST(RecordRights, TheSummaryAndLookupWindowsRightsAreAmongThoseCollected) {
  // The rights a user meets on the summary roads: a summary's export, a lookup's summary, and a
  // multi-template summary's export.
  const QStringList rights = records::CheckedRightColumns();
  for (const char* right : {"票据查询_汇总导出", "多票联查_汇总", "多票汇总_导出", "多票联查", "票据查询_汇总", "批量套打_新增",
                            "票据登记", "票据查询_修改", "批量套打_修改"})
    EXPECT_TRUE(rights.contains(QString::fromUtf8(right))) << right;
}

}  // namespace
