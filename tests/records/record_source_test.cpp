// The statement of each mode, as exact text, and the pieces it is built from.
#include <gtest/gtest.h>

#include "platform/data/recordset.h"
#include "records/record_caption.h"
#include "records/record_source.h"
#include "records_fixture.h"

namespace {

using records::RecordSourceState;

// One call of RecordSourceSql with its expected text; what is printed when the case fails.
struct SourceCase {
  const char* what;
  // Filled by position in the cases below: window caption, filter, tree condition, ORDER BY
  // clause, MySum statement.
  RecordSourceState state;
  // The element columns that bill management appends after its fixed ones; the other cases leave
  // it empty.
  QStringList managed;
  const char* sql;  // nullptr: nothing is loaded
};

class RecordSource : public ::testing::TestWithParam<SourceCase> {};

// The comparison is exact, so spacing, brackets and the order of conditions all count. ASSERT_TRUE
// ends the test before an empty optional could be dereferenced.
TEST_P(RecordSource, BuildsTheModesStatement) {
  const SourceCase& c = GetParam();
  const std::optional<QString> sql = records::RecordSourceSql(c.state, c.managed);
  if (!c.sql) {
    EXPECT_FALSE(sql) << c.what;
  } else {
    ASSERT_TRUE(sql) << c.what;
    EXPECT_EQ(*sql, QString::fromUtf8(c.sql)) << c.what;
  }
}

// The clause brings its own leading space, because it goes straight behind the table name or the
// condition.
const QString kById = QStringLiteral(" ORDER BY ID ASC");
const QString kSorted = QStringLiteral(" ORDER BY [金额] DESC,[收款人] ASC");
// The OR makes missing parentheses visible. AND binds tighter, so without them joining kT would
// restrict 李四 alone and return the rows of 张三 whatever their amount.
const QString kF = QStringLiteral("[收款人]='张三' OR [收款人]='李四'");
const QString kT = QStringLiteral("[金额]=100");

// The cases pin down which parts of the state reach the statement. 票据查询 and 批量套打 use filter, tree
// condition and order on a table named after mode and template. 票据管理 reads the 票据查询 table and
// drops the tree condition, although kT is passed in. The summaries and the lookup run MySum as it
// stands, even when a filter and an order are set.
INSTANTIATE_TEST_SUITE_P(
    Modes, RecordSource,
    ::testing::Values(
        SourceCase{"stored bills without filter or node: no WHERE, ordered by ID",
                   {QStringLiteral("票据查询 - 银行支票"), {}, {}, kById, {}}, {},
                   "SELECT * FROM [票据查询_银行支票] ORDER BY ID ASC"},
        SourceCase{"batch rows read the batch table",
                   {QStringLiteral("批量套打 - 银行支票"), {}, {}, kById, {}}, {},
                   "SELECT * FROM [批量套打_银行支票] ORDER BY ID ASC"},
        SourceCase{"the filter alone",
                   {QStringLiteral("票据查询 - 银行支票"), kF, {}, kSorted, {}}, {},
                   "SELECT * FROM [票据查询_银行支票] WHERE [收款人]='张三' OR [收款人]='李四' ORDER BY [金额] DESC,[收款人] ASC"},
        SourceCase{"the tree condition alone",
                   {QStringLiteral("票据查询 - 银行支票"), {}, kT, kById, {}}, {},
                   "SELECT * FROM [票据查询_银行支票] WHERE [金额]=100 ORDER BY ID ASC"},
        SourceCase{"filter and tree joined as (F) AND (T), F first: an OR in F keeps the node's restriction",
                   {QStringLiteral("批量套打 - 银行支票"), kF, kT, kById, {}}, {},
                   "SELECT * FROM [批量套打_银行支票] WHERE ([收款人]='张三' OR [收款人]='李四') AND ([金额]=100) ORDER BY ID ASC"},
        SourceCase{"bill management: the five columns, the managed element columns in order, the filter only",
                   {QStringLiteral("票据管理 - 银行支票"), kF, kT, kById, {}},
                   {QStringLiteral("出票日期"), QStringLiteral("金额")},
                   "SELECT ID,票据号码,出票,报销,核销,作废,[出票日期],[金额] FROM [票据查询_银行支票] WHERE [收款人]='张三' OR "
                   "[收款人]='李四' ORDER BY ID ASC"},
        SourceCase{"bill management without elements or filter",
                   {QStringLiteral("票据管理 - 银行支票"), {}, {}, kSorted, {}}, {},
                   "SELECT ID,票据号码,出票,报销,核销,作废 FROM [票据查询_银行支票] ORDER BY [金额] DESC,[收款人] ASC"},
        SourceCase{"a template name with a quote and a bracket-free name stays one bracketed name",
                   {QStringLiteral("票据查询 - 王's 支票"), {}, {}, kById, {}}, {},
                   "SELECT * FROM [票据查询_王's 支票] ORDER BY ID ASC"},
        SourceCase{"a single-template summary runs MySum unchanged",
                   {QStringLiteral("单票汇总 - 银行支票"), kF, kT, kById, QStringLiteral("SELECT 收款人,SUM(金额) AS 金额_合计 FROM [票据查询_银行支票] GROUP BY 收款人")}, {},
                   "SELECT 收款人,SUM(金额) AS 金额_合计 FROM [票据查询_银行支票] GROUP BY 收款人"},
        SourceCase{"a lookup runs MySum", {QStringLiteral("多票联查"), {}, {}, {}, QStringLiteral("SELECT '银行支票' AS 模板 FROM 账套设置")}, {},
                   "SELECT '银行支票' AS 模板 FROM 账套设置"},
        SourceCase{"a multi-template summary runs MySum", {QStringLiteral("多票汇总"), {}, {}, {}, QStringLiteral("SELECT 1 AS 合计")}, {},
                   "SELECT 1 AS 合计"},
        SourceCase{"a summary with an empty MySum loads nothing", {QStringLiteral("单票汇总 - 银行支票"), {}, {}, {}, {}}, {}, nullptr},
        SourceCase{"an unknown mode loads nothing", {QStringLiteral("打印预览 - 银行支票"), {}, {}, kById, {}}, {}, nullptr}));

// The keys are pairs of column name and direction, most significant first.
struct OrderCase {
  const char* what;
  std::vector<std::pair<QString, QString>> keys;
  const char* clause;
};

class SortOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortOrder, MakesTheClause) {
  EXPECT_EQ(records::OrderClause(GetParam().keys), QString::fromUtf8(GetParam().clause)) << GetParam().what;
}

