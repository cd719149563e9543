/*
 * Checks how filter rows turn into one SQL condition, how named schemes of rows are stored and
 * read back, and which box texts let a row go on to its next box. The condition cases compare
 * text, spaces included, and the scheme tests go further by running conditions against a small
 * table and reading the stored rows back. The parameterised suites and the condition queries share
 * kColumns, whose type numbers decide how a value is written. The scheme tests need the table
 * their SetUp creates on top of the base fixture's database.
 */
#include "dialogs/dialogs_fixture.h"
#include "dialogs/filter_condition.h"
#include "dialogs/filter_scheme_store.h"
#include "platform/data/data_error.h"

namespace dialogs_test {
namespace {

using dialogs::BuildFilterCondition;
using dialogs::FilterRow;

// The number beside a name settles the form of its values in the cases below: a 5 column takes
// them bare, a 202 column in single quotes, a 7 column between # signs. A column that is not
// listed falls back to the quoted form.
const dialogs::FilterColumns kColumns{{"金额", 5}, {"收款人", 202}, {"出票日期", 7}, {"名称", 202}};

// A case fills condition or error, not both; when no row is active, both stay empty.
struct ConditionCase {
  const char* what;
  // The four texts of a row are connective, column, relation and value, in that order. Refusals
  // count the rows from 1, so a bad second row is reported as 第2行.
  QList<FilterRow> rows;
  QString condition;
  QString error;
};

class FilterConditionTest : public ::testing::TestWithParam<ConditionCase> {};

// Both results are compared in every case, so a refusal must also leave the condition empty: when
// row 2 is refused, the part already built from row 1 may not come back.
TEST_P(FilterConditionTest, RowsBecomeOneCondition) {
  const ConditionCase& c = GetParam();
  const dialogs::FilterCondition result = BuildFilterCondition(c.rows, kColumns);
  EXPECT_EQ(result.condition, c.condition) << c.what;
  EXPECT_EQ(result.error, c.error) << c.what;
}

// A picked sign sits tight against the column, while a typed word is translated and set between
// spaces: >= gives [金额]>=100, 大于等于 gives [金额] >= 100. An empty value drops a number row but keeps
// a text row, where '' is a meaningful comparison. Number values go into the SQL without quotes,
// so 1 OR 1=1 has to be refused or it would become part of the condition; quoted text instead gets
// its quotes doubled.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterConditionTest,
    ::testing::Values(
        ConditionCase{"the worked example: a picked >= on a number, then 且 包含 on a text",
                      {{"", "金额", ">=", "100"}, {"且", "收款人", "包含", "张"}},
                      "[金额]>=100 AND [收款人] LIKE '%张%'", ""},
        ConditionCase{"its typed-word variant with a date row joined by 或",
                      {{"", "金额", "大于等于", "100"}, {"且", "收款人", "包含", "张"}, {"或", "出票日期", "<", "2016-01-31"}},
                      "[金额] >= 100 AND [收款人] LIKE '%张%' OR [出票日期]<#2016-01-31#", ""},
        ConditionCase{"no active row gives no condition", {}, "", ""},
        ConditionCase{"a text column with an empty value compares with ''", {{"", "名称", "=", ""}}, "[名称]=''", ""},
        ConditionCase{"包含 with an empty value", {{"", "名称", "包含", ""}}, "[名称] LIKE '%%'", ""},
        ConditionCase{"a typed 不等于 stands with spaces, the picked <> without",
                      {{"", "名称", "不等于", "甲"}, {"且", "收款人", "<>", "乙"}}, "[名称] <> '甲' AND [收款人]<>'乙'", ""},
        ConditionCase{"words inside values and names reach the condition unchanged",
                      {{"", "名称", "=", "大于等于且或"}}, "[名称]='大于等于且或'", ""},
        ConditionCase{"a quote in a value is an ordinary character", {{"", "名称", "=", "O'Neil"}}, "[名称]='O''Neil'", ""},
        ConditionCase{"an empty number row is skipped and takes its connective with it",
                      {{"", "金额", ">", ""}, {"且", "名称", "=", "甲"}}, "[名称]='甲'", ""},
        ConditionCase{"a connective picked on the first row is dropped",
                      {{"或", "名称", "=", "甲"}}, "[名称]='甲'", ""},
        ConditionCase{"a later row without a connective joins with AND",
                      {{"", "名称", "=", "甲"}, {"", "收款人", "=", "乙"}}, "[名称]='甲' AND [收款人]='乙'", ""},
        ConditionCase{"a column the list does not hold is text", {{"", "备注", "=", "5"}}, "[备注]='5'", ""},
        ConditionCase{"a date is written as yyyy-mm-dd", {{"", "出票日期", ">=", "2016/1/5"}}, "[出票日期]>=#2016-01-05#", ""},
        ConditionCase{"a non-number in a number row is refused by row",
                      {{"", "名称", "=", "甲"}, {"且", "金额", ">", "1 OR 1=1"}}, "", "第2行的比较值不是数字！"},
        ConditionCase{"infinity is no number", {{"", "金额", ">", "inf"}}, "", "第1行的比较值不是数字！"},
        ConditionCase{"not-a-number is no number", {{"", "金额", "=", " nan "}}, "", "第1行的比较值不是数字！"},
        ConditionCase{"a bad date is refused", {{"", "出票日期", "=", "2016-02-30"}}, "", "第1行的比较值不是日期！"},
        ConditionCase{"a relation that is no comparison is refused", {{"", "名称", "= '' OR 1=1 --", "x"}}, "", "第1行的比较关系无效！"},
        ConditionCase{"a column name with a bracket is refused", {{"", "名]称", "=", "x"}}, "", "第1行的列名无效！"}));

class FilterSchemeTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    Db().Execute("CREATE TABLE [资料表_付款] (ID AUTOINCREMENT, 金额 DOUBLE, 收款人 TEXT(50), 出票日期 DATETIME, PRIMARY KEY (ID))");
    // The rows get IDs 1 to 4 in this order, which the tests rely on. 王张 has 张 as its second
    // character, so it matches 包含 but would fail a comparison with the start of the name.
    const char* rows[] = {"50, '张三', #2016-01-10#", "150, '张四', #2016-02-10#", "300, '李五', #2016-01-20#",
                          "120, '王张', #2016-03-01#"};
    for (const char* row : rows)
      Db().Execute(QStringLiteral("INSERT INTO [资料表_付款] (金额, 收款人, 出票日期) VALUES (%1)").arg(row));
  }
  // The condition goes in straight after WHERE, so it must not be empty. Sorting by ID makes the
  // result comparable as a list.
  QStringList Matching(const QString& condition) {
    return Rows(QStringLiteral("SELECT ID FROM [资料表_付款] WHERE ") + condition + QStringLiteral(" ORDER BY ID"));
  }
};

