/*
 * Checks how column properties are loaded from and saved to the database, without the dialog.
 * LoadColumnProps turns a context text into a list of rows in display order; the tests edit or
 * reorder that list and pass it to SaveColumnProps, which returns an empty string on success or
 * the message of a refusal. List position decides the order stored, while the name finds the row
 * to write. Results are read back with plain SQL, so saving is judged independently of loading.
 */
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
  // 摘要 was inserted first but has 排序 2, so this order shows that loading sorts by 排序 and not by
  // insertion.
  ASSERT_EQ(Names(rows), (QStringList{"日期", "摘要"}));
  EXPECT_EQ(rows[1].width, "120");
  // After the swap 摘要 is first in the list and is stored with 1, although it was loaded with 2:
  // saving ignores the old number.
  std::swap(rows[0], rows[1]);
  rows[0].width = "150";
  rows[1].width = "1234.567";
  EXPECT_EQ(dialogs::SaveColumnProps(Db(), "测试账", rows), "");
  EXPECT_EQ(Rows("SELECT 列名, 列宽, 排序 FROM 列属性 WHERE 所属窗体='测试账' ORDER BY 排序"),
            (QStringList{"摘要|150|1", "日期|1234.567|2"}))
      << "a width keeps every digit";
}

TEST_F(ColumnPropsTest, DataTablesListEveryColumnButIdWithTheirMarks) {
  Db().Execute("INSERT INTO 资料总表 (表名, 列名, 排序) VALUES ('客户', 'ID', 0)");
  // -1 stands for True in a yes/no column; the query at the end reads the same mark back as True.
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
  // ID was not in the list, so the save leaves its marks and its 0 alone. The listed rows are
  // numbered from 1, and the category has moved from 地区 to 名称.
  EXPECT_EQ(Rows("SELECT 列名, 无重复, 保护, 分类, 排序 FROM 资料总表 WHERE 表名='客户' ORDER BY 排序"),
            (QStringList{"ID|False|False|False|0", "名称|True|False|True|1", "地区|False|True|False|2"}));
}

TEST_F(ColumnPropsTest, StoredBillsListOnlyElementsThatAreColumnsAndLeaveTheOthersAlone) {
  AddTemplate("支票", {"A", "B", "C"}, {"A", "C"});
  // B is an element without a column in the stored-bill table, so it is not listed. Its 9 works as
  // a marker: a save that numbered every element of the template would overwrite it.
  Db().Execute("UPDATE 模板明细表 SET 排序=9 WHERE 控件名称='B'");
  const QList<ColumnProp> rows = dialogs::LoadColumnProps(Db(), "票据查询 - 支票");
  ASSERT_EQ(Names(rows), (QStringList{"A", "C"}));
  // The rows were loaded under the 票据查询 context and are saved under 批量套打; both lead to the element
  // rows of the same template.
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
  // With A moved to the front, 报销 has gone from index 2 to index 3, so this shows the column that
  // was hidden above.
  rows[3].shown = true;
  EXPECT_EQ(dialogs::SaveColumnProps(Db(), "票据管理 - 支票", rows), "");
  // The management rows end as 1 to 5 although A stands before them in the list. Template rows
  // take their position in the whole list, so A gets 1 and B, in seventh place, gets 7.
  EXPECT_EQ(Rows("SELECT 控件名称, 显示, 排序 FROM 票据管理属性 ORDER BY 排序"),
            (QStringList{"票据号码|True|1", "出票|True|2", "报销|True|3", "核销|True|4", "作废|True|5"}));
  EXPECT_EQ(Rows("SELECT 控件名称, 排序 FROM 模板明细表 WHERE 票据模板名称='支票' ORDER BY 排序"),
            (QStringList{"A|1", "B|7"}));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 票据管理属性 WHERE 控件名称 IN ('A','B')"), "0");
}

// One width typed into the second row of a two-row set. The first row is given a valid 90 in every
// case, to show whether anything was written.
struct WidthCase {
  const char* shows;
  const char* context;  // the column set: a template's elements keep whole pixels, a data table any
  const char* typed;
  const char* refusal;  // "": stored
  const char* stored;   // the second row's width afterwards
};
// Joins the database fixture to the parameter, so each case runs SetUp and starts from a fresh
// account set.
class ColumnWidths : public ColumnPropsTest, public ::testing::WithParamInterface<WidthCase> {};