// The two odd inputs are treated differently. An unknown direction keeps its key and falls back to
// ASC, so the stored text does not get into the SQL. An empty name drops the key, and when no key
// remains the clause is the default order by ID.
INSTANTIATE_TEST_SUITE_P(
    Keys, SortOrder,
    ::testing::Values(OrderCase{"no saved order", {}, " ORDER BY ID ASC"},
                      OrderCase{"keys in their order", {{QStringLiteral("金额"), QStringLiteral("DESC")}, {QStringLiteral("收款人"), QStringLiteral("ASC")}},
                                " ORDER BY [金额] DESC,[收款人] ASC"},
                      OrderCase{"a direction that is neither ASC nor DESC never reaches the statement",
                                {{QStringLiteral("金额"), QStringLiteral("DESC; DROP TABLE 票据模板表")}}, " ORDER BY [金额] ASC"},
                      OrderCase{"a key whose element was deleted is skipped", {{QString(), QStringLiteral("ASC")}}, " ORDER BY ID ASC"}));

// The caption splits at the first " - ", so a template name may contain the separator itself:
// "批量套打 - a - b" gives "a - b". A caption without a separator has an empty template.
TEST(RecordCaption, TakesModeAndTemplate) {
  EXPECT_EQ(records::ModeWord(QStringLiteral("票据查询 - 银行支票")), QStringLiteral("票据查询"));
  EXPECT_EQ(records::TemplateOf(QStringLiteral("票据查询 - 银行支票")), QStringLiteral("银行支票"));
  EXPECT_EQ(records::TemplateOf(QStringLiteral("批量套打 - a - b")), QStringLiteral("a - b"));
  EXPECT_EQ(records::TemplateOf(QStringLiteral("多票联查")), QString());
}

