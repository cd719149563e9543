/*
 * Runs structure-changing Jet SQL through a Connection backed by SQLite and checks what is left
 * afterwards: make-table queries, INSERT from a SELECT, ALTER TABLE, foreign keys and tables in
 * other database files. Each test starts from one invoice table with two rows, changes it or
 * tables of its own through Execute, and reads the result back as field types or single values.
 * Statements within a test build on each other, so their order matters. Refused statements must
 * throw DataError, and several tests then check that the table and its rows are unchanged. Two
 * tests also ask the SQLite handle directly which tables or relations exist.
 */
#include "platform/data/schema_changes.h"

#include <gtest/gtest.h>

#include "platform/data/jet_types.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/data_test_support.h"

namespace data {
namespace {

using automation::Variant;
using testing::AccountSetConnectionString;
using testing::NewAccountSet;
using testing::Scalar;
using testing::ScratchFolder;

// Column name → ADO type of a table, read through a recordset as the windows see it.
std::map<QString, int> FieldTypes(Connection& connection, const QString& table) {
  // The false condition returns no rows but still describes every column, so this works on empty
  // tables too.
  auto rs = connection.Execute(QStringLiteral("SELECT * FROM [%1] WHERE 1=0").arg(table));
  // Being keyed by name, the map ignores column order: two tables compare equal when their names
  // and types agree, even if the columns are arranged differently.
  std::map<QString, int> types;
  for (int i = 0; i < rs->Fields().Count(); ++i) types[rs->Fields()[i].Name()] = rs->Fields()[i].Type();
  return types;
}

class SchemaChanges : public ::testing::Test {
protected:
  void SetUp() override {
    connection = NewAccountSet(folder.path(QStringLiteral("schema.P16")));
    connection->Execute(QStringLiteral(
        "CREATE TABLE [票据查询_发票] (ID COUNTER PRIMARY KEY, 票据号码 TEXT(20), 金额 CURRENCY, 日期 DATETIME, 作废 BIT, 备注 MEMO)"));
    // ID is left out, so the counter gives these rows 1 and 2, which later WHERE clauses rely on.
    // '001' and '0012' are texts with leading zeros, which would be lost if a column were turned
    // into numbers.
    connection->Execute(QStringLiteral(
        "INSERT INTO [票据查询_发票] (票据号码, 金额, 日期, 作废, 备注) VALUES ('001', 10.5, #2024-01-02#, 0, '0012')"));
    connection->Execute(QStringLiteral(
        "INSERT INTO [票据查询_发票] (票据号码, 金额, 日期, 作废, 备注) VALUES ('002', 20, #2024-01-03#, 1, NULL)"));
  }
  // Declared before the connection so that it is destroyed after it.
  ScratchFolder folder;
  std::shared_ptr<Connection> connection;
};

TEST_F(SchemaChanges, MakeTableKeepsNamesTypesAndTheCounter) {
  // Starts at -1 so that the 0 expected below can only come from Execute having set it.
  long affected = -1;
  // No row has ID 0, so this copies the structure alone.
  connection->Execute(QStringLiteral("SELECT * INTO [批量套打_发票] FROM [票据查询_发票] WHERE ID=0"), &affected);
  EXPECT_EQ(affected, 0);
  EXPECT_EQ(FieldTypes(*connection, QStringLiteral("批量套打_发票")), FieldTypes(*connection, QStringLiteral("票据查询_发票")));
  // The copied structure numbers new rows by itself.
  connection->Execute(QStringLiteral("INSERT INTO [批量套打_发票] (票据号码) VALUES ('x')"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT ID FROM [批量套打_发票]")).toLong(), 1);

  connection->Execute(QStringLiteral("SELECT 票据号码 AS 号码, 金额*2 AS 双倍, '' AS 空白, 日期 INTO 副本 FROM [票据查询_发票]"), &affected);
  EXPECT_EQ(affected, 2);
  // A plain column keeps its type under a new name, while a computed one takes the type of its
  // expression: 金额 is CURRENCY, but 金额*2 becomes Double, and the literal '' becomes a text column.
  EXPECT_EQ(FieldTypes(*connection, QStringLiteral("副本")),
            (std::map<QString, int>{{"号码", AdoType::VarWChar}, {"双倍", AdoType::Double}, {"空白", AdoType::VarWChar}, {"日期", AdoType::Date}}));
  // 副本 exists by now, and a make-table query must not replace or extend an existing table.
  EXPECT_THROW(connection->Execute(QStringLiteral("SELECT * INTO 副本 FROM [票据查询_发票]")), DataError);
}

TEST_F(SchemaChanges, InsertSelectMatchesColumnsByNameAndLeavesTheRestToDefaults) {
  connection->Execute(QStringLiteral("CREATE TABLE 票据种类表 (ID COUNTER, 票据种类 TEXT(50), 排序 LONG DEFAULT 9, 可见 BIT)"));
  connection->Execute(QStringLiteral("CREATE TABLE 账套设置 (单位名称 TEXT(50))"));
  // The SELECT below takes only constants, so this single row is what makes it yield exactly one
  // row to insert.
  connection->Execute(QStringLiteral("INSERT INTO 账套设置 VALUES ('公司')"));
  long affected = 0;
  // Listed in another order than the table's: matched by name, not by position.
  connection->Execute(QStringLiteral("INSERT INTO 票据种类表 SELECT -1 AS 可见, '新建' AS 票据种类 FROM 账套设置"), &affected);
  EXPECT_EQ(affected, 1);
  auto rs = connection->Execute(QStringLiteral("SELECT * FROM 票据种类表"));
  EXPECT_EQ(rs->Fields()[QStringLiteral("票据种类")].Value().toString(), QStringLiteral("新建"));
  // 排序 and ID are not in the SELECT: the first falls back to its DEFAULT of 9, the second to the
  // counter's first number.
  EXPECT_EQ(rs->Fields()[QStringLiteral("排序")].Value().toLong(), 9);
  EXPECT_EQ(rs->Fields()[QStringLiteral("可见")].Value().rawInt16(), -1);
  EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].Value().toLong(), 1);
  // 种类 is no column of the target, so the insert must fail rather than fall back on position, and
  // the message must name the unmatched column.
  try {
    connection->Execute(QStringLiteral("INSERT INTO 票据种类表 SELECT '新建' AS 种类 FROM 账套设置"));
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("'种类'")));
  }
}