// A width is stored as typed or the whole save is refused, one message naming the row, nothing
// written.
TEST_P(ColumnWidths, AreStoredAsTypedOrRefuseTheWholeSaveNamingTheRow) {
  const WidthCase& c = GetParam();
  SCOPED_TRACE(c.shows);
  AddTemplate("支票", {"A", "B"}, {"A", "B"});
  // The data table's rows are given the width 100 here. The template's elements are inserted
  // without a width and are expected to read 100 as well, from the table's own default.
  Db().Execute("INSERT INTO 资料总表 (表名, 列名, 列宽, 排序) VALUES ('客户', '名称', 100, 1)");
  Db().Execute("INSERT INTO 资料总表 (表名, 列名, 列宽, 排序) VALUES ('客户', '地区', 100, 2)");
  // Only chooses which table the checks read; the load and the save get the context text itself.
  const bool elements = QString::fromUtf8(c.context).startsWith(QStringLiteral("票据查询"));
  QList<ColumnProp> rows = dialogs::LoadColumnProps(Db(), QString::fromUtf8(c.context));
  ASSERT_EQ(rows.size(), 2);
  rows[0].width = "90";
  rows[1].width = QString::fromUtf8(c.typed);
  EXPECT_EQ(dialogs::SaveColumnProps(Db(), QString::fromUtf8(c.context), rows), QString::fromUtf8(c.refusal));
  const QString second = elements ? "SELECT 列宽 FROM 模板明细表 WHERE 票据模板名称='支票' AND 控件名称='B'"
                                  : "SELECT 列宽 FROM 资料总表 WHERE 表名='客户' AND 列名='地区'";
  const QString first = elements ? "SELECT 列宽 FROM 模板明细表 WHERE 票据模板名称='支票' AND 控件名称='A'"
                                 : "SELECT 列宽 FROM 资料总表 WHERE 表名='客户' AND 列名='名称'";
  EXPECT_EQ(Scalar(second), QString::fromUtf8(c.stored));
  // An empty refusal begins with the null character, so the test on its first character means "was
  // refused". The valid 90 stands before the doubtful row: a save that wrote as it went would
  // leave 90 here even after refusing.
  EXPECT_EQ(Scalar(first), *c.refusal ? "100" : "90") << "a refusal writes no row";
}

// Refusals come in three kinds: text that is no plain decimal number, a number outside 0 to 2000,
// and a fraction where whole pixels are required. So 1e3 is refused as text, -5 is refused for its
// range, and 120.5 is refused for a template's element while 80.5 is kept in a data table. The
// comma in 1,200 is dropped before storing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWidths,
    ::testing::Values(
        WidthCase{"a whole width is stored", "资料表 - 客户", "150", "", "150"},
        WidthCase{"a fraction is kept in a data table", "资料表 - 客户", "80.5", "", "80.5"},
        WidthCase{"a thousands comma groups", "资料表 - 客户", "1,200", "", "1200"},
        WidthCase{"0 hides the column", "资料表 - 客户", "0", "", "0"},
        WidthCase{"an emptied width", "资料表 - 客户", "", "第2行的列宽不是有效的数字！", "100"},
        WidthCase{"letters", "资料表 - 客户", "abc", "第2行的列宽不是有效的数字！", "100"},
        WidthCase{"an exponent is no width, never 1000", "资料表 - 客户", "1e3", "第2行的列宽不是有效的数字！", "100"},
        WidthCase{"text for a statement", "资料表 - 客户", "1);DROP TABLE 模板明细表", "第2行的列宽不是有效的数字！", "100"},
        WidthCase{"infinity is no width", "资料表 - 客户", "inf", "第2行的列宽不是有效的数字！", "100"},
        WidthCase{"seventeen digits are too wide, and the message says what a width takes", "资料表 - 客户",
                  "12345678901234567", "“第2行的列宽”须在 0 到 2000 之间。", "100"},
        WidthCase{"a width below 0", "资料表 - 客户", "-5", "“第2行的列宽”须在 0 到 2000 之间。", "100"},
        WidthCase{"a template's element keeps whole pixels", "票据查询 - 支票", "120.5", "“第2行的列宽”须为整数。",
                  "100"},
        WidthCase{"a template's element takes a whole width", "票据查询 - 支票", "120", "", "120"}));

}  // namespace
}  // namespace dialogs_test
