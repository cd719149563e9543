/*
 * Checks that saving a template's elements keeps its two query tables, the record one and the
 * batch one, in step with them. A test edits rows in a batch recordset, and Save hands their
 * states to SaveQueryColumns with two callbacks: one answers the question about lost values, the
 * other writes the pending rows. Most of the checks then read columns and values back from the
 * database, which shows whether columns were added, renamed, retyped or dropped. Tests usually
 * save once to set up the tables, insert bills with plain SQL, and reopen the recordset before the
 * edit under test. Refusals and failures must leave tables and element rows unchanged together.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "account_fixture.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/new_element.h"
#include "template/model/query_sync.h"
#include "template/model/template_error.h"

using automation::Variant;
using template_model::ElementRow;

namespace {

const QString kTemplate = QStringLiteral("转账支票");
const QString kRecord = QStringLiteral("票据查询_转账支票");
const QString kBatch = QStringLiteral("批量套打_转账支票");

Variant S(const char* text) { return Variant(QString::fromUtf8(text)); }

// A template whose element rows are edited in a batch recordset, as the designer edits them,
// and saved through SaveQueryColumns with the batch write of the rows.
class QuerySync : public ::testing::Test {
protected:
  // The refusal tests alter the record table straight after this, so the template's query tables
  // have to exist from here on, still without element columns.
  void SetUp() override { account.AddTemplate(kTemplate); }

  std::shared_ptr<data::Recordset> Open() {
    auto rows = data::Recordset::Create();
    // Batch locking keeps edits pending in the recordset until UpdateBatch. A cancelled save
    // therefore leaves the stored rows alone, and calling Open again reads what was really
    // written.
    rows->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=%1").arg(data::SqlText(kTemplate)),
               account.Connection(), data::adOpenStatic, data::adLockBatchOptimistic);
    return rows;
  }
  void Add(data::Recordset& rows, const QString& kind, const QString& name,
           std::vector<std::pair<const char16_t*, Variant>> settings = {}) {
    ElementRow row = template_model::NewElementRow(kTemplate, name, kind, {0, 0}, {100, 20}, {});
    for (const auto& [column, value] : settings) row.Set(QString::fromUtf16(column), value);
    rows.AddNew(row.Columns(), row.Values());
  }
  // Leaves the cursor on the row found, which the callers rely on: Delete and SetValue act on the
  // current row. FAIL returns from this helper alone, not from the test that called it.
  void Find(data::Recordset& rows, const QString& name) {
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
      if (rows.Fields().Item(QStringLiteral("控件名称")).Value().toString() == name) return;
    FAIL() << name.toStdString();
  }
  // The lookup sees pending edits, so after a rename the next Set has to use the new name.
  void Set(data::Recordset& rows, const QString& name, const char16_t* column, const Variant& value) {
    Find(rows, name);
    rows.Fields().Item(QString::fromUtf16(column)).SetValue(value);
  }
  // Compares the pending rows with the columns the tables have now and executes nothing, so a test
  // can look at the statements themselves.
  template_model::SyncPlan Plan(data::Recordset& rows) {
    return template_model::PlanQuerySync(kTemplate, template_model::ReadElementStates(rows),
                                         template_model::ReadQueryTableColumns(account.Db(), kTemplate));
  }
  // Saves; `answer` replies to the question about dropped values.
  bool Save(data::Recordset& rows, bool answer = true) {
    // Returns false when the question was answered with no. The row write is passed in as a
    // callback so that SaveQueryColumns decides when it happens and can tie it to the table
    // changes.
    return template_model::SaveQueryColumns(
        account.Db(), kTemplate, template_model::ReadElementStates(rows),
        [&](const template_model::SyncLosses& losses) {
          // Names add up over all saves of a test, so a list with one entry also proves that the
          // other saves dropped nothing that needed a question.
          asked << losses.droppedColumns;
          unconverted = losses.unconverted;
          return answer;
        },
        [&rows] { rows.UpdateBatch(); });
  }
  QStringList Record() { return account.ColumnsOf(kRecord); }
  QStringList Batch() { return account.ColumnsOf(kBatch); }
  void Sql(const QString& sql) { account.Db().Execute(sql); }
  // Results arrive as text, which is why counts and numbers are compared with strings such as "5".
  QString Scalar(const QString& sql) { return account.Scalar(sql); }

  template_test::AccountSet account;
  QStringList asked;
  std::vector<std::pair<QString, long>> unconverted;  // of the last question
};

TEST_F(QuerySync, NewElementsGetColumnsTypedByTheRule) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("金额"), {{u"MT1", S("11")}});
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("备注"), {{u"MT1", S("13")}});
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"), {{u"MT1", S("0")}});
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("编号"), {{u"MT1", S("10")}});
  Add(*rows, QStringLiteral("直线"), QStringLiteral("直线0"));
  ASSERT_TRUE(Save(*rows));
  // Five elements give four columns, because the line has none; the row count of 5 below shows
  // that its element row is saved all the same.
  const QStringList expected{QStringLiteral("金额 DOUBLE"), QStringLiteral("备注 LONGTEXT"), QStringLiteral("收款人 TEXT(255)"),
                             QStringLiteral("编号 TEXT(255)")};
  EXPECT_EQ(Record(), expected);
  EXPECT_EQ(Batch(), expected);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='转账支票'")), QStringLiteral("5"));
}

TEST_F(QuerySync, SavingWithoutChangesIssuesNoStatement) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  // A label that takes no part has no column. The plan must not treat that as a missing one, or
  // each save would try to add it again.
  Add(*rows, QStringLiteral("标签"), QStringLiteral("标签0"), {{u"MT9", S("0")}});
  ASSERT_TRUE(Save(*rows));
  auto again = Open();
  EXPECT_TRUE(Plan(*again).statements.empty());
}

TEST_F(QuerySync, ADeletedElementLosesItsColumnsAfterTheQuestion) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("用途"));
  ASSERT_TRUE(Save(*rows));
  // Both columns hold a value, but only the one whose element goes may be asked about. It is named
  // once, although it is dropped from two tables.
  Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (收款人, 用途) VALUES ('张三', '货款')"));
  rows = Open();
  Find(*rows, QStringLiteral("收款人"));
  rows->Delete();
  ASSERT_TRUE(Save(*rows));
  EXPECT_EQ(asked, QStringList{QStringLiteral("收款人")});
  EXPECT_EQ(Record(), QStringList{QStringLiteral("用途 TEXT(255)")});
  EXPECT_EQ(Batch(), QStringList{QStringLiteral("用途 TEXT(255)")});
}

TEST_F(QuerySync, NoToTheQuestionCancelsTheWholeSave) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("用途"));
  ASSERT_TRUE(Save(*rows));
  // The value sits in the batch table only, so this also shows that one filled table is enough to
  // raise the question.
  Sql(QStringLiteral("INSERT INTO [批量套打_转账支票] (收款人) VALUES ('张三')"));
  rows = Open();
  Find(*rows, QStringLiteral("收款人"));
  rows->Delete();
  // A harmless rename joins the deletion in the same save. Answering no has to hold back both, so
  // the count below still finds the two old names.
  Set(*rows, QStringLiteral("用途"), u"控件名称", S("摘要"));
  EXPECT_FALSE(Save(*rows, false));
  EXPECT_EQ(Record(), (QStringList{QStringLiteral("收款人 TEXT(255)"), QStringLiteral("用途 TEXT(255)")}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 控件名称 IN ('收款人','用途')")), QStringLiteral("2"));
}

TEST_F(QuerySync, AnEmptyColumnIsDroppedWithoutAQuestion) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  ASSERT_TRUE(Save(*rows));
  rows = Open();
  rows->MoveFirst();
  rows->Delete();
  ASSERT_TRUE(Save(*rows));
  // No bill was inserted, so nothing can be lost and the callback is never called.
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(Record().isEmpty());
}

TEST_F(QuerySync, AnElementDeletedAndAddedAgainUnderItsNameGetsAFreshColumn) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  ASSERT_TRUE(Save(*rows));
  Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (收款人) VALUES ('张三')"));
  rows = Open();
  rows->MoveFirst();
  rows->Delete();
  // The new row has the deleted one's name but is a different element. Matching by name alone
  // would retype the old column; instead it is dropped after the question and created anew as
  // DOUBLE.
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"), {{u"MT1", S("1")}});
  ASSERT_TRUE(Save(*rows));
  EXPECT_EQ(asked, QStringList{QStringLiteral("收款人")});
  EXPECT_EQ(Record(), QStringList{QStringLiteral("收款人 DOUBLE")});
  // COUNT of a column skips nulls, so 0 means that the old value is gone, whether or not the
  // bill's row remains.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(收款人) FROM [票据查询_转账支票]")), QStringLiteral("0"));
}

TEST_F(QuerySync, ANewNameKeepsTheStoredValuesInBothTables) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("编辑框0"));
  ASSERT_TRUE(Save(*rows));
  // Different values in the two tables show that each keeps its own data through the rename, and
  // the empty question list shows that no column was dropped and remade with a loss.
  Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (编辑框0) VALUES ('张三')"));
  Sql(QStringLiteral("INSERT INTO [批量套打_转账支票] (编辑框0) VALUES ('李四')"));
  rows = Open();
  Set(*rows, QStringLiteral("编辑框0"), u"控件名称", S("收款人"));
  ASSERT_TRUE(Save(*rows));
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(Record(), QStringList{QStringLiteral("收款人 TEXT(255)")});
  EXPECT_EQ(Batch(), QStringList{QStringLiteral("收款人 TEXT(255)")});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 收款人 FROM [票据查询_转账支票]")), QStringLiteral("张三"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 收款人 FROM [批量套打_转账支票]")), QStringLiteral("李四"));
}

TEST_F(QuerySync, TwoElementsThatSwapNamesKeepTheirValues) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("甲"));
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("乙"), {{u"MT1", S("1")}});
  ASSERT_TRUE(Save(*rows));
  Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (甲, 乙) VALUES ('文字', 5)"));
  rows = Open();
  // The swap goes through a third name, because Set finds rows by name and two rows called 甲 could
  // not be told apart. By the time of the save the third name has gone and just the crossed pair
  // is left.
  Set(*rows, QStringLiteral("甲"), u"控件名称", S("丙"));
  Set(*rows, QStringLiteral("乙"), u"控件名称", S("甲"));
  Set(*rows, QStringLiteral("丙"), u"控件名称", S("乙"));
  ASSERT_TRUE(Save(*rows));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 乙 FROM [票据查询_转账支票]")), QStringLiteral("文字"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 甲 FROM [票据查询_转账支票]")), QStringLiteral("5"));
  // The values moved with their elements, and so did the types: the number column is now 甲. Column
  // order is left open here, hence the size and contains checks.
  EXPECT_EQ(Record().size(), 2);
  EXPECT_TRUE(Record().contains(QStringLiteral("甲 DOUBLE")));
  EXPECT_TRUE(Record().contains(QStringLiteral("乙 TEXT(255)")));
}

TEST_F(QuerySync, NewNamesOfElementsWithoutColumnsTouchNoTable) {
  auto rows = Open();
  Add(*rows, QStringLiteral("按钮"), QStringLiteral("按钮0"));
  Add(*rows, QStringLiteral("直线"), QStringLiteral("直线0"));
  Add(*rows, QStringLiteral("矩形"), QStringLiteral("矩形0"));
  Add(*rows, QStringLiteral("标签"), QStringLiteral("标签0"), {{u"MT9", S("0")}});
  Add(*rows, QStringLiteral("图片"), QStringLiteral("图片0"), {{u"MT6", S("0")}});
  ASSERT_TRUE(Save(*rows));
  rows = Open();
  // Renaming an element without a column must not produce a rename of a column that does not
  // exist. The plan alone is checked; these new names are not saved.
  for (const char* name : {"按钮0", "直线0", "矩形0", "标签0", "图片0"})
    Set(*rows, QString::fromUtf8(name), u"控件名称", Variant(QString::fromUtf8(name) + QStringLiteral("新")));
  EXPECT_TRUE(Plan(*rows).statements.empty());
}

TEST_F(QuerySync, AFormatChangeRetypesBothColumnsKeepingValues) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("金额"), {{u"MT1", S("1")}});
  ASSERT_TRUE(Save(*rows));
  Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (金额) VALUES (12.5)"));
  rows = Open();
  // The column goes from DOUBLE to long text, and 12.5 must come back as the text "12.5". The
  // second change below then narrows the long text to TEXT(255), which the four characters fit.
  Set(*rows, QStringLiteral("金额"), u"MT1", S("13"));
  ASSERT_TRUE(Save(*rows));
  EXPECT_EQ(Record(), QStringList{QStringLiteral("金额 LONGTEXT")});
  EXPECT_EQ(Batch(), QStringList{QStringLiteral("金额 LONGTEXT")});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 FROM [票据查询_转账支票]")), QStringLiteral("12.5"));
  rows = Open();
  Set(*rows, QStringLiteral("金额"), u"MT1", S("0"));
  ASSERT_TRUE(Save(*rows));
  EXPECT_EQ(Record(), QStringList{QStringLiteral("金额 TEXT(255)")});
}

TEST_F(QuerySync, ALabelJoinsAndLeavesTheQueryTables) {
  auto rows = Open();
  Add(*rows, QStringLiteral("标签"), QStringLiteral("标签0"), {{u"MT9", S("0")}});
  ASSERT_TRUE(Save(*rows));
  EXPECT_TRUE(Record().isEmpty());
  rows = Open();
  // Switching MT9 to "1" adds a column to both tables although the element itself is old.
  // Switching it back drops them again, with no bills stored that could lose a value.
  Set(*rows, QStringLiteral("标签0"), u"MT9", S("1"));
  ASSERT_TRUE(Save(*rows));
  EXPECT_EQ(Record(), QStringList{QStringLiteral("标签0 TEXT(255)")});
  EXPECT_EQ(Batch(), QStringList{QStringLiteral("标签0 TEXT(255)")});
  rows = Open();
  Set(*rows, QStringLiteral("标签0"), u"MT9", S("0"));
  ASSERT_TRUE(Save(*rows));
  EXPECT_TRUE(Record().isEmpty());
  EXPECT_TRUE(Batch().isEmpty());
}

TEST_F(QuerySync, APictureSwitchingStorageGetsANewColumnAfterTheQuestion) {
  auto rows = Open();
  Add(*rows, QStringLiteral("图片"), QStringLiteral("印章"), {{u"MT6", S("1")}, {u"MT5", S("0")}});
  ASSERT_TRUE(Save(*rows));
  Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (印章) VALUES ('c:\\seal.bmp')"));
  rows = Open();
  // A stored path is not converted into picture data. The old column counts as dropped, which is
  // why its name turns up in droppedColumns and not among the unconverted values.
  Set(*rows, QStringLiteral("印章"), u"MT5", S("1"));
  ASSERT_TRUE(Save(*rows));
  EXPECT_EQ(asked, QStringList{QStringLiteral("印章")});
  EXPECT_EQ(Record(), QStringList{QStringLiteral("印章 LONGBINARY")});
  EXPECT_EQ(Batch(), QStringList{QStringLiteral("印章 LONGBINARY")});
}

TEST_F(QuerySync, ANewNameAndAChangeOfQueryabilityTogether) {
  auto rows = Open();
  Add(*rows, QStringLiteral("标签"), QStringLiteral("标签0"), {{u"MT9", S("1")}, {u"MT1", S("0")}});
  Add(*rows, QStringLiteral("标签"), QStringLiteral("标签1"), {{u"MT9", S("0")}});
  ASSERT_TRUE(Save(*rows));
  // This text does not read as a number, so the retype to DOUBLE below would clear it. The save
  // goes through because Save answers yes unless told otherwise.
  Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (标签0) VALUES ('甲')"));
  rows = Open();
  // Renamed and made a number column at once; the other renamed and made queryable.
  Set(*rows, QStringLiteral("标签0"), u"控件名称", S("合计"));
  Set(*rows, QStringLiteral("合计"), u"MT1", S("1"));
  Set(*rows, QStringLiteral("标签1"), u"控件名称", S("说明"));
  Set(*rows, QStringLiteral("说明"), u"MT9", S("1"));
  ASSERT_TRUE(Save(*rows));
  // The renamed and retyped column keeps its place ahead of the newly added one.
  EXPECT_EQ(Record(), (QStringList{QStringLiteral("合计 DOUBLE"), QStringLiteral("说明 TEXT(255)")}));
  EXPECT_EQ(Batch(), (QStringList{QStringLiteral("合计 DOUBLE"), QStringLiteral("说明 TEXT(255)")}));
}

TEST_F(QuerySync, BillManagementColumnsSurviveEverySave) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  ASSERT_TRUE(Save(*rows));
  // These columns belong to no element, so the test adds them by SQL. A sync that dropped every
  // column without an element would delete them on the next save.
  Sql(QStringLiteral("ALTER TABLE [票据查询_转账支票] ADD COLUMN [票据号码] TEXT(255)"));
  for (const char* mark : {"出票", "报销", "核销", "作废"})
    Sql(QStringLiteral("ALTER TABLE [票据查询_转账支票] ADD COLUMN [%1] TEXT(1)").arg(QString::fromUtf8(mark)));
  rows = Open();
  rows->MoveFirst();
  rows->Delete();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("用途"));
  ASSERT_TRUE(Save(*rows));
  // The deleted element's column is gone and the new one is appended after the five that were
  // added by hand.
  EXPECT_EQ(Record(), (QStringList{QStringLiteral("票据号码 TEXT(255)"), QStringLiteral("出票 TEXT(1)"), QStringLiteral("报销 TEXT(1)"),
                                   QStringLiteral("核销 TEXT(1)"), QStringLiteral("作废 TEXT(1)"), QStringLiteral("用途 TEXT(255)")}));
}

TEST_F(QuerySync, AColumnMissingFromOneTableIsMadeThere) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  ASSERT_TRUE(Save(*rows));
  // The two tables now differ. The rename has to be worked out per table: the record table renames
  // its column, while the batch table has nothing to rename and gets a new column under the new
  // name.
  Sql(QStringLiteral("ALTER TABLE [批量套打_转账支票] DROP [收款人]"));
  rows = Open();
  Set(*rows, QStringLiteral("收款人"), u"控件名称", S("付款人"));
  ASSERT_TRUE(Save(*rows));
  EXPECT_EQ(Record(), QStringList{QStringLiteral("付款人 TEXT(255)")});
  EXPECT_EQ(Batch(), QStringList{QStringLiteral("付款人 TEXT(255)")});
}

struct RefusedName {
  const char* what;
  const char* name;
};

// QuerySync is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class QuerySyncRefusal : public QuerySync, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(QuerySyncRefusal, RefusesBeforeAnyStatement) {
  // Gives the table the column that the 出票 case collides with. It must also be the sole column
  // left after each refusal.
  Sql(QStringLiteral("ALTER TABLE [票据查询_转账支票] ADD COLUMN [出票] TEXT(1)"));
  auto rows = Open();
  // A valid element comes first, so a save that checked names while working through them would
  // already have added its column. It also supplies the name that the last case duplicates.
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  Add(*rows, QStringLiteral("编辑框"), QString::fromUtf8(GetParam().name));
  try {
    Save(*rows);
    FAIL() << GetParam().what;
  } catch (const template_model::TemplateError& error) {
    EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().name))) << error.message().toStdString();
  }
  EXPECT_EQ(Record(), QStringList{QStringLiteral("出票 TEXT(1)")}) << GetParam().what;
  EXPECT_TRUE(Batch().isEmpty()) << GetParam().what;
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='转账支票'")), QStringLiteral("0"));
}

// Both spellings of the key name are refused, so the comparison ignores case. A closing bracket
// would end the quoted identifier early, and two elements with one name would claim the same
// column.
INSTANTIATE_TEST_SUITE_P(Cases, QuerySyncRefusal,
                         ::testing::Values(RefusedName{"the key column's name", "ID"}, RefusedName{"in lower case", "id"},
                                           RefusedName{"a bill-management column the table has", "出票"},
                                           RefusedName{"a name brackets cannot hold", "a]b"},
                                           RefusedName{"a name another element has", "收款人"}));

TEST_F(QuerySync, AStatementFailingMidwayLeavesTablesAndRowsAsTheyWere) {
  auto rows = Open();
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"));
  ASSERT_TRUE(Save(*rows));
  Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (收款人) VALUES ('张三')"));
  // The trigger below fires once for each updated row, so the batch table needs a bill for the
  // rename to fail there.
  Sql(QStringLiteral("INSERT INTO [批量套打_转账支票] (收款人) VALUES ('李四')"));
  // The batch table refuses every update, so the rename fails at its second table.
  sqlite3_exec(account.Db().handle(),
               "CREATE TRIGGER refuse BEFORE UPDATE ON \"批量套打_转账支票\" BEGIN SELECT RAISE(ABORT, 'refused'); END",
               nullptr, nullptr, nullptr);
  rows = Open();
  Set(*rows, QStringLiteral("收款人"), u"控件名称", S("付款人"));
  // This second change belongs to the same save and has to vanish with the failed rename: one
  // element row remains at the end, under its old name.
  Add(*rows, QStringLiteral("编辑框"), QStringLiteral("用途"));
  try {
    Save(*rows);
    FAIL() << "the save went through";
  } catch (const template_model::TemplateError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("付款人"))) << error.message().toStdString();
  }
  EXPECT_EQ(Record(), QStringList{QStringLiteral("收款人 TEXT(255)")});
  EXPECT_EQ(Batch(), QStringList{QStringLiteral("收款人 TEXT(255)")});
  // The record table had already been dealt with when the batch table refused, so finding the old
  // column and its value here proves a rollback and not just an early stop.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 收款人 FROM [票据查询_转账支票]")), QStringLiteral("张三"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 控件名称='收款人'")), QStringLiteral("1"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='转账支票'")), QStringLiteral("1"));
}

}  // namespace

// An element whose column changes type keeps the stored values that read as the new type; the
// others are named in the question (element and count) before anything changes, and cleared only
// after 是: never left in a column that reads them as nothing, to be blanked by a later save.
TEST_F(QuerySync, ARetypedColumnNamesTheValuesThatDoNotConvert) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char16_t*, Variant>> before, after;  // the element's settings
    QStringList stored;     // values inserted as SQL literals, one bill each
    long unconverted;       // how many the question names
    QStringList kept;       // the column after 是, bill by bill
  };
  // Longer than the 255 characters of a text column. Such a value counts as unconverted and is
  // cleared whole, not cut to fit.
  const QString longText = QString(300, u'长');
  const auto Values = [&](const QString& sql) {
    QStringList values;
    for (const auto rs = account.Db().Execute(sql); !rs->Eof(); rs->MoveNext()) {
      const Variant v = rs->Fields().Item(0).Value();
      // A visible marker keeps a null apart from a stored empty text in the comparisons.
      values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return values;
  };
  // In the first case only 'Alpha Co' counts as lost, although three of the four values end as
  // null, since the others held nothing to lose. A number is not taken for a date, so 12.5 is lost
  // in the second. Numbers turned into text are written out without an exponent: 1e10 becomes
  // 10000000000.
  const Case cases[] = {
      {"text to number", {{u"MT1", S("0")}}, {{u"MT1", S("1")}}, {"'Alpha Co'", "'12.5'", "NULL", "''"}, 1,
       {"<null>", "12.5", "<null>", "<null>"}},
      {"number to date", {{u"MT1", S("1")}}, {{u"M控件类型", S("日期")}, {u"MT1", S("3")}}, {"12.5", "NULL"}, 1,
       {"<null>", "<null>"}},
      {"text to date", {{u"MT1", S("0")}}, {{u"M控件类型", S("日期")}, {u"MT1", S("3")}}, {"'2016-03-08'", "'Alpha'"}, 1,
       {"2016-3-8", "<null>"}},  // a date now, read as one
      {"long text to a text of 255", {{u"MT1", S("13")}}, {{u"MT1", S("0")}},
       {"'" + longText + "'", "'short'"}, 1, {"<null>", "short"}},
      {"number to text: every value converts", {{u"MT1", S("1")}}, {{u"MT1", S("0")}}, {"12.5", "NULL"}, 0,
       {"12.5", "<null>"}},
      {"number to text: written as a clerk writes it", {{u"MT1", S("1")}}, {{u"MT1", S("0")}},
       {"42000", "1e10", "12.5", "-0.75", "0"}, 0, {"42000", "10000000000", "12.5", "-0.75", "0"}},
      {"number to long text: written as a clerk writes it", {{u"MT1", S("1")}}, {{u"MT1", S("13")}},
       {"42000", "NULL", "1e10"}, 0, {"42000", "<null>", "10000000000"}},
  };
  for (const Case& c : cases) {
    // The refused pass runs first and leaves the old column in place, so each pass has to begin
    // with the reset below.
    for (const bool answer : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (answer ? ", 是" : ", 否"));
      // A template without the element again, its tables without rows.
      Sql(QStringLiteral("DELETE FROM 模板明细表 WHERE 票据模板名称='转账支票'"));
      Sql(QStringLiteral("DELETE FROM [票据查询_转账支票]"));
      // ColumnsOf does not list ID, so a non-empty result means that the column is there. Dropping
      // it lets the next save create it with the type that the case starts from.
      for (const QString& table : {kRecord, kBatch})
        if (!account.ColumnsOf(table).isEmpty()) Sql(QStringLiteral("ALTER TABLE [%1] DROP 收款人").arg(table));
      auto rows = Open();
      Add(*rows, QStringLiteral("编辑框"), QStringLiteral("收款人"), c.before);
      ASSERT_TRUE(Save(*rows));
      for (const QString& value : c.stored) Sql(QStringLiteral("INSERT INTO [票据查询_转账支票] (收款人) VALUES (%1)").arg(value));
      // Ordering by the key gives the bills in the order of insertion, which the kept values are
      // listed in.
      const QString read = QStringLiteral("SELECT 收款人 FROM [票据查询_转账支票] ORDER BY ID");
      const QStringList before = Values(read);
      rows = Open();
      for (const auto& [column, value] : c.after) Set(*rows, QStringLiteral("收款人"), column, value);
      // The callback sets this list only when a question is asked. Without clearing it, a result
      // from an earlier pass would remain in the cases that ask nothing.
      unconverted.clear();
      const bool saved = Save(*rows, answer);
      const std::vector<std::pair<QString, long>> expected =
          c.unconverted ? std::vector<std::pair<QString, long>>{{QStringLiteral("收款人"), c.unconverted}}
                        : std::vector<std::pair<QString, long>>{};
      EXPECT_EQ(unconverted, expected);
      // With nothing to lose there is no question, so the save succeeds even in the pass that
      // would answer no.
      EXPECT_EQ(saved, answer || c.unconverted == 0);
      // After a refusal the values must match the snapshot taken before the edit, including those
      // that would have converted.
      EXPECT_EQ(Values(read), saved ? c.kept : before);
    }
  }
}
