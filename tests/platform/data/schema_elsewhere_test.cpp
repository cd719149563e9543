// Connections that stay open while a table's structure changes, through another connection
// to the same file or through themselves: what they read and write afterwards.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/data/data_test_support.h"
#include "platform/data/jet_types.h"

namespace data {
namespace {

using automation::Variant;
using testing::AccountSetConnectionString;
using testing::NewAccountSet;
using testing::Scalar;
using testing::ScratchFolder;

// A table as a recordset shows it: field names and types, and every row's values as text.
struct TableView {
  QStringList names;
  std::vector<int> types;
  std::vector<QStringList> rows;
  bool operator==(const TableView&) const = default;
};

void PrintTo(const TableView& view, std::ostream* os) {
  *os << view.names.join(QLatin1Char('|')).toStdString() << " types";
  for (int t : view.types) *os << ' ' << t;
  for (const QStringList& row : view.rows) *os << " / " << row.join(QLatin1Char('|')).toStdString();
}

TableView Read(Connection& connection, const QString& table) {
  auto rs = connection.Execute(QStringLiteral("SELECT * FROM [%1] ORDER BY ID").arg(table));
  TableView view;
  for (int i = 0; i < rs->Fields().Count(); ++i) {
    view.names << rs->Fields()[i].Name();
    view.types.push_back(rs->Fields()[i].Type());
  }
  for (; !rs->Eof(); rs->MoveNext()) {
    QStringList row;
    for (int i = 0; i < rs->Fields().Count(); ++i) {
      const Variant v = rs->Fields()[i].Value();
      row << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
    }
    view.rows.push_back(row);
  }
  return view;
}

struct StructureChange {
  const char* what;
  const char* alter;
  QStringList columns;  // of the table afterwards
};

const StructureChange kChanges[] = {
    {"one column added", "ALTER TABLE 票据 ADD COLUMN 摘要 TEXT(30)", {"ID", "号码", "金额", "备注", "摘要"}},
    {"several columns in one ADD", "ALTER TABLE 票据 ADD COLUMN 摘要 TEXT(30), 数量 LONG, 出票 BIT",
     {"ID", "号码", "金额", "备注", "摘要", "数量", "出票"}},
    {"a column added by a rebuild", "ALTER TABLE 票据 ADD COLUMN 编码 TEXT(10) UNIQUE", {"ID", "号码", "金额", "备注", "编码"}},
    {"a middle column dropped", "ALTER TABLE 票据 DROP COLUMN 金额", {"ID", "号码", "备注"}},
    {"two columns dropped", "ALTER TABLE 票据 DROP COLUMN 号码, 金额", {"ID", "备注"}},
    {"an indexed column dropped by a rebuild", "ALTER TABLE 票据 DROP COLUMN 号码", {"ID", "金额", "备注"}},
    {"a column's type changed by a rebuild", "ALTER TABLE 票据 ALTER COLUMN 金额 DOUBLE", {"ID", "号码", "金额", "备注"}},
    {"a unique constraint added", "ALTER TABLE 票据 ADD CONSTRAINT 号码唯一 UNIQUE (号码)", {"ID", "号码", "金额", "备注"}},
};

void PrintTo(const StructureChange& change, std::ostream* os) { *os << change.alter; }

class SchemaElsewhere : public ::testing::TestWithParam<std::tuple<StructureChange, bool>> {
protected:
  void SetUp() override {
    path = folder.path(QStringLiteral("elsewhere.P16"));
    first = NewAccountSet(path);
    first->Execute(QStringLiteral("CREATE TABLE 票据 (ID COUNTER PRIMARY KEY, 号码 TEXT(20), 金额 CURRENCY, 备注 TEXT(50))"));
    first->Execute(QStringLiteral("CREATE INDEX 号码索引 ON 票据 (号码)"));
    first->Execute(QStringLiteral("INSERT INTO 票据 (号码, 金额, 备注) VALUES ('N1', 10.5, '甲')"));
    first->Execute(QStringLiteral("INSERT INTO 票据 (号码, 金额, 备注) VALUES ('N2', 20, '乙')"));
    // The first connection knows the table as it was: it has read it, prepared a write of its
    // shape and holds a recordset of it.
    Read(*first, QStringLiteral("票据"));
    first->Execute(QStringLiteral("INSERT INTO 票据 (备注) VALUES ('丙')"));
    before = Recordset::Create();
    before->Open(QStringLiteral("SELECT * FROM 票据 ORDER BY ID"), first, adOpenStatic, adLockBatchOptimistic);
    second = OpenConnection(AccountSetConnectionString(path));
  }

