// The summary and lookup statements: their exact texts, and what they return on a real account set
// compared with the same grouping computed independently (rows read through the SQLite C API and
// summed in plain C++).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QMap>
#include <cmath>

#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "records/lookup_sql.h"
#include "records/record_source.h"
#include "records/summary_sql.h"
#include "records_fixture.h"

namespace {

using records::BuildSummarySql;
using records::SummaryInput;
using records::SummaryRow;

// Compares the built statements with exact texts in two tables of cases, then runs such statements
// on an account set and checks their figures. SummaryCase and LookupCase hold input and expected
// output for the parameterised tests. SummaryOnAccount fills a table with bills whose payees,
// dates and marks follow from their number, and ExpectSummary sets the statement's groups against
// those of Independent, which reads the same rows without the data layer. Bills have to be added
// and committed before Independent opens its own connection.
struct SummaryCase {
  const char* shows;
  // Each row is a column name, its grouping mark and its kind; a row with neither takes no part in
  // the statement.
  std::vector<SummaryRow> rows;
  // The caption selects the mode: 票据管理 adds the condition on void bills, and 多票联查 hands on the
  // lookup's items.
  QString caption;
  QString source;
  // The condition for selected records, beginning with WHERE or AND according to whether the
  // source already has a filter.
  QString itemSel;
  QString mySum;
  QString myGroup;
};

// Has neither WHERE nor ORDER BY, so a case appends just the tail it is about.
const QString kSource = QStringLiteral("SELECT * FROM [票据查询_T]");

class SummaryText : public ::testing::TestWithParam<SummaryCase> {};

// The last input, the lookup's item list, is empty here, so MostFiledset has to stay unset in each
// case.
TEST_P(SummaryText, GivesTheStatement) {
  const SummaryCase& c = GetParam();
  const auto result = BuildSummarySql({c.rows, c.itemSel, c.caption, c.source, QString()});
  ASSERT_TRUE(result) << c.shows;
  EXPECT_EQ(result->MySum, c.mySum) << c.shows;
  EXPECT_EQ(result->MyGroup, c.myGroup) << c.shows;
  EXPECT_FALSE(result->MostFiledset) << c.shows;
}

// The source's closing ORDER BY is dropped before it becomes a subquery. A source with its own
// WHERE is wrapped once more before a condition is added: without that, A='x' OR A='y' AND (ID IN
// (3)) would keep every bill with x, since AND binds tighter than OR. The void condition needs its
// IS NULL part because NULL<>'√' is not true in SQL and would drop bills never marked.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryText,
    ::testing::Values(
        SummaryCase{"A grouped and B summed: the groups, then the 合计 row over the whole source",
                    {{"A", true, ""}, {"B", false, "合计"}}, "票据查询 - T", kSource + " ORDER BY ID ASC", "",
                    "SELECT [A],SUM([B]) AS [B_合计] FROM (SELECT * FROM [票据查询_T]) GROUP BY [A] UNION ALL SELECT "
                    "'合计' AS [A],SUM([B]) AS [B_合计] FROM (SELECT * FROM [票据查询_T])",
                    " GROUP BY [A]"},
        SummaryCase{"aggregates without a grouping row give one row and no 合计 label; 统计 and <无> count as text",
                    {{"A", false, "统计"}, {"B", false, "合计"}, {"C", false, "<无>"}}, "批量套打 - T",
                    "SELECT * FROM [批量套打_T] ORDER BY [A] ASC,[B] DESC", "",
                    "SELECT CSTR(COUNT(IIF([A] IS NULL,0,1))) AS [A_统计],SUM([B]) AS [B_合计],"
                    "CSTR(COUNT(IIF([C] IS NULL,0,1))) AS [C_<无>] FROM (SELECT * FROM [批量套打_T])",
                    ""},
        SummaryCase{"a grouped row with a kind leads the list and keeps its aggregate at its place",
                    {{"A", false, "合计"}, {"B", true, "统计"}}, "票据查询 - T", kSource, "",
                    "SELECT [B],SUM([A]) AS [A_合计],CSTR(COUNT(IIF([B] IS NULL,0,1))) AS [B_统计] FROM (SELECT * FROM "
                    "[票据查询_T]) GROUP BY [B] UNION ALL SELECT '合计' AS [B],SUM([A]) AS [A_合计],"
                    "CSTR(COUNT(IIF([B] IS NULL,0,1))) AS [B_统计] FROM (SELECT * FROM [票据查询_T])",
                    " GROUP BY [B]"},
        SummaryCase{"a grouping without aggregates lists the groups and adds no total row",
                    {{"A", true, ""}, {"B", false, ""}}, "票据查询 - T", kSource, "",
                    "SELECT [A] FROM (SELECT * FROM [票据查询_T]) GROUP BY [A]", " GROUP BY [A]"},
        SummaryCase{"selected records: ItemSel follows a source without WHERE as it is",
                    {{"B", false, "合计"}}, "票据查询 - T", kSource + " ORDER BY ID ASC", " WHERE (ID IN (3,7))",
                    "SELECT SUM([B]) AS [B_合计] FROM (SELECT * FROM [票据查询_T] WHERE (ID IN (3,7)))", ""},
        SummaryCase{"an AND-ItemSel never binds to the last term of the window's own OR",
                    {{"B", false, "合计"}}, "票据查询 - T", kSource + " WHERE A='x' OR A='y' ORDER BY ID ASC",
                    " AND (ID IN (3))",
                    "SELECT SUM([B]) AS [B_合计] FROM (SELECT * FROM (SELECT * FROM [票据查询_T] WHERE A='x' OR A='y') "
                    "WHERE (ID IN (3)))",
                    ""},
        SummaryCase{"management mode keeps never-marked bills and leaves out the void ones, whatever the filter",
                    {{"B", false, "合计"}}, "票据管理 - T",
                    "SELECT ID,票据号码,出票,报销,核销,作废,[B] FROM [票据查询_T] WHERE A='x' OR A='y' ORDER BY ID ASC", "",
                    "SELECT SUM([B]) AS [B_合计] FROM (SELECT * FROM (SELECT ID,票据号码,出票,报销,核销,作废,[B] FROM "
                    "[票据查询_T] WHERE A='x' OR A='y') WHERE ([作废] IS NULL OR [作废]<>'√'))",
                    ""},
        SummaryCase{"an ORDER BY inside a filter's text stays; names and texts are quoted",
                    {{"O'B", true, ""}, {"金额", false, "合计"}}, "票据查询 - T",
                    kSource + " WHERE A=' ORDER BY ID ASC'", "",
                    "SELECT [O'B],SUM([金额]) AS [金额_合计] FROM (SELECT * FROM [票据查询_T] WHERE A=' ORDER BY ID ASC') "
                    "GROUP BY [O'B] UNION ALL SELECT '合计' AS [O'B],SUM([金额]) AS [金额_合计] FROM (SELECT * FROM "
                    "[票据查询_T] WHERE A=' ORDER BY ID ASC')",
                    " GROUP BY [O'B]"}));