TEST_F(FilterSchemeTest, TheWorkedExamplesSelectTheExpectedRows) {
  const auto first = BuildFilterCondition({{"", "金额", ">=", "100"}, {"且", "收款人", "包含", "张"}}, kColumns);
  // Row 1 fails on its amount of 50 and row 3 on the payee 李五, which leaves 2 and 4.
  EXPECT_EQ(Matching(first.condition), (QStringList{"2", "4"}));
  const auto second = BuildFilterCondition(
      {{"", "金额", "大于等于", "100"}, {"且", "收款人", "包含", "张"}, {"或", "出票日期", "<", "2016-01-31"}}, kColumns);
  // AND binds tighter than OR in SQL: the first two rows select 2 and 4, then the date alone adds
  // 1 (10 January) and 3 (20 January).
  EXPECT_EQ(Matching(second.condition), (QStringList{"1", "2", "3", "4"}));
  const auto quoted = BuildFilterCondition({{"", "收款人", "=", "O'Neil"}}, kColumns);
  // An undoubled quote would end the literal early and break the statement; an empty result shows
  // that it ran and simply found no such payee.
  EXPECT_TRUE(Matching(quoted.condition).isEmpty());
}

TEST_F(FilterSchemeTest, ASevenRowSchemeComesBackInTheOrderItWasSaved) {
  QList<FilterRow> rows;
  const char* columns[] = {"收款人", "金额", "出票日期", "收款人", "金额", "收款人", "金额"};
  // Row 0 has no connective, then 且 and 或 alternate. The numbered values 值0 to 值6 make rows of the
  // same column distinguishable, so a changed order shows up.
  for (int i = 0; i < 7; ++i)
    rows.append({i == 0 ? "" : (i % 2 ? "且" : "或"), columns[i], i % 2 ? ">" : "=", QStringLiteral("值%1").arg(i)});
  rows.insert(3, {"且", "金额", ">", ""});  // a row without a value is not saved
  dialogs::SaveFilterScheme(Db(), "资料表 - 付款", "七行", rows);
  // A second scheme for the same window checks that loading picks by name and not by window alone.
  dialogs::SaveFilterScheme(Db(), "资料表 - 付款", "另一个", {{"", "金额", ">", "1"}});
  rows.removeAt(3);
  EXPECT_EQ(dialogs::LoadFilterScheme(Db(), "资料表 - 付款", "七行"), rows);
  EXPECT_EQ(dialogs::FilterSchemeNames(Db(), "资料表 - 付款"), (QStringList{"七行", "另一个"}));
  // Schemes belong to one window caption; another caption sees none of them.
  EXPECT_TRUE(dialogs::FilterSchemeNames(Db(), "票据查询 - 付款").isEmpty());
}

