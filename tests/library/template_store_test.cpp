// Folder and template operations on an account set.

#include <gtest/gtest.h>

#include "library/library_sql.h"
#include "library/template_store.h"
#include "library_fixture.h"
#include "platform/data/data_error.h"

namespace {

using library_test::AccountSet;

// Exercises the folder and template operations against the tables of an account set, calling the
// library functions and then querying the database for what they left behind. A template is spread
// over a row in 票据模板表, element rows in 模板明细表, two record tables named 票据查询_ and 批量套打_ plus its
// name, and rows in other tables that refer to it by name. Rename, copy, move and delete are
// therefore checked in several of these places at once. The second half feeds names through the
// naming rules, then stores some accepted ones to show that rules and database agree.
TEST(TemplateStore, FoldersAreNumberedAfterTheLastOne) {
  AccountSet account(false);
  library::AddFolder(account.Db(), QStringLiteral("发票"));
  EXPECT_EQ(library::FolderNames(account.Db()), (QStringList{QStringLiteral("常用票据"), QStringLiteral("发票")}));
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 排序 FROM 票据种类表 WHERE 票据种类='发票'")), QStringLiteral("2"));
  // An empty folder table starts at 1; after a reorder to 0, 1 the next one gets 2.
  account.Db().Execute(QStringLiteral("DELETE * FROM 票据种类表"));
  library::AddFolder(account.Db(), QStringLiteral("甲"));
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 排序 FROM 票据种类表 WHERE 票据种类='甲'")), QStringLiteral("1"));
  // The one remaining row, 甲, now holds 0. Numbering from the largest value gives 乙 0 + 1 = 1,
  // whereas numbering from the row count would give 2, so this step tells the two apart.
  account.Db().Execute(QStringLiteral("UPDATE 票据种类表 SET 排序=0"));
  library::AddFolder(account.Db(), QStringLiteral("乙"));
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 排序 FROM 票据种类表 WHERE 票据种类='乙'")), QStringLiteral("1"));
}

TEST(TemplateStore, RenamingAFolderCarriesItsTemplates) {
  AccountSet account;
  library::RenameFolder(account.Db(), QStringLiteral("常用票据"), QStringLiteral("银行"));
  // 银行支票 comes with the account set, in 常用票据. Finding it under the new name shows that the
  // template followed its folder and was not left pointing at a folder that is gone.
  EXPECT_EQ(library::TemplateNames(account.Db(), QStringLiteral("银行")), QStringList{QStringLiteral("银行支票")});
}

TEST(TemplateStore, DeletingAFolderDeletesItsTemplatesElementsAndTables) {
  AccountSet account;
  account.AddTemplate(QStringLiteral("常用票据"), QStringLiteral("收据"));
  // Adding a template to 其他 also brings that folder into being, since FolderNames lists it below
  // without an AddFolder call. 借条 is the control that must survive the deletion.
  account.AddTemplate(QStringLiteral("其他"), QStringLiteral("借条"));
  library::DeleteFolder(account.Db(), QStringLiteral("常用票据"));
  EXPECT_EQ(library::FolderNames(account.Db()), QStringList{QStringLiteral("其他")});
  // Three templates existed: 银行支票 and 收据 in the deleted folder, 借条 outside it, so one is left.
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表")), 1);
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称<>'借条'")), 0);
  // Two checks cover both doomed templates and both kinds of record table: the 票据查询_ table of one
  // and the 批量套打_ table of the other.
  EXPECT_FALSE(library::TableExists(account.Db(), QStringLiteral("票据查询_收据")));
  EXPECT_FALSE(library::TableExists(account.Db(), QStringLiteral("批量套打_银行支票")));
  EXPECT_TRUE(library::TableExists(account.Db(), QStringLiteral("票据查询_借条")));
}

TEST(TemplateStore, RenameKeepsStoredBillsAndTheRowsKeyedByName) {
  AccountSet account;
  account.AddTemplate(QStringLiteral("常用票据"), QStringLiteral("收据"));
  auto& db = account.Db();
  // The two record tables get different values, 甲 and 乙, so a rename that lost the rows or swapped
  // the tables would show up in the reads afterwards.
  db.Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编辑框1) VALUES ('甲')"));
  db.Execute(QStringLiteral("INSERT INTO [批量套打_收据] (编辑框1) VALUES ('乙')"));
  db.Execute(QStringLiteral("INSERT INTO 票据账户 (票据模板名称, 提醒日期) VALUES ('收据', 5)"));
  db.Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称, 排序) VALUES ('收据', 'ASC')"));
  db.Execute(QStringLiteral("INSERT INTO 多票联查 (方案名称, 票据模板名称) VALUES ('方案', '收据')"));
  db.Execute(QStringLiteral("INSERT INTO 汇总方案 (所属窗体, 票据模板名称, 方案名称) VALUES ('票据查询', '收据', '方案')"));
  // This table refers to templates through two columns of its own, 原票据 and 关联票据, and not through
  // 票据模板名称, so it is checked apart from the four tables in the loop below.
  db.Execute(QStringLiteral("INSERT INTO 关联方案 (原票据, 关联票据) VALUES ('收据', '银行支票')"));

  library::RenameTemplate(db, QStringLiteral("收据"), QStringLiteral("收款收据"));

  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='收款收据'")), 2);
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 编辑框1 FROM [票据查询_收款收据]")), QStringLiteral("甲"));
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 编辑框1 FROM [批量套打_收款收据]")), QStringLiteral("乙"));
  EXPECT_FALSE(library::TableExists(db, QStringLiteral("票据查询_收据")));
  // Each of these tables received one row for 收据 above, so a count of 1 under the new name means
  // the row was carried over, neither dropped nor doubled.
  for (const QString& table : {QStringLiteral("票据账户"), QStringLiteral("查询排序"), QStringLiteral("多票联查"), QStringLiteral("汇总方案")})
    EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 票据模板名称='收款收据'").arg(table)), 1) << table.toStdString();
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 原票据 FROM 关联方案")), QStringLiteral("收款收据"));
  // The copied tables have their key back: a second row gets its own ID.
  db.Execute(QStringLiteral("INSERT INTO [票据查询_收款收据] (编辑框1) VALUES ('丙')"));
  // COUNT(DISTINCT ID) skips nulls and counts equal values once, so 2 is reached only if the
  // carried row 甲 and the new row 丙 both have an ID and the IDs differ.
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM [票据查询_收款收据]")), 2);
}