// Rows without mark or kind, and no rows at all, both give an empty result and not a statement
// with an empty list.
TEST(SummarySql, NothingToSummariseBuildsNothing) {
  EXPECT_FALSE(BuildSummarySql({{{"A", false, ""}, {"B", false, ""}}, "", "票据查询 - T", kSource, ""}));
  EXPECT_FALSE(BuildSummarySql({{}, "", "票据查询 - T", kSource, ""}));
}

// A closing bracket would end the [ ] quoting early, so the name is refused with an error. An
// apostrophe, as in O'B above, needs no such care inside brackets.
TEST(SummarySql, ColumnNameWithBracketIsRefused) {
  EXPECT_THROW(BuildSummarySql({{{"A]B", false, "合计"}}, "", "票据查询 - T", kSource, ""}), data::DataError);
}

TEST(SummarySql, LookupWindowHandsOnTheItemsOfRowsWithAKind) {
  // Items are separated by | and matched to the rows by position: x has a, y has b, z has c. As y
  // and z carry kinds, b and c are handed on.
  const QString fieldSet = "票据模板名称='甲' AND 控件名称='a'|票据模板名称='甲' AND 控件名称='b'|票据模板名称='甲' AND 控件名称='c'";
  const auto result = BuildSummarySql(
      {{{"x", false, ""}, {"y", false, "统计"}, {"z", false, "合计"}}, "", "多票联查", "SELECT 'a' AS x", fieldSet});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->MostFiledset, QString("票据模板名称='甲' AND 控件名称='b'|票据模板名称='甲' AND 控件名称='c'"));
  // No row with a kind among the items: MostFiledset keeps its former value.
  const auto grouped =
      BuildSummarySql({{{"x", true, ""}, {"y", false, ""}}, "", "多票联查", "SELECT 'a' AS x", fieldSet});
  ASSERT_TRUE(grouped);
  EXPECT_FALSE(grouped->MostFiledset);
}