TEST_F(FilterSchemeTest, OverwritingKeepsOneSchemeOfTheNameAndQuotesAreStoredAsTyped) {
  dialogs::SaveFilterScheme(Db(), "资料表 - 付款", "O'方案", {{"", "收款人", "=", "甲"}, {"且", "金额", ">", "2"}});
  // The second save has fewer rows than the first, so a leftover 金额 row would show if the old rows
  // were not removed.
  dialogs::SaveFilterScheme(Db(), "资料表 - 付款", "O'方案", {{"", "收款人", "包含", "O'Neil"}});
  EXPECT_EQ(dialogs::LoadFilterScheme(Db(), "资料表 - 付款", "O'方案"),
            (QList<FilterRow>{{"", "收款人", "包含", "O'Neil"}}));
  dialogs::DeleteFilterScheme(Db(), "资料表 - 付款", "O'方案");
  // The count covers the whole table, so rows left under another name or caption would be noticed
  // too.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 过滤方案"), "0");
}

TEST_F(FilterSchemeTest, AFailingSaveLeavesTheOldSchemeWhole) {
  // A table that has lost a column: the deletion runs, the first insertion fails.
  Db().Execute("DROP TABLE 过滤方案");
  // There is a column for the connective, the column name and the value, but none for the
  // relation, which is what makes the insertion fail.
  Db().Execute("CREATE TABLE 过滤方案 (ID AUTOINCREMENT, 所属窗体 TEXT(255), 方案名称 TEXT(255), 关联 TEXT(10), "
               "内容 TEXT(255), 比较值 TEXT(255), PRIMARY KEY (ID))");
  Db().Execute("INSERT INTO 过滤方案 (所属窗体, 方案名称, 关联, 内容, 比较值) VALUES ('资料表 - 付款', '大额', '', '金额', '1000')");
  EXPECT_THROW(dialogs::SaveFilterScheme(Db(), "资料表 - 付款", "大额", {{"", "金额", ">", "5"}}), data::DataError);
  // The old row is still there although its deletion had already run, so deletion and insertions
  // have to share one transaction.
  EXPECT_EQ(Rows("SELECT 方案名称, 比较值 FROM 过滤方案"), (QStringList{"大额|1000"}));
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

struct ChoiceCase {
  const char* what;
  dialogs::FilterBox box;
  const char* text;
  bool made;
};

class FilterChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// The check depends on which box is asked: 收款 is only part of a column name and does not count,
// although it is the start of a valid one.
TEST_P(FilterChoiceTest, ABoxLeadsToTheNextWhenItHoldsWhatTheRowGoesOnFrom) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(dialogs::FilterChoiceMade(c.box, QString::fromUtf8(c.text), kColumns), c.made) << c.what;
}

using Box = dialogs::FilterBox;
// For a relation, the listed signs and the words that translate to a comparison both count, so
// 大于等于 passes and 大约 does not. An empty column or relation stops the row there.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterChoiceTest,
    ::testing::Values(ChoiceCase{"a column of the list", Box::Column, "收款人", true},
                      ChoiceCase{"the start of a column's name", Box::Column, "收款", false},
                      ChoiceCase{"a column the list does not hold", Box::Column, "备注", false},
                      ChoiceCase{"no column", Box::Column, "", false},
                      ChoiceCase{"a relation of the list", Box::Relation, ">=", true},
                      ChoiceCase{"包含", Box::Relation, "包含", true},
                      ChoiceCase{"a relation word", Box::Relation, "大于等于", true},
                      ChoiceCase{"a word that reads as no comparison", Box::Relation, "大约", false},
                      ChoiceCase{"no relation", Box::Relation, "", false},
                      ChoiceCase{"且", Box::Connective, "且", true},
                      ChoiceCase{"或", Box::Connective, "或", true},
                      ChoiceCase{"anything else", Box::Connective, "和", false}));

}  // namespace
}  // namespace dialogs_test
