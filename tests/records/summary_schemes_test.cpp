// Saved summary and lookup schemes on a real account set: round trips in storage order, the keys
// that keep schemes apart, overwrite as delete and insert in one transaction, deletion.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/data/recordset.h"
#include "records/lookup_schemes.h"
#include "records/summary_schemes.h"
#include "records_fixture.h"

namespace {

using records::SummaryRow;
using records::SummarySchemeKey;

// Saves, loads, replaces and deletes schemes through the records functions and checks the stored
// rows with plain queries. Summary schemes are found by a key of window title and template plus
// the scheme's name, lookup schemes by name alone. FailInsertsOf plants a trigger that breaks a
// later save half way, and loading the scheme again then shows whether the old one survived. The
// tests without an account set cover the caption rule and the merging of a scheme into a grid.
class SchemeTest : public records_test::AccountTest {
 protected:
  // A statement that fails inside a save, to show that nothing of the save stays.
  void FailInsertsOf(const char* table, const char* column, const char* value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The trigger is stored in the database file, so it also binds the fixture's connection and
    // stays for the rest of the test. It refuses only rows holding the given value; others in the
    // same save still go in.
    const QString sql = QString("CREATE TRIGGER refuse BEFORE INSERT ON \"%1\" WHEN NEW.\"%2\"='%3' BEGIN SELECT "
                                "RAISE(ABORT,'refused'); END")
                            .arg(table, column, value);
    // EXPECT and not ASSERT, so that a failure here still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const SummarySchemeKey single_{"单票汇总", "银行支票"};
};

// Four characters of window title and the three of " - " make seven, so the template starts at the
// eighth. 多票联查 has only four characters and gives an empty template.
TEST(SummarySchemeTemplate, IsTheCaptionFromItsEighthCharacter) {
  EXPECT_EQ(records::SummarySchemeTemplate("票据查询 - 银行支票"), "银行支票");
  EXPECT_EQ(records::SummarySchemeTemplate("票据管理 - 银行支票"), "银行支票");
  EXPECT_EQ(records::SummarySchemeTemplate("多票联查"), "");
}

TEST_F(SchemeTest, SummarySchemeRoundTripKeepsOnlyMarkedRowsInGridOrder) {
  // 用途 has neither a grouping mark nor a kind, so it is the one row not saved. <无> counts as a
  // kind and is kept.
  const std::vector<SummaryRow> grid{{"收款人", true, ""}, {"用途", false, ""}, {"金额", false, "合计"},
                                     {"出票日期", false, "<无>"}, {"O'Brien", false, "统计"}};
  records::SaveSummaryScheme(Db(), single_, "按'收款人", grid);
  EXPECT_EQ(records::SummarySchemeNames(Db(), single_), QStringList{"按'收款人"});
  const std::vector<SummaryRow> saved{{"收款人", true, ""}, {"金额", false, "合计"}, {"出票日期", false, "<无>"},
                                      {"O'Brien", false, "统计"}};
  EXPECT_EQ(records::LoadSummaryScheme(Db(), single_, "按'收款人"), saved);
  // A set grouping mark is stored as -1, the number Access uses for true.
  EXPECT_EQ(Scalar("SELECT 分组 FROM 汇总方案 WHERE 列名='收款人'"), "-1");

  // Other windows and templates see none of it.
  EXPECT_TRUE(records::SummarySchemeNames(Db(), {"多票汇总", "银行支票"}).isEmpty());
  EXPECT_TRUE(records::SummarySchemeNames(Db(), {"单票汇总", "其他"}).isEmpty());
  EXPECT_TRUE(records::LoadSummaryScheme(Db(), {"多票汇总", ""}, "按'收款人").empty());
}

TEST_F(SchemeTest, SummarySchemeSavedAgainIsReplacedAndAFailedSaveKeepsTheOld) {
  records::SaveSummaryScheme(Db(), single_, "月", {{"收款人", true, ""}, {"金额", false, "合计"}});
  // The same scheme name under another template: replacing or deleting 月 for single_ must leave
  // this one alone.
  records::SaveSummaryScheme(Db(), {"单票汇总", "其他"}, "月", {{"x", false, "统计"}});
  records::SaveSummaryScheme(Db(), single_, "月", {{"用途", false, "统计"}});
  EXPECT_EQ(records::LoadSummaryScheme(Db(), single_, "月"), (std::vector<SummaryRow>{{"用途", false, "统计"}}));
  EXPECT_EQ(records::LoadSummaryScheme(Db(), {"单票汇总", "其他"}, "月").size(), 1u);

  FailInsertsOf("汇总方案", "列名", "坏");
  // The row for 金额 comes before the refused one, so the save fails after work has been done, and
  // only a rollback can bring 用途 back.
  EXPECT_ANY_THROW(records::SaveSummaryScheme(Db(), single_, "月", {{"金额", false, "合计"}, {"坏", false, "统计"}}));
  EXPECT_EQ(records::LoadSummaryScheme(Db(), single_, "月"), (std::vector<SummaryRow>{{"用途", false, "统计"}}));

  records::DeleteSummaryScheme(Db(), single_, "月");
  EXPECT_TRUE(records::SummarySchemeNames(Db(), single_).isEmpty());
  EXPECT_EQ(records::SummarySchemeNames(Db(), {"单票汇总", "其他"}), QStringList{"月"});
}

// The scheme overwrites both mark and kind of a row it names, so c loses its grouping. A row it
// does not name keeps its own, and a name the grid lacks, such as gone, is ignored and not
// appended.
TEST(ApplySummaryScheme, SetsNamedRowsAndLeavesTheOthers) {
  std::vector<SummaryRow> grid{{"a", false, "统计"}, {"b", false, ""}, {"c", true, ""}};
  records::ApplySummaryScheme(grid, {{"b", false, "合计"}, {"gone", true, "统计"}, {"c", false, "<无>"}});
  EXPECT_EQ(grid, (std::vector<SummaryRow>{{"a", false, "统计"}, {"b", false, "合计"}, {"c", false, "<无>"}}));
}

TEST_F(SchemeTest, LookupSchemeRoundTripInSavedOrder) {
  // The sample template's elements; a second template made of rows of its own.
  Db().Execute("INSERT INTO 票据模板表 (票据种类,票据模板名称) SELECT 票据种类,'收据' FROM 票据模板表 WHERE 票据模板名称='银行支票'");
  // 收款人 and 金额 are copied under new names, so the two templates share no element name and a mix-up
  // between them would show.
  Db().Execute("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型) SELECT '收据','交款人',M控件类型 FROM 模板明细表 "
               "WHERE 票据模板名称='银行支票' AND 控件名称='收款人'");
  Db().Execute("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型) SELECT '收据','数额',M控件类型 FROM 模板明细表 "
               "WHERE 票据模板名称='银行支票' AND 控件名称='金额'");
  const records::LookupGrid grid{{"对方", "钱"}, {{"收据", {"交款人", "数额"}}, {"银行支票", {"收款人", "没有"}}}};
  records::SaveLookupScheme(Db(), "两'种", grid);
  EXPECT_TRUE(records::LookupSchemeExists(Db(), "两'种"));
  EXPECT_FALSE(records::LookupSchemeExists(Db(), "两"));
  // One stored row for each cell: two templates by two columns.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 多票联查"), "4");
  // 没有 is no element of 银行支票, so its cell is stored without an element ID, and that is why it
  // loads as an empty text below.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 多票联查 WHERE 控件名称ID IS NULL"), "1");

  const records::LookupGrid loaded = records::LoadLookupScheme(Db(), "两'种");
  EXPECT_EQ(loaded.titles, grid.titles);
  ASSERT_EQ(loaded.rows.size(), 2u);
  EXPECT_EQ(loaded.rows[0].票据模板名称, "收据");
  EXPECT_EQ(loaded.rows[0].elements, QStringList({"交款人", "数额"}));
  EXPECT_EQ(loaded.rows[1].票据模板名称, "银行支票");
  EXPECT_EQ(loaded.rows[1].elements, QStringList({"收款人", ""}));  // an element the template lacks comes back empty

  // Saved again: replaced; a failing insert keeps the scheme as it was.
  records::SaveLookupScheme(Db(), "两'种", {{"钱"}, {{"银行支票", {"金额"}}}});
  EXPECT_EQ(records::LoadLookupScheme(Db(), "两'种").rows.size(), 1u);
  FailInsertsOf("多票联查", "列名", "坏");
  // The second title is the refused value, so the save throws; the scheme must still have its
  // single column 钱 afterwards.
  EXPECT_ANY_THROW(records::SaveLookupScheme(Db(), "两'种", {{"钱", "坏"}, {{"银行支票", {"金额", "金额"}}}}));
  EXPECT_EQ(records::LoadLookupScheme(Db(), "两'种").titles, QStringList{"钱"});

  // Nothing to save: no rows or no columns.
  records::SaveLookupScheme(Db(), "空", {{"钱"}, {}});
  records::SaveLookupScheme(Db(), "空", {{}, {{"银行支票", {}}}});
  // Both calls return without an error and without leaving a scheme under the name.
  EXPECT_FALSE(records::LookupSchemeExists(Db(), "空"));

  EXPECT_EQ(records::LookupSchemeNames(Db()), QStringList{"两'种"});
  records::DeleteLookupScheme(Db(), "两'种");
  EXPECT_TRUE(records::LookupSchemeNames(Db()).isEmpty());
}

}  // namespace