  // Changes the table through the second connection or through the first itself; the new
  // columns then hold something in the old rows.
  const StructureChange& Change() {
    const auto& [change, throughSecond] = GetParam();
    Connection& changer = throughSecond ? *second : *first;
    changer.Execute(QString::fromUtf8(change.alter));
    for (const char* column : {"摘要", "数量", "编码"})
      if (change.columns.contains(QString::fromUtf8(column)))
        changer.Execute(QStringLiteral("UPDATE 票据 SET [%1] = ID * 7").arg(QString::fromUtf8(column)));
    return change;
  }

  // What a connection opened now sees.
  TableView Fresh() { return Read(*OpenConnection(AccountSetConnectionString(path)), QStringLiteral("票据")); }

  ScratchFolder folder;
  QString path;
  std::shared_ptr<Connection> first, second;
  std::shared_ptr<Recordset> before;
};

// A value of the field's type that tells the field apart.
Variant ValueFor(const Field& field, int row) {
  switch (field.Type()) {
    case AdoType::VarWChar:
    case AdoType::LongVarWChar: return Variant(QStringLiteral("%1-%2").arg(field.Name()).arg(row));
    case AdoType::Boolean: return Variant(true);
    default: return Variant::Long(int32_t(100 * row + field.index()));
  }
}

TEST_P(SchemaElsewhere, OpenConnectionSeesTheTableAsItIsNow) {
  const StructureChange& change = Change();

  const TableView now = Fresh();
  ASSERT_EQ(now.names, change.columns);
  EXPECT_EQ(Read(*first, QStringLiteral("票据")), now);
  // A bare table name opens the same rows.
  auto bare = Recordset::Create();
  bare->Open(QStringLiteral("票据"), first, adOpenStatic, adLockReadOnly);
  EXPECT_EQ(bare->Fields().Count(), now.names.size());

  // A write of a shape prepared before the change.
  first->Execute(QStringLiteral("INSERT INTO 票据 (备注) VALUES ('丁')"));
  EXPECT_EQ(Scalar(*second, QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE 备注='丁'")).toLong(), 1);

  // Every field of a row written back through the first connection lands in its own column.
  auto rs = Recordset::Create();
  rs->Open(QStringLiteral("SELECT * FROM 票据 ORDER BY ID"), first, adOpenStatic, adLockBatchOptimistic);
  rs->AddNew();
  for (int i = 1; i < rs->Fields().Count(); ++i) rs->Fields()[i] = ValueFor(rs->Fields()[i], 9);
  rs->MoveFirst();
  for (int i = 1; i < rs->Fields().Count(); ++i) rs->Fields()[i] = ValueFor(rs->Fields()[i], 1);
  rs->UpdateBatch();
  const TableView written = Fresh();
  ASSERT_EQ(written.names, change.columns);
  const QStringList firstRow = written.rows.front(), newRow = written.rows.back();
  for (int i = 1; i < rs->Fields().Count(); ++i) {
    SCOPED_TRACE(rs->Fields()[i].Name().toStdString());
    EXPECT_EQ(firstRow[i], ValueFor(rs->Fields()[i], 1).toString());
    EXPECT_EQ(newRow[i], ValueFor(rs->Fields()[i], 9).toString());
  }
}

TEST_P(SchemaElsewhere, RecordsetReadBeforeTheChangeWritesOnlyWhatItChanged) {
  Change();
  const TableView was = Fresh();

  // 备注 outlives every change; the row is found by its key.
  before->MoveFirst();
  before->Fields()[QStringLiteral("备注")] = Variant(QStringLiteral("改"));
  before->UpdateBatch();
  TableView expected = was;
  expected.rows.front()[expected.names.indexOf(QStringLiteral("备注"))] = QStringLiteral("改");
  EXPECT_EQ(Fresh(), expected);
}

INSTANTIATE_TEST_SUITE_P(Changes, SchemaElsewhere, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
                         [](const auto& info) {
                           QString name = QString::fromUtf8(std::get<0>(info.param).what);
                           name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
                           return (name + (std::get<1>(info.param) ? QStringLiteral("_elsewhere") : QStringLiteral("_here")))
                               .toStdString();
                         });

// A rebuild through a connection that has not read the table since another connection changed
// it keeps what the other one added.
TEST(SchemaRebuild, KeepsColumnsAnotherConnectionAdded) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("rebuild.P16"));
  auto first = NewAccountSet(path);
  first->Execute(QStringLiteral("CREATE TABLE 模板 (ID COUNTER PRIMARY KEY, 名称 TEXT(20), 宽度 LONG)"));
  first->Execute(QStringLiteral("INSERT INTO 模板 (名称, 宽度) VALUES ('发票', 210)"));
  Read(*first, QStringLiteral("模板"));
  auto second = OpenConnection(AccountSetConnectionString(path));
  second->Execute(QStringLiteral("ALTER TABLE 模板 ADD COLUMN 高度 LONG"));
  second->Execute(QStringLiteral("UPDATE 模板 SET 高度 = 297"));
  first->Execute(QStringLiteral("ALTER TABLE 模板 ALTER COLUMN 宽度 DOUBLE"));
  first->Execute(QStringLiteral("ALTER TABLE 模板 DROP COLUMN 名称"));
  EXPECT_EQ(Read(*second, QStringLiteral("模板")).rows, (std::vector<QStringList>{{"1", "210", "297"}}));
  EXPECT_EQ(Read(*first, QStringLiteral("模板")).names, (QStringList{"ID", "宽度", "高度"}));
}

// Statements that take their target's columns from a query's: the query's columns as they are
// now, not as the connection read them before another one changed the table.
TEST(SchemaElsewhereCopies, InsertSelectAndMakeTableTakeTheCurrentColumns) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("copies.P16"));
  auto first = NewAccountSet(path);
  first->Execute(QStringLiteral("CREATE TABLE 来源 (ID LONG, 号码 TEXT(20), 金额 DOUBLE)"));
  first->Execute(QStringLiteral("CREATE TABLE 去处 (ID LONG, 号码 TEXT(20), 金额 DOUBLE, 备注 TEXT(20))"));
  first->Execute(QStringLiteral("INSERT INTO 来源 VALUES (1, 'N1', 12.5)"));
  Read(*first, QStringLiteral("来源"));
  // As many columns as before, but not the same ones.
  auto second = OpenConnection(AccountSetConnectionString(path));
  second->Execute(QStringLiteral("ALTER TABLE 来源 DROP COLUMN 号码"));
  second->Execute(QStringLiteral("ALTER TABLE 来源 ADD COLUMN 备注 TEXT(20)"));
  second->Execute(QStringLiteral("UPDATE 来源 SET 备注 = '甲'"));

