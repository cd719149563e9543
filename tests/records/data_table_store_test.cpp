// The data tables' catalogue and structure operations on a first account set with the sample cheque.
#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "records/data_table_store.h"
#include "records_fixture.h"

namespace records_test {
namespace {

using namespace records;

// Every structure change touches up to three places that must agree: the real table 资料表_<name>,
// its rows in 资料总表, and the links to it in 模板明细表. The helpers build one linked table and read its
// catalogue, so that each test can change one thing and look at all three.
class DataTableStoreTest : public AccountTest {
 protected:
  // 收款单位 with 名称, 账号, 开户行 and two rows; the cheque's 收款人 linked to 名称.
  void MakePayees() {
    // The table comes first, as the columns are added to it; the order of the loop is the order
    // the catalogue is later expected to give.
    CreateDataTable(Db(), QStringLiteral("收款单位"), 0);
    for (const char* column : {"名称", "账号", "开户行"}) AddDataColumn(Db(), QStringLiteral("收款单位"), QString::fromUtf8(column));
    Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称,账号,开户行) VALUES ('甲公司','001','工行')"));
    Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称,账号,开户行) VALUES ('乙公司','002','农行')"));
    // Without this link the rename tests could not see whether 模板明细表 follows the new name.
    Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 关联表名='收款单位',关联列名='名称' WHERE 控件名称='收款人'"));
  }
  // Names come in the order ReadTableColumns gives them, so comparing the list checks order as
  // well as content. A name the catalogue does not know gives an empty list, which the tests use
  // as the sign that a table is gone.
  QStringList Catalogue(const QString& table) {
    QStringList names;
    for (const DataTableColumn& column : ReadTableColumns(Db(), table)) names << column.name;
    return names;
  }
};

TEST_F(DataTableStoreTest, NewTableAndColumnsAreCataloguedInOrder) {
  EnsureCategoryColumn(Db());
  MakePayees();
  ASSERT_EQ(ReadTabs(Db()).size(), 1u);
  EXPECT_EQ(ReadTabs(Db())[0].name, QStringLiteral("收款单位"));
  EXPECT_EQ(Catalogue(QStringLiteral("收款单位")), QStringList({"ID", "名称", "账号", "开户行"}));
  const std::vector<DataTableColumn> columns = ReadTableColumns(Db(), QStringLiteral("收款单位"));
  EXPECT_FALSE(columns[0].shown);  // the ID row is hidden
  EXPECT_TRUE(columns[1].shown);
  EXPECT_GT(columns[1].width, 0);  // a shown column has a width to load with
  // 开户行 is the fourth catalogue row and holds 3, as the places are counted from 0 with ID in
  // front.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 排序 FROM 资料总表 WHERE 列名='开户行'")), QStringLiteral("3"));
  EXPECT_TRUE(TableNameTaken(Db(), QStringLiteral("收款单位")));
  // A new row still takes the next autonumber.
  Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称) VALUES ('丙')"));
  // The two rows of MakePayees took 1 and 2.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID FROM [资料表_收款单位] WHERE 名称='丙'")), QStringLiteral("3"));
}

TEST_F(DataTableStoreTest, RenamingTheTableMovesRowsCatalogueAndLinks) {
  MakePayees();
  RenameDataTable(Db(), QStringLiteral("收款单位"), QStringLiteral("往来单位"));
  EXPECT_EQ(Catalogue(QStringLiteral("往来单位")), QStringList({"ID", "名称", "账号", "开户行"}));
  EXPECT_TRUE(Catalogue(QStringLiteral("收款单位")).isEmpty());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 账号 FROM [资料表_往来单位] WHERE 名称='乙公司'")), QStringLiteral("002"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 关联表名 FROM 模板明细表 WHERE 控件名称='收款人'")), QStringLiteral("往来单位"));
  // The old table must be gone from the database itself; an empty catalogue alone would not show
  // that.
  EXPECT_THROW(Db().Execute(QStringLiteral("SELECT * FROM [资料表_收款单位]")), data::DataError);
  // The copy keeps ID an autonumber: a later row follows the highest.
  Db().Execute(QStringLiteral("INSERT INTO [资料表_往来单位] (名称) VALUES ('丙')"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID FROM [资料表_往来单位] WHERE 名称='丙'")), QStringLiteral("3"));
}

TEST_F(DataTableStoreTest, AFailedRenameLeavesEverythingAsItWas) {
  MakePayees();
  // The target table exists outside the catalogue: the copy step fails part way.
  Db().Execute(QStringLiteral("CREATE TABLE [资料表_往来单位] (ID AUTOINCREMENT,PRIMARY KEY (ID))"));
  // The rename has to work as a unit: whatever it did before the error is undone. The lines below
  // check each place in turn: old catalogue rows present, none under the new name, both data rows
  // kept, the link unchanged.
  EXPECT_THROW(RenameDataTable(Db(), QStringLiteral("收款单位"), QStringLiteral("往来单位")), data::DataError);
  EXPECT_EQ(Catalogue(QStringLiteral("收款单位")), QStringList({"ID", "名称", "账号", "开户行"}));
  EXPECT_TRUE(Catalogue(QStringLiteral("往来单位")).isEmpty());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_收款单位]")), QStringLiteral("2"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 关联表名 FROM 模板明细表 WHERE 控件名称='收款人'")), QStringLiteral("收款单位"));
}