TEST_F(SchemaChanges, AlterTableAddsDropsAndChangesColumnsKeepingRows) {
  connection->Execute(QStringLiteral("ALTER TABLE [票据查询_发票] ADD COLUMN 出票 BIT, 报销 TEXT(10)"));
  connection->Execute(QStringLiteral("ALTER TABLE [票据查询_发票] ADD 核销 DOUBLE"));
  auto types = FieldTypes(*connection, QStringLiteral("票据查询_发票"));
  EXPECT_EQ(types[QStringLiteral("出票")], AdoType::Boolean);
  EXPECT_EQ(types[QStringLiteral("报销")], AdoType::VarWChar);
  EXPECT_EQ(types[QStringLiteral("核销")], AdoType::Double);
  // A new Yes/No column reads No in the old rows and keeps -1 for any non-zero written later.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM [票据查询_发票] WHERE 出票=False")).toLong(), 2);
  connection->Execute(QStringLiteral("UPDATE [票据查询_发票] SET 出票=3"));
  // Two rows of -1 add up to -2; had the 3 been stored as written, the sum would be 6.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT SUM(出票) FROM [票据查询_发票]")).toLong(), -2);

  // The two statements cover a list of columns in one DROP and the form without the word COLUMN.
  connection->Execute(QStringLiteral("ALTER TABLE [票据查询_发票] DROP COLUMN 报销, 核销"));
  connection->Execute(QStringLiteral("ALTER TABLE [票据查询_发票] DROP 出票"));
  types = FieldTypes(*connection, QStringLiteral("票据查询_发票"));
  // Uses count because operator[] would insert the very names that should be missing.
  EXPECT_EQ(types.count(QStringLiteral("报销")) + types.count(QStringLiteral("核销")) + types.count(QStringLiteral("出票")), 0u);

  connection->Execute(QStringLiteral("ALTER TABLE [票据查询_发票] ALTER COLUMN 票据号码 LONG"));
  EXPECT_EQ(FieldTypes(*connection, QStringLiteral("票据查询_发票"))[QStringLiteral("票据号码")], AdoType::Integer);
  // The stored texts '001' and '002' became 1 and 2, which sum to 3. 备注 is checked next because
  // the change must leave the text '0012' in its neighbour alone.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT SUM(票据号码) FROM [票据查询_发票]")).toLong(), 3);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 备注 FROM [票据查询_发票] WHERE ID=1")).toString(), QStringLiteral("0012"));
  // The counter goes on counting after the rebuild.
  connection->Execute(QStringLiteral("INSERT INTO [票据查询_发票] (票据号码) VALUES (3)"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT MAX(ID) FROM [票据查询_发票]")).toLong(), 3);

  // Both refusals depend on the table's present columns: one names a column that isn't there, the
  // other adds one that already is.
  EXPECT_THROW(connection->Execute(QStringLiteral("ALTER TABLE [票据查询_发票] DROP COLUMN 无此列")), DataError);
  EXPECT_THROW(connection->Execute(QStringLiteral("ALTER TABLE [票据查询_发票] ADD COLUMN 金额 LONG")), DataError);
}

TEST_F(SchemaChanges, AlterTableAddsKeysAndConstraints) {
  connection->Execute(QStringLiteral("CREATE TABLE [资料表_客户] (ID LONG, 名称 TEXT(50))"));
  connection->Execute(QStringLiteral("INSERT INTO [资料表_客户] VALUES (1, '甲')"));
  connection->Execute(QStringLiteral("ALTER TABLE [资料表_客户] ADD PRIMARY KEY (ID)"));
  EXPECT_THROW(connection->Execute(QStringLiteral("INSERT INTO [资料表_客户] VALUES (1, '乙')")), DataError);
  connection->Execute(QStringLiteral("ALTER TABLE [资料表_客户] ADD CONSTRAINT 名称唯一 UNIQUE (名称)"));
  // ID 2 is still free, so only the repeated name can cause this refusal. The same INSERT succeeds
  // once the constraint is dropped, and the final count of 2 shows that the refused rows left
  // nothing behind.
  EXPECT_THROW(connection->Execute(QStringLiteral("INSERT INTO [资料表_客户] VALUES (2, '甲')")), DataError);
  connection->Execute(QStringLiteral("ALTER TABLE [资料表_客户] DROP CONSTRAINT 名称唯一"));
  connection->Execute(QStringLiteral("INSERT INTO [资料表_客户] VALUES (2, '甲')"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM [资料表_客户]")).toLong(), 2);
  // A key on the counter is the key the counter already is.
  EXPECT_NO_THROW(connection->Execute(QStringLiteral("ALTER TABLE [票据查询_发票] ADD PRIMARY KEY (ID)")));
}

// A make-table query is all or nothing: one whose expression fails on a later row, after the new
// table was made, reports the failure and leaves no table behind, inside the caller's transaction
// too, whose own changes stay.
TEST_F(SchemaChanges, AMakeTableThatFailsPartWayLeavesNoTable) {
  // With IDs 1 and 2 the first row gives 10/(1-2) = -10 and the second divides by zero. ORDER BY
  // ID puts the good row first, so the failure comes after a row has already been produced.
  const QString failsOnTheSecondRow =
      QStringLiteral("SELECT 票据号码, 10/(ID-2) AS 商 INTO 副本 FROM [票据查询_发票] ORDER BY ID");
  // Asks the SQLite handle rather than running a SELECT, so a leftover table is found whether or
  // not it has rows.
  const auto leftBehind = [&] { return TableExists(connection->handle(), QStringLiteral("main"), QStringLiteral("副本")); };
  EXPECT_THROW(connection->Execute(failsOnTheSecondRow), DataError);
  EXPECT_FALSE(leftBehind());

  connection->BeginTrans();
  // This change precedes the failure in the same transaction. Reading '003' after the commit shows
  // that only the failed query was undone, not the caller's work.
  connection->Execute(QStringLiteral("UPDATE [票据查询_发票] SET 票据号码='003' WHERE ID=1"));
  EXPECT_THROW(connection->Execute(failsOnTheSecondRow), DataError);
  EXPECT_FALSE(leftBehind());
  connection->CommitTrans();
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 票据号码 FROM [票据查询_发票] WHERE ID=1")).toString(), QStringLiteral("003"));

  // The name is free for a query that succeeds.
  long affected = 0;
  // The divisors are now 3 and 4, so both rows succeed.
  connection->Execute(QStringLiteral("SELECT 票据号码, 10/(ID+2) AS 商 INTO 副本 FROM [票据查询_发票]"), &affected);
  EXPECT_EQ(affected, 2);
}

// A relation the stored rows already break is refused, as Jet refuses it, and the table stays as
// it was; once the stray row is gone the relation is made and kept. A row whose key is Null names
// no row and breaks nothing.
TEST_F(SchemaChanges, AForeignKeyTheRowsBreakIsRefusedAndTheTableKept) {
  connection->Execute(QStringLiteral("CREATE TABLE 客户 (名称 TEXT(50) PRIMARY KEY, 地址 TEXT(50))"));
  connection->Execute(QStringLiteral("INSERT INTO 客户 (名称) VALUES ('甲')"));
  connection->Execute(QStringLiteral("CREATE TABLE 单据 (ID COUNTER PRIMARY KEY, 客户 TEXT(50), 金额 CURRENCY)"));
  connection->Execute(QStringLiteral("INSERT INTO 单据 (客户, 金额) VALUES ('甲', 1)"));
  connection->Execute(QStringLiteral("INSERT INTO 单据 (客户, 金额) VALUES (NULL, 2)"));
  connection->Execute(QStringLiteral("INSERT INTO 单据 (客户, 金额) VALUES ('乙', 3)"));
  const auto keys = [&] {
    Statement list(connection->handle(), QStringLiteral("SELECT COUNT(*) FROM pragma_foreign_key_list('单据')"));
    list.Step();
    return sqlite3_column_int(list.get(), 0);
  };
  const QString byColumn = QStringLiteral("ALTER TABLE 单据 ADD CONSTRAINT 客户关系 FOREIGN KEY (客户) REFERENCES 客户 (名称)");
  // Names no column after REFERENCES, so the relation goes to the primary key of 客户, which is 名称,
  // the same column that byColumn spells out.
  const QString byKey = QStringLiteral("ALTER TABLE 单据 ADD CONSTRAINT 客户关系 FOREIGN KEY (客户) REFERENCES 客户");
  for (const QString& sql : {byColumn, byKey}) {
    SCOPED_TRACE(sql.toStdString());
    try {
      connection->Execute(sql);
      // Reached only if Execute didn't throw; the checks after the catch run either way.
      ADD_FAILURE() << "the relation was made over a row it breaks";
    } catch (const DataError& e) {
      EXPECT_TRUE(e.description().contains(QStringLiteral("参照完整性"))) << e.description().toStdString();
      EXPECT_TRUE(e.description().contains(QStringLiteral("'单据'"))) << e.description().toStdString();
      EXPECT_TRUE(e.description().contains(QStringLiteral("'客户'"))) << e.description().toStdString();
    }
    // Must be 0 after each round, since the second statement reuses the same constraint name and
    // has to be refused for the stray row alone.
    EXPECT_EQ(keys(), 0);
    EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 单据")).toLong(), 3);
  }
  // A relation to a table that does not exist is no relation.
  EXPECT_THROW(connection->Execute(QStringLiteral("ALTER TABLE 单据 ADD CONSTRAINT 无关系 FOREIGN KEY (客户) REFERENCES 无此表 (名称)")),
               DataError);
  EXPECT_EQ(keys(), 0);

  connection->Execute(QStringLiteral("DELETE FROM 单据 WHERE 客户='乙'"));
  connection->Execute(byColumn);
  EXPECT_EQ(keys(), 1);
  // The rows with 1 and 2 remain, the latter with a Null 客户, so making the relation lost neither
  // of them.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT SUM(金额) FROM 单据")).toDouble(), 3.0);
  // The stored relation also guards new rows: 丙 is not in 客户.
  EXPECT_THROW(connection->Execute(QStringLiteral("INSERT INTO 单据 (客户, 金额) VALUES ('丙', 4)")), DataError);
}

TEST_F(SchemaChanges, ExternalDatabasesAsSourceTargetAndUpdateTarget) {
  // The space and the Chinese characters in the file name check that such a path survives being
  // written inside square brackets in SQL.
  const QString other = folder.path(QStringLiteral("导出 模板.T16"));
  // The target file is created first, as an empty database for the make-table query to write into.
  CreateDatabase(other, QString());
  long affected = 0;
  connection->Execute(QStringLiteral("SELECT * INTO [;DATABASE=%1].发票 FROM [票据查询_发票]").arg(other), &affected);
  EXPECT_EQ(affected, 2);
  // The path may stand alone in the brackets or follow ;DATABASE=, and both forms must reach the
  // same file.
  connection->Execute(QStringLiteral("UPDATE [%1].发票 SET 票据号码='009' WHERE ID=2").arg(other), &affected);
  EXPECT_EQ(affected, 1);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 票据号码 FROM [%1].发票 WHERE ID=2").arg(other)).toString(), QStringLiteral("009"));
  // A connection of its own to the other file shows that the table really is there, with the same
  // column types as its source.
  auto template_ = OpenConnection(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + other);
  EXPECT_EQ(FieldTypes(*template_, QStringLiteral("发票")), FieldTypes(*connection, QStringLiteral("票据查询_发票")));
  // The account set itself has no table of that name: the name went to the other file only.
  EXPECT_THROW(connection->Execute(QStringLiteral("SELECT * FROM 发票")), DataError);
  try {
    // Nothing has created this file, so even a plain read must fail, with a message that begins by
    // saying the file was not found.
    connection->Execute(QStringLiteral("SELECT * FROM [%1].发票").arg(folder.path(QStringLiteral("无.T16"))));
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("找不到文件")));
  }
}

}  // namespace
}  // namespace data