  first->Execute(QStringLiteral("INSERT INTO 去处 SELECT * FROM 来源"));
  EXPECT_EQ(Read(*second, QStringLiteral("去处")).rows, (std::vector<QStringList>{{"1", "<Null>", "12.5", "甲"}}));
  first->Execute(QStringLiteral("SELECT * INTO 副本 FROM 来源"));
  const TableView copy = Read(*second, QStringLiteral("副本"));
  EXPECT_EQ(copy.names, (QStringList{"ID", "金额", "备注"}));
  EXPECT_EQ(copy.rows, (std::vector<QStringList>{{"1", "12.5", "甲"}}));
}

// A rebuilt table numbers on from where its counter stood, as Jet does: a number once given to a
// deleted row is never given again, where other tables may still name it.
TEST(SchemaRebuild, CounterGoesOnPastDeletedRows) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("counter.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 单据 (ID COUNTER PRIMARY KEY, 名称 TEXT(20), 数量 LONG)"));
  for (int i = 0; i < 3; ++i) connection->Execute(QStringLiteral("INSERT INTO 单据 (名称) VALUES ('x')"));
  connection->Execute(QStringLiteral("DELETE FROM 单据 WHERE ID >= 2"));
  connection->Execute(QStringLiteral("ALTER TABLE 单据 ALTER COLUMN 数量 DOUBLE"));
  connection->Execute(QStringLiteral("ALTER TABLE 单据 ADD COLUMN 编码 TEXT(10) UNIQUE"));
  connection->Execute(QStringLiteral("INSERT INTO 单据 (名称) VALUES ('y')"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT ID FROM 单据 WHERE 名称='y'")).toLong(), 4);
  // Also when no row is left to carry the number over.
  connection->Execute(QStringLiteral("DELETE FROM 单据"));
  connection->Execute(QStringLiteral("ALTER TABLE 单据 ALTER COLUMN 名称 TEXT(30)"));
  connection->Execute(QStringLiteral("INSERT INTO 单据 (名称) VALUES ('z')"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT ID FROM 单据")).toLong(), 5);
}

// An ALTER TABLE that fails leaves the table as it was: no column of it dropped, added or changed,
// and Yes/No columns still hold -1 for any true value.
TEST(SchemaRebuild, FailedAlterLeavesTheTableAsItWas) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("failed.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 票据 (ID COUNTER PRIMARY KEY, 号码 TEXT(20), 金额 CURRENCY, 作废 BIT)"));
  connection->Execute(QStringLiteral("CREATE INDEX 号码索引 ON 票据 (号码)"));
  connection->Execute(QStringLiteral("INSERT INTO 票据 (号码, 金额, 作废) VALUES ('N1', 10.5, 0)"));
  const TableView was = Read(*connection, QStringLiteral("票据"));
  auto yesNoHolds = [&] {
    connection->Execute(QStringLiteral("UPDATE 票据 SET 作废 = 1"));
    const bool mended = Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE 作废 = True")).toLong() == 1;
    connection->Execute(QStringLiteral("UPDATE 票据 SET 作废 = 0"));
    return mended;
  };
  // Inside a transaction the rebuild 号码 needs is refused, after 金额 could go at once.
  connection->BeginTrans();
  EXPECT_THROW(connection->Execute(QStringLiteral("ALTER TABLE 票据 DROP COLUMN 金额, 号码")), DataError);
  EXPECT_THROW(connection->Execute(QStringLiteral("ALTER TABLE 票据 ADD COLUMN 备注 TEXT(20), 编码 TEXT(10) UNIQUE")), DataError);
  connection->CommitTrans();
  EXPECT_EQ(Read(*connection, QStringLiteral("票据")), was);
  EXPECT_TRUE(yesNoHolds());
  // A view that names 号码 stops the rebuild outside a transaction too.
  ExecSql(connection->handle(), QStringLiteral("CREATE VIEW 号码表 AS SELECT 号码 FROM 票据"));
  EXPECT_THROW(connection->Execute(QStringLiteral("ALTER TABLE 票据 DROP COLUMN 金额, 号码")), DataError);
  EXPECT_EQ(Read(*connection, QStringLiteral("票据")), was);
  EXPECT_TRUE(yesNoHolds());
}

}  // namespace
}  // namespace data