// No IDs give no condition. Otherwise the opening word depends on the source: WHERE if it has no
// filter, AND if it has one; a closing ORDER BY makes no difference.
TEST(SummarySql, SelectedIdsCondition) {
  EXPECT_EQ(records::SelectedIdsCondition({}, kSource), QString());
  EXPECT_EQ(records::SelectedIdsCondition({4, 9}, kSource + " ORDER BY ID ASC"), QString(" WHERE (ID IN (4,9))"));
  EXPECT_EQ(records::SelectedIdsCondition({4}, kSource + " WHERE A='1' ORDER BY ID ASC"), QString(" AND (ID IN (4))"));
}

// ---- lookup statement ----

struct LookupCase {
  const char* shows;
  records::LookupGrid grid;
  // Empty both when a statement is expected and when the grid has only its title row, which builds
  // nothing and says nothing.
  QString warning;
  QString mySum;
  QString myFiledSet;
};

class LookupText : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupText, GivesTheStatementOrTheWarning) {
  const LookupCase& c = GetParam();
  const records::LookupBuild build = records::BuildLookupSql(c.grid);
  EXPECT_EQ(build.warning, c.warning) << c.shows;
  // Derived from the case: built means no warning and a statement. The title-only case has
  // neither, so built is false there too.
  EXPECT_EQ(build.built, c.warning.isEmpty() && !c.mySum.isEmpty()) << c.shows;
  EXPECT_EQ(build.MySum, c.mySum) << c.shows;
  EXPECT_EQ(build.MyFiledSet, c.myFiledSet) << c.shows;
  // A built lookup carries the text True in MyGroup, not a GROUP BY clause.
  EXPECT_EQ(build.MyGroup, build.built ? QString("True") : QString()) << c.shows;
}

// The items in MyFiledSet come from the first row alone, one for each column. An element gets an
// alias only where its name differs from the title, so 钱 stands without one. The apostrophe of 乙's
// is doubled in the text literal but not inside brackets. Warnings count template rows from 1,
// below the titles.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupText,
    ::testing::Values(
        LookupCase{"one row, one column named as its element: one part, no alias", {{"金额"}, {{"甲", {"金额"}}}}, "",
                   "SELECT '甲' AS 票据模板名称,[金额] FROM [票据查询_甲]", "票据模板名称='甲' AND 控件名称='金额'"},
        LookupCase{"two rows joined by one UNION ALL; three columns give three items of row 1",
                   {{"收款", "钱", "日"}, {{"甲", {"a", "钱", "c"}}, {"乙's", {"d", "e", "f"}}}}, "",
                   "SELECT '甲' AS 票据模板名称,[a] AS [收款],[钱],[c] AS [日] FROM [票据查询_甲] UNION ALL SELECT "
                   "'乙''s' AS 票据模板名称,[d] AS [收款],[e] AS [钱],[f] AS [日] FROM [票据查询_乙's]",
                   "票据模板名称='甲' AND 控件名称='a'|票据模板名称='甲' AND 控件名称='钱'|票据模板名称='甲' AND "
                   "控件名称='c'"},
        LookupCase{"only the title row does nothing", {{"a"}, {}}, "", "", ""},
        LookupCase{"an empty template cell names its row", {{"a"}, {{"甲", {"a"}}, {"", {"a"}}}}, "第2行未设置票据模板名称！",
                   "", ""},
        LookupCase{"the template column's own title as a template", {{"a"}, {{"甲", {"a"}}, {"票据模板名称", {"a"}}}},
                   "第2行票据名称不能为[票据模板名称]！", "", ""},
        LookupCase{"no output column", {{}, {{"甲", {}}}}, "需设置查询列！", "", ""},
        LookupCase{"an empty element cell", {{"a", "b"}, {{"甲", {"a", "b"}}, {"乙", {"a", ""}}}}, "列元素不能为空！", "",
                   ""},
        LookupCase{"an empty title", {{"a", ""}, {{"甲", {"a", "b"}}}}, "列元素不能为空！", "", ""}));