TEST(TemplateStore, AFailedRenameChangesNothing) {
  AccountSet account;
  account.AddTemplate(QStringLiteral("常用票据"), QStringLiteral("收据"));
  // Taking away one of the two record tables makes the rename fail on the database side while the
  // template row and the other record table are still intact.
  account.Db().Execute(QStringLiteral("DROP TABLE [批量套打_收据]"));
  EXPECT_THROW(library::RenameTemplate(account.Db(), QStringLiteral("收据"), QStringLiteral("新收据")), data::DataError);
  EXPECT_TRUE(library::TemplateExists(account.Db(), QStringLiteral("收据")));
  EXPECT_FALSE(library::TemplateExists(account.Db(), QStringLiteral("新收据")));
  EXPECT_TRUE(library::TableExists(account.Db(), QStringLiteral("票据查询_收据")));
  // A failed rename must not leave a half-made table under the new name either, because that would
  // be a record table without a template.
  EXPECT_FALSE(library::TableExists(account.Db(), QStringLiteral("票据查询_新收据")));
}

TEST(TemplateStore, CopiesAreNumberedAndGetEmptyRecordTables) {
  AccountSet account;
  auto& db = account.Db();
  // Puts a stored bill in the source, so that the zero rows found in the copy later mean the bills
  // were left out and not that there were none.
  db.Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人) VALUES ('甲')"));
  library::AddFolder(db, QStringLiteral("其他"));
  const QString first = library::FreeCopyName(db, QStringLiteral("银行支票"));
  EXPECT_EQ(first, QStringLiteral("银行支票(2)"));
  library::CopyTemplate(db, QStringLiteral("银行支票"), first, QStringLiteral("其他"));
  EXPECT_EQ(library::FreeCopyName(db, QStringLiteral("银行支票")), QStringLiteral("银行支票(3)"));
  // The number is appended to the whole name given. A name already ending in (2) is not counted on
  // to (3) but gets a suffix of its own.
  EXPECT_EQ(library::FreeCopyName(db, first), QStringLiteral("银行支票(2)(2)"));
  EXPECT_EQ(library::FolderOfTemplate(db, first), QStringLiteral("其他"));
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='银行支票(2)'")),
            account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='银行支票'")));
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票(2)]")), 0);
  // The width shows that the template row's own settings are copied along with its elements.
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 像素宽 FROM 票据模板表 WHERE 票据模板名称='银行支票(2)'")), QStringLiteral("960"));
  // The insert is itself the check: it needs the copy's batch table to exist with both columns,
  // and an exception from it would fail the test.
  db.Execute(QStringLiteral("INSERT INTO [批量套打_银行支票(2)] (收款人, 金额) VALUES ('乙', 5)"));
}

