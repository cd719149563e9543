#include "dialogs/column_props_store.h"
#include "dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

using dialogs::ColumnProp;
using ColumnPropsTest = DialogsTest;

QStringList Names(const QList<ColumnProp>& rows) {
  QStringList names;
  for (const ColumnProp& row : rows) names << row.name;
  return names;
}

TEST_F(ColumnPropsTest, CashierRowsAreWrittenByWindowAndName) {
  Db().Execute("DELETE FROM 列属性 WHERE 所属窗体='测试账'");
  Db().Execute("INSERT INTO 列属性 (所属窗体, 列名, 列宽, 排序) VALUES ('测试账', '摘要', 120, 2)");
  Db().Execute("INSERT INTO 列属性 (所属窗体, 列名, 列宽, 排序) VALUES ('测试账', '日期', 80, 1)");
  QList<ColumnProp> rows = dialogs::LoadColumnProps(Db(), "测试账");
  ASSERT_EQ(Names(rows), (QStringList{"日期", "摘要"}));
  EXPECT_EQ(rows[1].width, "120");
  std::swap(rows[0], rows[1]);
  rows[0].width = "150";
  rows[1].width = "1234567";
  EXPECT_EQ(dialogs::SaveColumnProps(Db(), "测试账", rows), "");
  EXPECT_EQ(Rows("SELECT 列名, 列宽, 排序 FROM 列属性 WHERE 所属窗体='测试账' ORDER BY 排序"),
            (QStringList{"摘要|150|1", "日期|1234567|2"}))
      << "a width keeps every digit";
}

TEST_F(ColumnPropsTest, DataTablesListEveryColumnButIdWithTheirMarks) {
  Db().Execute("INSERT INTO 资料总表 (表名, 列名, 排序) VALUES ('客户', 'ID', 0)");
  Db().Execute("INSERT INTO 资料总表 (表名, 列名, 无重复, 排序) VALUES ('客户', '名称', -1, 1)");
  Db().Execute("INSERT INTO 资料总表 (表名, 列名, 分类, 排序) VALUES ('客户', '地区', -1, 2)");
  QList<ColumnProp> rows = dialogs::LoadColumnProps(Db(), "资料表 - 客户");
  ASSERT_EQ(Names(rows), (QStringList{"名称", "地区"}));
  EXPECT_EQ(dialogs::MarkText(rows[0].noDuplicates), "√");
  EXPECT_EQ(dialogs::MarkText(rows[1].noDuplicates), "");
  EXPECT_TRUE(rows[1].category);
  rows[0].category = true;
  rows[1].category = false;
  rows[1].protect = true;
  EXPECT_EQ(dialogs::SaveColumnProps(Db(), "资料表 - 客户", rows), "");
  EXPECT_EQ(Rows("SELECT 列名, 无重复, 保护, 分类, 排序 FROM 资料总表 WHERE 表名='客户' ORDER BY 排序"),
            (QStringList{"ID|False|False|False|0", "名称|True|False|True|1", "地区|False|True|False|2"}));
}

TEST_F(ColumnPropsTest, StoredBillsListOnlyElementsThatAreColumnsAndLeaveTheOthersAlone) {
  AddTemplate("支票", {"A", "B", "C"}, {"A", "C"});
  Db().Execute("UPDATE 模板明细表 SET 排序=9 WHERE 控件名称='B'");
  const QList<ColumnProp> rows = dialogs::LoadColumnProps(Db(), "票据查询 - 支票");
  ASSERT_EQ(Names(rows), (QStringList{"A", "C"}));
  EXPECT_EQ(dialogs::SaveColumnProps(Db(), "批量套打 - 支票", rows), "");
  EXPECT_EQ(Rows("SELECT 控件名称, 排序 FROM 模板明细表 WHERE 票据模板名称='支票' ORDER BY 控件名称"),
            (QStringList{"A|1", "B|9", "C|2"}));
}

TEST_F(ColumnPropsTest, BillManagementListsAllFiveManagementRowsFirstAndWritesEachToItsOwnTable) {
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  Db().Execute("UPDATE 票据管理属性 SET 显示=0 WHERE 控件名称='报销'");
  QList<ColumnProp> rows = dialogs::LoadColumnProps(Db(), "票据管理 - 支票");
  ASSERT_EQ(Names(rows), (QStringList{"票据号码", "出票", "报销", "核销", "作废", "A", "B"}));
  EXPECT_FALSE(rows[2].shown) << "a hidden management column is still offered";
  // A template row moved above a management row still goes to its own table.
  rows.move(5, 0);
  rows[3].shown = true;
  EXPECT_EQ(dialogs::SaveColumnProps(Db(), "票据管理 - 支票", rows), "");
  EXPECT_EQ(Rows("SELECT 控件名称, 显示, 排序 FROM 票据管理属性 ORDER BY 排序"),
            (QStringList{"票据号码|True|1", "出票|True|2", "报销|True|3", "核销|True|4", "作废|True|5"}));
  EXPECT_EQ(Rows("SELECT 控件名称, 排序 FROM 模板明细表 WHERE 票据模板名称='支票' ORDER BY 排序"),
            (QStringList{"A|1", "B|7"}));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 票据管理属性 WHERE 控件名称 IN ('A','B')"), "0");
}

TEST_F(ColumnPropsTest, AWidthThatIsNoNumberRefusesTheWholeSaveNamingTheRow) {
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  QList<ColumnProp> rows = dialogs::LoadColumnProps(Db(), "票据查询 - 支票");
  rows[0].width = "90";
  const QString badWidths[] = {"", "abc", "-5", "1);DROP TABLE 模板明细表", "inf", "nan"};
  for (const QString& width : badWidths) {
    rows[1].width = width;
    EXPECT_EQ(dialogs::SaveColumnProps(Db(), "票据查询 - 支票", rows), "第2行的列宽不是有效的数字！") << width.toStdString();
  }
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 模板明细表 WHERE 列宽=90"), "0") << "nothing was written";
}

}  // namespace
}  // namespace dialogs_test