// Here the template name is a string literal, so its quote is doubled: 王's becomes 王''s. Inside a
// bracketed table name, as in the statements above, the quote stays single.
TEST(RecordQueries, ExactText) {
  EXPECT_EQ(records::ElementQuery(QStringLiteral("王's")), QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称='王''s' ORDER BY 排序 ASC"));
  EXPECT_EQ(records::CategoryQuery(QStringLiteral("银行支票")),
            QStringLiteral("SELECT 控件名称 FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 分类<>0"));
  // 查询排序 refers to an element by its ID, and the inner SELECT looks up the name. If the element is
  // gone the name comes back Null, which is the case of the skipped key in OrderClause.
  EXPECT_EQ(records::SortKeysQuery(QStringLiteral("银行支票")),
            QStringLiteral("SELECT (SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=控件名称ID) AS 控件名称,排序 FROM 查询排序 WHERE "
                           "票据模板名称='银行支票'"));
}

class RecordSourceReads : public records_test::AccountTest {};

// Runs the reading functions against a real account set and changes its tables between the calls,
// so the steps depend on their order.
TEST_F(RecordSourceReads, SavedOrderCategoryAndManagedColumnsComeFromTheAccountSet) {
  EXPECT_EQ(records::ReadOrderStr(Db(), QStringLiteral("银行支票")), QStringLiteral(" ORDER BY ID ASC"));
  // Copies the element's ID out of 模板明细表, since the sort table holds IDs and not names. 金额 is
  // stored before 收款人 and is expected first in the clause.
  Db().Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称,控件名称ID,排序) SELECT 票据模板名称,模板明细ID,'DESC' FROM 模板明细表 "
                              "WHERE 票据模板名称='银行支票' AND 控件名称='金额'"));
  Db().Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称,控件名称ID,排序) SELECT 票据模板名称,模板明细ID,'ASC' FROM 模板明细表 "
                              "WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  EXPECT_EQ(records::ReadOrderStr(Db(), QStringLiteral("银行支票")), QStringLiteral(" ORDER BY [金额] DESC,[收款人] ASC"));

  // No element is marked as the category yet, so the name is empty. The mark set next is -1, which
  // fits the test for 分类<>0 in CategoryQuery.
  EXPECT_EQ(records::ReadCategoryColumn(Db(), QStringLiteral("银行支票")), QString());
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 分类=-1 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  EXPECT_EQ(records::ReadCategoryColumn(Db(), QStringLiteral("银行支票")), QStringLiteral("收款人"));

  // Managed columns follow 排序 and come from the stored-bill table's own columns: a column
  // only the stored-bill table has is listed, one it lacks is not.
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 排序=10 WHERE 票据模板名称='银行支票' AND 控件名称='出票日期'"));
  // With 1, 2, 3 and 10 the order has to be numeric; sorted as text, 10 would come before 2 and
  // put 出票日期 second.
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 排序=1 WHERE 票据模板名称='银行支票' AND 控件名称='金额'"));
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 排序=2 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 排序=3 WHERE 票据模板名称='银行支票' AND 控件名称='大写金额'"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] DROP COLUMN 大写金额"));
  Db().Execute(QStringLiteral("ALTER TABLE [批量套打_银行支票] DROP COLUMN 收款人"));
  // 大写金额 held place 3 but lost its column in the stored-bill table, so it drops out. 收款人 is
  // missing from the batch table alone and stays.
  EXPECT_EQ(records::ReadManagedColumns(Db(), QStringLiteral("银行支票")),
            (QStringList{QStringLiteral("金额"), QStringLiteral("收款人"), QStringLiteral("出票日期")}));
}

}  // namespace