TEST(TemplateStore, MoveAndDelete) {
  AccountSet account;
  auto& db = account.Db();
  account.AddTemplate(QStringLiteral("其他"), QStringLiteral("收据"));
  library::MoveTemplate(db, QStringLiteral("收据"), QStringLiteral("常用票据"));
  // 银行支票 was in the folder first, yet 收据 is listed ahead of it, so a moved template is not simply
  // put at the end.
  EXPECT_EQ(library::TemplateNames(db, QStringLiteral("常用票据")), (QStringList{QStringLiteral("收据"), QStringLiteral("银行支票")}));
  db.Execute(QStringLiteral("INSERT INTO 票据账户 (票据模板名称) VALUES ('收据')"));
  db.Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称, 排序) VALUES ('收据', 'ASC')"));
  library::DeleteTemplate(db, QStringLiteral("收据"));
  EXPECT_FALSE(library::TemplateExists(db, QStringLiteral("收据")));
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='收据'")), 0);
  // There is no WHERE here, so the table must be completely empty: the row inserted above was its
  // only one and has to go with the template.
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 票据账户")), 0);
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 查询排序")), 0);
  EXPECT_FALSE(library::TableExists(db, QStringLiteral("批量套打_收据")));
}

TEST(TemplateStore, NamesWithQuotesAreStoredAndBracketsRefused) {
  AccountSet account;
  EXPECT_TRUE(library::IsStorableName(QStringLiteral("O'Brien \"支票\"")));
  // The null QString stands for the empty name. Brackets are refused because record tables are
  // addressed as [票据查询_name], where a bracket in the name would upset the quoting.
  for (const QString& bad : {QString(), QStringLiteral("a]b"), QStringLiteral("[x"), QStringLiteral("a\tb")})
    EXPECT_FALSE(library::IsStorableName(bad)) << bad.toStdString();
  library::AddFolder(account.Db(), QStringLiteral("O'Brien"));
  account.AddTemplate(QStringLiteral("O'Brien"), QStringLiteral("it's"));
  // Goes from a name with an apostrophe to one with double quotes, so both kinds of quote pass
  // through text values as well as table names.
  library::RenameTemplate(account.Db(), QStringLiteral("it's"), QStringLiteral("\"quoted\""));
  EXPECT_EQ(library::TemplateNames(account.Db(), QStringLiteral("O'Brien")), QStringList{QStringLiteral("\"quoted\"")});
  library::DeleteFolder(account.Db(), QStringLiteral("O'Brien"));
  EXPECT_FALSE(library::TableExists(account.Db(), QStringLiteral("票据查询_\"quoted\"")));
}

}  // namespace