// ---- on a real account set ----

class SummaryOnAccount : public records_test::AccountTest {
 protected:
  struct Group {
    double sum = 0;
    int count = 0;
  };

  // 200 cheques over seven payees and no payee, some without a date; every fifth bill is void,
  // every seventh marked with an empty 作废, every third issued.
  void AddBills() {
    // The inserts name 作废 and 出票, so these columns have to be added first.
    AddManagementColumns();
    // One transaction for all 200 inserts, so they are not written to disk one at a time.
    Db().BeginTrans();
    const QStringList payees{"甲公司", "乙公司", "丙厂", "丁店", "戊局", "己所", "庚行"};
    for (int i = 1; i <= 200; ++i) {
      // Bill 11 and its multiples have no payee, 18 bills in all; these must form a group of their
      // own. The others take a payee by i modulo 7.
      const QString payee = i % 11 == 0 ? QString("NULL") : "'" + payees[i % payees.size()] + "'";
      // Months run from 1 to 12 and days from 1 to 28, so each date exists, in February too.
      const QString date = i % 13 == 0 ? QString("NULL") : QString("#2026-%1-%2#").arg(1 + i % 12).arg(1 + i % 28);
      // The fifth is tested before the seventh, so bill 35 is void and not blank. That leaves 40
      // void bills and 23 with an empty text, which must not count as void.
      const QString voided = i % 5 == 0 ? "'√'" : (i % 7 == 0 ? "''" : "NULL");
      const QString issued = i % 3 == 0 ? "'√'" : "NULL";
      // Amounts get uneven cents from i modulo 9: bill 10 has 372.5 + 0.01 = 372.51.
      Db().Execute(QString("INSERT INTO [票据查询_银行支票] (收款人,金额,出票日期,作废,出票) VALUES (%1,%2,%3,%4,%5)")
                       .arg(payee)
                       .arg(QString::number(i * 37.25 + (i % 9) * 0.01, 'f', 2))
                       .arg(date, voided, issued));
    }
    Db().CommitTrans();
  }

  // The grouping computed apart from the data layer: the rows read raw, summed here.
  QMap<QString, Group> Independent(bool leaveOutVoid) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT 收款人, 金额, 作废 FROM \"票据查询_银行支票\"", -1, &statement, nullptr),
              SQLITE_OK);
    QMap<QString, Group> groups;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // NULL is given a name of its own, so that bills without a payee stay apart from an empty
      // text and can serve as a map key.
      const auto text = [&](int column) {
        return sqlite3_column_type(statement, column) == SQLITE_NULL
                   ? QString("<null>")
                   : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
      };
      // Only the tick itself makes a bill void; NULL and an empty text stay in, as in the
      // statement's condition.
      if (leaveOutVoid && text(2) == "√") continue;
      // Each bill is added twice, to its payee and to 合计, so the total is reached without adding
      // up the groups.
      for (const QString& key : {text(0), QString("合计")}) {
        groups[key].sum += sqlite3_column_double(statement, 1);
        // Bills without a date are counted as well. The statement's COUNT(IIF([x] IS NULL,0,1))
        // does the same, because 0 and 1 are both non-null: three bills, one undated, count 3.
        groups[key].count += 1;
      }
    }
    // The statement is finalized first, since SQLite refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return groups;
  }

  // Runs the built statement through the data layer and compares it group by group with
  // Independent. Pass true for leaveOutVoid only with a caption whose mode leaves void bills out.
  void ExpectSummary(const QString& caption, const QString& source, bool leaveOutVoid) {
    const auto result = BuildSummarySql(
        {{{"收款人", true, ""}, {"金额", false, "合计"}, {"出票日期", false, "统计"}}, "", caption, source, ""});
    ASSERT_TRUE(result);
    const QMap<QString, Group> expected = Independent(leaveOutVoid);
    QMap<QString, Group> got;
    QStringList order;
    for (auto rows = Db().Execute(result->MySum); !rows->Eof(); rows->MoveNext()) {
      const automation::Variant key = rows->Fields().Item("收款人").Value();
      const QString name = key.isNull() ? QString("<null>") : key.toString();
      order << name;
      got[name] = {rows->Fields().Item("金额_合计").Value().toDouble(),
                   rows->Fields().Item("出票日期_统计").Value().toString().toInt()};
    }
    // The list is compared and not the map, because a group returned twice would vanish in the
    // map. Seven payees, the bills without one and the total make nine.
    ASSERT_EQ(order.size(), expected.size());
    EXPECT_EQ(order.last(), "合计");
    EXPECT_EQ(order.count("合计"), 1);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      ASSERT_TRUE(got.contains(it.key())) << it.key().toStdString();
      // The two sums may add the doubles in different orders, so they may differ by less than half
      // a cent.
      EXPECT_NEAR(got[it.key()].sum, it->sum, 0.005) << it.key().toStdString();
      EXPECT_EQ(got[it.key()].count, it->count) << it.key().toStdString();
    }
  }
};