TEST_F(DataTableStoreTest, RenamingAColumnKeepsItsRowValuesAndLinks) {
  MakePayees();
  // The catalogue row's ID must survive a rename because 资料排序 refers to a column by 列名ID; a row
  // deleted and inserted again would cut off the column's sort entry.
  const QString id = Scalar(QStringLiteral("SELECT ID FROM 资料总表 WHERE 列名='名称'"));
  RenameDataColumn(Db(), QStringLiteral("收款单位"), QStringLiteral("名称"), QStringLiteral("单位名称"));
  EXPECT_EQ(Catalogue(QStringLiteral("收款单位")), QStringList({"ID", "单位名称", "账号", "开户行"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID FROM 资料总表 WHERE 列名='单位名称'")), id);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 单位名称 FROM [资料表_收款单位] WHERE 账号='001'")), QStringLiteral("甲公司"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 关联列名 FROM 模板明细表 WHERE 控件名称='收款人'")), QStringLiteral("单位名称"));
  // A failure part way (the new name is taken in the table) changes nothing.
  Db().Execute(QStringLiteral("ALTER TABLE [资料表_收款单位] ADD COLUMN 备注 TEXT(255)"));
  // 备注 was added to the table only, not to the catalogue, so the clash shows up in the database
  // and not in a look at the catalogued names.
  EXPECT_THROW(RenameDataColumn(Db(), QStringLiteral("收款单位"), QStringLiteral("账号"), QStringLiteral("备注")), data::DataError);
  EXPECT_EQ(Catalogue(QStringLiteral("收款单位")), QStringList({"ID", "单位名称", "账号", "开户行"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 账号 FROM [资料表_收款单位] WHERE 单位名称='乙公司'")), QStringLiteral("002"));
}

TEST_F(DataTableStoreTest, CopyWithAndWithoutRowsAndDrop) {
  MakePayees();
  SetTableProtection(Db(), QStringLiteral("收款单位"), true);
  // The last argument is the tab's place: the source stands at 0, the copies at 1 and 2, which is
  // why ReadTabs gives 空表 at index 2 below.
  CopyDataTable(Db(), QStringLiteral("收款单位"), QStringLiteral("副本"), true, 1);
  CopyDataTable(Db(), QStringLiteral("收款单位"), QStringLiteral("空表"), false, 2);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_副本]")), QStringLiteral("2"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_空表]")), QStringLiteral("0"));
  EXPECT_EQ(Catalogue(QStringLiteral("空表")), QStringList({"ID", "名称", "账号", "开户行"}));
  EXPECT_TRUE(TableProtected(Db(), QStringLiteral("空表")));  // a copy of a protected table is protected
  ASSERT_EQ(ReadTabs(Db()).size(), 3u);
  EXPECT_EQ(ReadTabs(Db())[2].name, QStringLiteral("空表"));
  Db().Execute(QStringLiteral("INSERT INTO [资料表_副本] (名称) VALUES ('丙')"));
  // The copied rows count towards the autonumber: two rows came over, so the next one is 3.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID FROM [资料表_副本] WHERE 名称='丙'")), QStringLiteral("3"));

  DropDataTable(Db(), QStringLiteral("副本"));
  EXPECT_TRUE(Catalogue(QStringLiteral("副本")).isEmpty());
  // Dropping removes the real table too, not just its catalogue rows.
  EXPECT_THROW(Db().Execute(QStringLiteral("SELECT * FROM [资料表_副本]")), data::DataError);
  // A column from the middle is dropped, so the check that follows also shows the remaining ones
  // keeping their order.
  DropDataColumn(Db(), QStringLiteral("收款单位"), QStringLiteral("账号"));
  EXPECT_EQ(Catalogue(QStringLiteral("收款单位")), QStringList({"ID", "名称", "开户行"}));
}

TEST_F(DataTableStoreTest, QuotesWorkAndBracketsAreRefusedWithTheReason) {
  // An apostrophe ends a text literal in SQL unless doubled, yet stands as it is inside square
  // brackets. These names pass through both uses: as values in the catalogue and as identifiers in
  // the table's statements.
  CreateDataTable(Db(), QStringLiteral("O'Brien"), 0);
  AddDataColumn(Db(), QStringLiteral("O'Brien"), QStringLiteral("it's"));
  Db().Execute(QStringLiteral("INSERT INTO [资料表_O'Brien] ([it's]) VALUES ('x')"));
  EXPECT_TRUE(TableNameTaken(Db(), QStringLiteral("o'brien")));  // letter case does not count
  RenameDataTable(Db(), QStringLiteral("O'Brien"), QStringLiteral("D'Arcy"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT [it's] FROM [资料表_D'Arcy]")), QStringLiteral("x"));
  EXPECT_FALSE(NameRefusal(QStringLiteral("a]b")).isEmpty());
  EXPECT_TRUE(NameRefusal(QStringLiteral("a]b")).contains(QStringLiteral("]")));
  // A closing bracket would end the bracketed identifier early. CreateDataTable refuses such a
  // name itself, so a caller that did not ask NameRefusal first still gets an error, and the
  // single tab counted next is D'Arcy.
  EXPECT_THROW(CreateDataTable(Db(), QStringLiteral("a]b"), 1), data::DataError);
  EXPECT_EQ(ReadTabs(Db()).size(), 1u);
}

// A name holding what looks like a placeholder is a name like any other: the catalogue row and the
// table carry it as typed, and the rows stay reachable by it.
class PlaceholderNames : public DataTableStoreTest, public ::testing::WithParamInterface<const char*> {};

// QString::arg looks for place markers in the whole text, including what an earlier arg put in.
// With chained calls, a table named "%1" would have its own name replaced by the next value, for
// instance the tab's place 10. Statements that carry a user's name must fill all values in one
// call or be joined with +, as the ones here are.
TEST_P(PlaceholderNames, NewAndCopiedTablesAreCataloguedUnderTheirOwnName) {
  const QString name = QString::fromUtf8(GetParam());
  CreateDataTable(Db(), name, 10);
  AddDataColumn(Db(), name, QStringLiteral("金额"));
  Db().Execute(QStringLiteral("INSERT INTO [资料表_") + name + QStringLiteral("] (金额) VALUES ('5')"));
  const QString copy = name + QStringLiteral("副本");
  // Place 11 follows the source's 10, which fixes the order of the two tabs compared below.
  CopyDataTable(Db(), name, copy, true, 11);
  std::vector<QString> tabs;
  for (const DataTableTab& tab : ReadTabs(Db())) tabs.push_back(tab.name);
  EXPECT_EQ(tabs, (std::vector<QString>{name, copy}));
  EXPECT_EQ(Catalogue(copy), QStringList({"ID", "金额"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 FROM [资料表_") + copy + QStringLiteral("]")), QStringLiteral("5"));
}

// "disc%2" and "%1%2" hold markers of later arguments, "%1" the first one; "a%%b" holds none and
// must keep both signs.
INSTANTIATE_TEST_SUITE_P(PercentSigns, PlaceholderNames, ::testing::Values("disc%2", "%1", "a%%b", "%1%2"));

// Two texts are checked for each name, since a refusal that recited every rule at once would pass
// a test of reasonHolds alone.
struct RefusalCase {
  const char* what;
  QString name;
  const char* reasonHolds;  // the refusal names this
  const char* reasonLacks;  // and not this
};

class NameRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(NameRefusals, GiveTheirOwnReason) {
  const RefusalCase& c = GetParam();
  const QString why = NameRefusal(c.name);
  EXPECT_TRUE(why.contains(QString::fromUtf8(c.reasonHolds))) << c.what << ": " << why.toStdString();
  EXPECT_FALSE(why.contains(QString::fromUtf8(c.reasonLacks))) << c.what << ": " << why.toStdString();
}

// The tab's refusal must hold no opening quotation mark: a control character is described in
// words, while a point or bracket is quoted so that the user sees which one is meant.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRefusals,
    ::testing::Values(RefusalCase{"255 characters are too long", QString(255, QLatin1Char('x')), "超过60个字符", "控制字符"},
                      RefusalCase{"a point is not allowed", QStringLiteral("a.b"), "“.”", "控制字符"},
                      RefusalCase{"a bracket is named", QStringLiteral("a]b"), "“]”", "控制字符"},
                      RefusalCase{"a tab is a control character", QStringLiteral("a\tb"), "控制字符", "“"},
                      RefusalCase{"a leading blank", QStringLiteral(" ab"), "空格", "控制字符"}));

// The limit is inclusive: 60 passes and 61 is the first length refused.
TEST(NameRefusals, SixtyCharactersAreAllowed) {
  EXPECT_TRUE(NameRefusal(QString(60, QLatin1Char('x'))).isEmpty());
  EXPECT_FALSE(NameRefusal(QString(61, QLatin1Char('x'))).isEmpty());
}

TEST_F(DataTableStoreTest, CategoryValuesAndSortOrder) {
  EnsureCategoryColumn(Db());
  EnsureCategoryColumn(Db());  // a second time finds it
  MakePayees();
  // 丙 has an empty 开户行 while 丁, in the next insert, leaves it Null; the two differ in the category
  // values below.
  Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称,开户行) VALUES ('丙','')"));
  Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称) VALUES ('丁')"));
  // No column is marked as the category yet, which gives an empty name and no error.
  EXPECT_EQ(ReadTableCategory(Db(), QStringLiteral("收款单位")), QString());
  Db().Execute(QStringLiteral("UPDATE 资料总表 SET 分类=-1 WHERE 列名='开户行'"));
  EXPECT_EQ(ReadTableCategory(Db(), QStringLiteral("收款单位")), QStringLiteral("开户行"));
  QStringList values = ReadCategoryValues(Db(), QStringLiteral("收款单位"), QStringLiteral("开户行"));
  // Sorted here so that the test does not depend on the order of the nodes; sorting goes by
  // character code, which puts 农行 before 工行.
  values.sort();
  EXPECT_EQ(values, QStringList({"", "农行", "工行"}));  // Null gives no node, an empty text does

  // With no entries in 资料排序 the rows fall back to the order of their ID.
  EXPECT_EQ(ReadTableOrder(Db(), QStringLiteral("收款单位")), QStringLiteral(" ORDER BY ID ASC"));
  const QString name = Scalar(QStringLiteral("SELECT ID FROM 资料总表 WHERE 列名='名称'"));
  const QString account = Scalar(QStringLiteral("SELECT ID FROM 资料总表 WHERE 列名='账号'"));
  Db().Execute(QStringLiteral("INSERT INTO 资料排序 (表名,列名ID,排序) VALUES ('收款单位',%1,'ASC')").arg(name));
  Db().Execute(QStringLiteral("INSERT INTO 资料排序 (表名,列名ID,排序) VALUES ('收款单位',%1,'DESC')").arg(account));
  // No catalogue row has the ID 99999. Such an entry is left out of the clause, so a sort entry
  // whose column is gone does not stop the table from loading.
  Db().Execute(QStringLiteral("INSERT INTO 资料排序 (表名,列名ID,排序) VALUES ('收款单位',99999,'ASC')"));
  EXPECT_EQ(ReadTableOrder(Db(), QStringLiteral("收款单位")), QStringLiteral(" ORDER BY [名称] ASC,[账号] DESC"));
}

TEST_F(DataTableStoreTest, OrderListsAreRewrittenFromZero) {
  // The places 5 and 7 leave gaps on purpose: after saving, 甲 stands second and holds 1, so the
  // places are numbered afresh and not swapped.
  CreateDataTable(Db(), QStringLiteral("甲"), 5);
  CreateDataTable(Db(), QStringLiteral("乙"), 7);
  Db().Execute(QStringLiteral("UPDATE 资料总表 SET 表排序=NULL WHERE 表名='乙'"));
  EXPECT_EQ(ReadTabs(Db()).size(), 1u);  // a table without 表排序 gets no tab
  QStringList tables = ReadOrderList(Db(), false);
  EXPECT_EQ(tables.size(), 2);  // but the dialog lists it
  // 乙 has no place at this point; saving the list gives it one again.
  SaveOrderList(Db(), false, {QStringLiteral("乙"), QStringLiteral("甲")});
  EXPECT_EQ(ReadOrderList(Db(), false), QStringList({"乙", "甲"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 表排序 FROM 资料总表 WHERE 表名='甲' AND 列名='ID'")), QStringLiteral("1"));

  QStringList folders = ReadOrderList(Db(), true);
  ASSERT_FALSE(folders.isEmpty());
  // Reversing the list gives a new order without the test having to know the folders of the
  // account set.
  std::reverse(folders.begin(), folders.end());
  SaveOrderList(Db(), true, folders);
  EXPECT_EQ(ReadOrderList(Db(), true), folders);
}

// Rows are counted from 1 as in the grid, and 0 means no match. 甲 stands in rows 1 and 3 and gives
// 1; an empty text is matched like any other value and gives 4.
TEST(DataTableDuplicates, FirstMatchingRowIsReported) {
  const QStringList column{"甲", "乙", "甲", ""};
  EXPECT_EQ(FirstDuplicateRow(column, QStringLiteral("甲")), 1);
  EXPECT_EQ(FirstDuplicateRow(column, QStringLiteral("")), 4);
  EXPECT_EQ(FirstDuplicateRow(column, QStringLiteral("丙")), 0);
}

}  // namespace
}  // namespace records_test