namespace {

// One name with the exact warning expected for it; folder selects which of the two rule functions
// is asked.
struct NameCase {
  const char* what;
  bool folder;  // else a template
  QString name;
  QString problem;  // empty: accepted
};

const QString kBrackets = QStringLiteral("不能含有方括号或控制字符，请重新命名！");

class NameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRules, RefuseOnlyWhatCannotBeStoredAndSayWhy) {
  const NameCase& c = GetParam();
  // Compares the full text, so a change of wording fails as well. An accepted name yields an empty
  // string, which equals the QString() in the table.
  EXPECT_EQ(c.folder ? library::FolderNameProblem(c.name) : library::TemplateNameProblem(c.name), c.problem) << c.what;
}

// Folder names are plain column text, limited to 255 characters. Template names also become table
// names: 批量套打_ takes 5 characters, so 59 gives 64 and is accepted, while 60 gives 65 and is
// refused. For the same reason ".", "!" and "`" are refused in templates but allowed in folders.
// In the shortened warning, a 31-character name is shown as its first 24 characters and an
// ellipsis.
INSTANTIATE_TEST_SUITE_P(
    TemplateStore, NameRules,
    ::testing::Values(
        NameCase{"a dated folder is an ordinary name", true, QStringLiteral("票夹2024.01"), QString()},
        NameCase{"folder names are text only: ! and ` are fine", true, QStringLiteral("急!`件"), QString()},
        NameCase{"a leading blank is kept", true, QStringLiteral(" 备用"), QString()},
        NameCase{"a folder name may be longer than a table name", true, QString(100, u'票'), QString()},
        NameCase{"a folder name longer than its column", true, QString(256, u'票'), QStringLiteral("票夹名称不能超过255个字符，请重新命名！")},
        NameCase{"brackets cannot be stored", true, QStringLiteral("a]b"), QStringLiteral("名称\"a]b\"") + kBrackets},
        NameCase{"nor control characters", true, QStringLiteral("a\tb"), QStringLiteral("名称\"a\tb\"") + kBrackets},
        NameCase{"a long refused name is cut short in the warning", true, QString(30, u'长') + QStringLiteral("["),
                 QStringLiteral("名称\"") + QString(24, u'长') + QStringLiteral("…\"") + kBrackets},
        NameCase{"a template with a blank in front", false, QStringLiteral(" 支票"), QString()},
        NameCase{"a template name as long as its record tables allow", false, QString(59, u'票'), QString()},
        NameCase{"one more and 批量套打_ + name is no table name", false, QString(60, u'票'),
                 QStringLiteral("票据名称不能超过59个字符，请重新命名！")},
        NameCase{"a full stop cannot be in a record table's name", false, QStringLiteral("票据2024.01"),
                 QStringLiteral("票据名称\"票据2024.01\"含有\".\"：票据的记录表以票据名称命名，表名不能含有\".\"、\"!\"或\"`\"，请重新命名！")},
        NameCase{"nor an exclamation mark", false, QStringLiteral("支票!"),
                 QStringLiteral("票据名称\"支票!\"含有\"!\"：票据的记录表以票据名称命名，表名不能含有\".\"、\"!\"或\"`\"，请重新命名！")},
        NameCase{"brackets in a template name", false, QStringLiteral("[x"), QStringLiteral("名称\"[x\"") + kBrackets}));

TEST(TemplateStore, NamesTheRulesAcceptAreStored) {
  AccountSet account;
  library::AddFolder(account.Db(), QStringLiteral("票夹2024.01"));
  library::AddFolder(account.Db(), QString(100, u'票'));
  account.AddTemplate(QStringLiteral("票夹2024.01"), QStringLiteral("收据"));
  // Uses the longest template name the rules accept, so the database has to take the resulting
  // 64-character table name too.
  library::RenameTemplate(account.Db(), QStringLiteral("收据"), QString(59, u'收'));
  EXPECT_EQ(library::TemplateNames(account.Db(), QStringLiteral("票夹2024.01")), QStringList{QString(59, u'收')});
  EXPECT_TRUE(library::TableExists(account.Db(), QStringLiteral("批量套打_") + QString(59, u'收')));
  library::DeleteFolder(account.Db(), QStringLiteral("票夹2024.01"));
  EXPECT_EQ(library::FolderNames(account.Db()), (QStringList{QStringLiteral("常用票据"), QString(100, u'票')}));
}

}  // namespace