TEST_F(SummaryOnAccount, GroupsByPayeeAsAnIndependentSumDoes) {
  AddBills();
  // An ordinary query window keeps void bills in its summary, hence false.
  ExpectSummary("票据查询 - 银行支票", "SELECT * FROM [票据查询_银行支票] ORDER BY ID ASC", false);
}

TEST_F(SummaryOnAccount, ManagementModeLeavesOutOnlyVoidBills) {
  AddBills();
  records::RecordSourceState state;
  state.caption = "票据管理 - 银行支票";
  state.OrderStr = " ORDER BY ID ASC";
  // The source comes from the function that builds record sources and not from a text written
  // here, so the two are tested together. The managed columns are read after AddBills has created
  // them.
  const auto source = records::RecordSourceSql(state, records::ReadManagedColumns(Db(), "银行支票"));
  ASSERT_TRUE(source);
  ExpectSummary(state.caption, *source, true);
}

TEST_F(SummaryOnAccount, SelectedBillsLimitGroupsAndTotal) {
  AddBills();
  // The OR tests the wrapping on real rows. Bill 2 has 74.52 and another payee, so the filter
  // drops it; bill 3 has 111.78 and stays. Were the ID condition bound to the last term only, all
  // bills above 100 would be summed.
  const QString source = "SELECT * FROM [票据查询_银行支票] WHERE 金额>100 OR 收款人='甲公司' ORDER BY ID ASC";
  std::vector<long> ids;
  for (long id = 1; id <= 1200; ++id) ids.push_back(id);  // more than SQLite's expression depth
  const auto result = BuildSummarySql(
      {{{"金额", false, "合计"}}, records::SelectedIdsCondition({2, 3}, source), "票据查询 - 银行支票", source, ""});
  ASSERT_TRUE(result);
  EXPECT_EQ(Scalar(result->MySum).toDouble(), 
            Scalar("SELECT SUM(金额) FROM [票据查询_银行支票] WHERE (金额>100 OR 收款人='甲公司') AND ID IN (2,3)").toDouble());
  // The IDs run far past the 200 bills and so cover them all. The limit drops nothing, and the sum
  // has to equal that of the filter alone.
  const auto many = BuildSummarySql(
      {{{"金额", false, "合计"}}, records::SelectedIdsCondition(ids, source), "票据查询 - 银行支票", source, ""});
  EXPECT_NEAR(Scalar(many->MySum).toDouble(),
              Scalar("SELECT SUM(金额) FROM [票据查询_银行支票] WHERE 金额>100 OR 收款人='甲公司'").toDouble(), 0.005);
}

// A column shown to the fen sums each bill's amount as shown: three bills stored with half cents
// add up to the total of the figures they show (8,506.89), not of what they hold (8,506.875); and
// a bill without an amount adds nothing, a group of none gives no sum. A column shown as it stands
// sums what it holds.
TEST_F(SummaryOnAccount, AColumnShownToTheFenSumsItsFiguresAsShown) {
  for (const auto& [payee, amount] : {std::pair{"甲", "1448.225"}, std::pair{"甲", "5277.955"}, std::pair{"乙", "1780.695"},
                                      std::pair{"丙", "NULL"}})
    Db().Execute(QString("INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES ('%1', %2)").arg(payee, amount));
  const QString source = "SELECT * FROM [票据查询_银行支票] ORDER BY ID ASC";
  const SummaryInput input{{{"收款人", true, ""}, {"金额", false, "合计"}}, "", "票据查询 - 银行支票", source, ""};
  // The second argument gives the decimals a column is shown with, here two for 金额. Without it, as
  // for held below, the stored values are summed.
  const auto shown = BuildSummarySql(input, {{"金额", 2}});
  ASSERT_TRUE(shown);
  QMap<QString, QString> sums;
  for (auto rows = Db().Execute(shown->MySum); !rows->Eof(); rows->MoveNext()) {
    const automation::Variant sum = rows->Fields().Item("金额_合计").Value();
    // Fifteen digits hide the binary noise of adding doubles and drop closing zeros, so 1780.70
    // reads 1780.7.
    sums[rows->Fields().Item("收款人").Value().toString()] = sum.isNull() ? QString("<null>") : QString::number(sum.toDouble(), 'g', 15);
  }
  // 甲 is 1448.23 + 5277.96 = 6726.19, and 1780.70 more makes 8506.89. 丙 has only a NULL amount, so
  // its SUM is NULL and not 0.
  const QMap<QString, QString> expected{{"甲", "6726.19"}, {"乙", "1780.7"}, {"丙", "<null>"}, {"合计", "8506.89"}};
  EXPECT_EQ(sums, expected);
  const auto held = BuildSummarySql({{{"金额", false, "合计"}}, "", "票据查询 - 银行支票", source, ""});
  EXPECT_EQ(QString::number(Scalar(held->MySum).toDouble(), 'g', 15), QString("8506.875"));
}

TEST_F(SummaryOnAccount, LookupOverThreeTemplatesInSchemeOrder) {
  Db().Execute("CREATE TABLE [票据查询_甲] (ID COUNTER PRIMARY KEY, 收款 TEXT(50), 钱 DOUBLE)");
  Db().Execute("CREATE TABLE [票据查询_乙] (ID COUNTER PRIMARY KEY, 付给 TEXT(50), 数额 DOUBLE)");
  Db().Execute("CREATE TABLE [票据查询_丙] (ID COUNTER PRIMARY KEY, 对方 TEXT(50), 金 DOUBLE)");
  Db().Execute("INSERT INTO [票据查询_甲] (收款,钱) VALUES ('a1',1)");
  Db().Execute("INSERT INTO [票据查询_乙] (付给,数额) VALUES ('b1',2)");
  Db().Execute("INSERT INTO [票据查询_乙] (付给,数额) VALUES ('b2',3)");
  Db().Execute("INSERT INTO [票据查询_丙] (对方,金) VALUES ('c1',4)");
  // The scheme's order 丙, 甲, 乙 differs from the order in which the tables were created, so the
  // rows below can only have followed the scheme.
  const auto build = records::BuildLookupSql(
      {{"收款", "钱"}, {{"丙", {"对方", "金"}}, {"甲", {"收款", "钱"}}, {"乙", {"付给", "数额"}}}});
  ASSERT_TRUE(build.built);
  auto rows = Db().Execute(build.MySum);
  ASSERT_EQ(rows->Fields().Count(), 3);
  // A UNION ALL takes its column names from the first SELECT. That is 丙's, whose own names are 对方
  // and 金, so the titles have to be set as aliases there.
  EXPECT_EQ(rows->Fields().Item(0).Name(), "票据模板名称");
  EXPECT_EQ(rows->Fields().Item(1).Name(), "收款");
  EXPECT_EQ(rows->Fields().Item(2).Name(), "钱");
  QStringList got;
  for (; !rows->Eof(); rows->MoveNext())
    got << rows->Fields().Item(0).Value().toString() + ":" + rows->Fields().Item(1).Value().toString() + ":" +
               rows->Fields().Item(2).Value().toString();
  EXPECT_EQ(got, QStringList({"丙:c1:4", "甲:a1:1", "乙:b1:2", "乙:b2:3"}));
}

}  // namespace
