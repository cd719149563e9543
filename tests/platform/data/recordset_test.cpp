/*
 * Runs recordsets against a real account-set file and, in one test, against rows held in memory
 * alone. The fixture stores four customer rows with the IDs 1 to 4, and OpenTable opens them with
 * the lock type under test. That type decides when a change reaches the file: at once with
 * optimistic locking, at UpdateBatch with batch locking. Tests therefore often check twice,
 * through the recordset for what it holds and through a separate SQL query for what is stored.
 * Column reads a field down the current view and leaves the recordset at Eof, so a test must move
 * back to a row before it uses one.
 */
#include "platform/data/recordset.h"

#include <gtest/gtest.h>

#include "platform/automation/vb_dates.h"
#include "platform/data/jet_types.h"
#include "platform/data/data_test_support.h"

namespace data {
namespace {

using automation::Variant;
using testing::AccountSetConnectionString;
using testing::NewAccountSet;
using testing::Scalar;
using testing::ScratchFolder;

// Walks the view from its first row, so filter and sort decide which values come and in what
// order. Null is written as "<Null>" to tell it from empty text.
QStringList Column(Recordset& rs, const QString& field) {
  QStringList values;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const Variant v = rs.Fields()[field].Value();
    values << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
  }
  return values;
}

// GoogleTest builds a new fixture for each test, so changes one test makes to the rows do not
// reach the next.
class RecordsetTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = folder.path(QStringLiteral("rs.P16"));
    connection = NewAccountSet(path);
    connection->Execute(QStringLiteral(
        "CREATE TABLE 客户 (ID COUNTER PRIMARY KEY, 名称 TEXT(50), 金额 CURRENCY, 日期 DATETIME, 启用 BIT, 备注 MEMO)"));
    // The rows are chosen for their edges: 25.5 occurs twice, for ties in sorting and repeated
    // finds; one date is Null; one memo is Null and another is empty text; and abc is in small
    // letters for the test of case. The order here gives the IDs 1 to 4 that the tests rely on.
    const char* rows[] = {"('上海', 10, #2024-01-05#, -1, 'a')", "('北京', 25.5, #2024-02-01#, 0, NULL)",
                          "('abc', 7, #2023-12-31#, -1, 'b''c')", "('安徽', 25.5, NULL, 0, '')"};
    for (const char* r : rows)
      connection->Execute(QStringLiteral("INSERT INTO 客户 (名称, 金额, 日期, 启用, 备注) VALUES ") + QString::fromUtf8(r));
  }
  // The default query sorts by ID, so row positions and IDs agree until a test changes something.
  std::shared_ptr<Recordset> OpenTable(int lockType, const QString& sql = QStringLiteral("SELECT * FROM 客户 ORDER BY ID")) {
    auto rs = Recordset::Create();
    rs->Open(sql, connection, adOpenStatic, lockType);
    return rs;
  }
  // Members are destroyed in reverse order, so the fixture lets go of its connection before the
  // folder that holds the file.
  ScratchFolder folder;
  QString path;
  std::shared_ptr<Connection> connection;
};

TEST_F(RecordsetTest, MovesAndReportsPositions) {
  auto rs = OpenTable(adLockReadOnly);
  EXPECT_EQ(rs->RecordCount(), 4);
  EXPECT_FALSE(rs->Bof());
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  rs->MoveLast();
  EXPECT_EQ(rs->AbsolutePosition(), 4);
  // Stepping off the last row is allowed and gives Eof; the step after that is the error.
  rs->MoveNext();
  EXPECT_TRUE(rs->Eof());
  EXPECT_EQ(rs->AbsolutePosition(), adPosEOF);
  try {
    rs->MoveNext();
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
  }
  EXPECT_THROW(rs->Fields()[QStringLiteral("名称")].Value(), DataError);
  rs->MoveFirst();
  rs->MovePrevious();
  EXPECT_TRUE(rs->Bof());
  rs->Move(2, Variant::Long(adBookmarkFirst));  // two rows on from the first
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("abc"));
  // The last row is the fourth, so one back is the third, the same row that two on from the first
  // gave.
  rs->Move(-1, Variant::Long(adBookmarkLast));
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("abc"));
  rs->SetAbsolutePosition(3);
  // Fields are counted from 0 and row positions from 1: field 1 is the second column, 名称.
  EXPECT_EQ(rs->Fields()[1].Value().toString(), QStringLiteral("abc"));
  EXPECT_EQ(rs->Fields().Item(QStringLiteral("名称")).Name(), QStringLiteral("名称"));
  try {
    rs->Fields()[QStringLiteral("无此列")];
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::ItemNotFound);
  }

  // A query without rows is at both ends at once. It still knows its six fields, and MoveFirst is
  // no error.
  auto empty = OpenTable(adLockReadOnly, QStringLiteral("SELECT * FROM 客户 WHERE ID=0"));
  EXPECT_TRUE(empty->Bof());
  EXPECT_TRUE(empty->Eof());
  EXPECT_EQ(empty->RecordCount(), 0);
  EXPECT_NO_THROW(empty->MoveFirst());
  EXPECT_EQ(empty->Fields().Count(), 6);
}

// A bare table name, with or without brackets, works in place of a SELECT and gives all rows and
// columns.
TEST_F(RecordsetTest, OpensATableNamedAlone) {
  for (const char* source : {"客户", "[客户]"}) {
    auto rs = OpenTable(adLockReadOnly, QString::fromUtf8(source));
    EXPECT_EQ(rs->RecordCount(), 4) << source;
    EXPECT_EQ(rs->Fields().Count(), 6) << source;
  }
}

TEST_F(RecordsetTest, ReportsKeysAndUpdatableFields) {
  // Three kinds of column: an AutoNumber key, which cannot be edited; an ordinary column, which
  // can; and an expression, which cannot and reports Double although 金额 is Currency.
  auto rs = OpenTable(adLockOptimistic, QStringLiteral("SELECT ID, 名称, 金额*2 AS 双倍 FROM 客户"));
  EXPECT_TRUE(rs->Fields()[QStringLiteral("ID")].Attributes() & adFldKeyColumn);
  EXPECT_FALSE(rs->Fields()[QStringLiteral("ID")].Attributes() & adFldUpdatable);
  EXPECT_TRUE(rs->Fields()[QStringLiteral("名称")].Attributes() & adFldUpdatable);
  EXPECT_FALSE(rs->Fields()[QStringLiteral("双倍")].Attributes() & adFldUpdatable);
  EXPECT_EQ(rs->Fields()[QStringLiteral("双倍")].Type(), AdoType::Double);
}

TEST_F(RecordsetTest, ExecuteGivesAReadOnlyRecordset) {
  auto rs = connection->Execute(QStringLiteral("SELECT * FROM 客户"));
  EXPECT_EQ(rs->LockType(), adLockReadOnly);
  EXPECT_THROW(rs->Fields()[QStringLiteral("名称")].SetValue(Variant("x")), DataError);
  EXPECT_THROW(rs->AddNew(), DataError);
}

TEST_F(RecordsetTest, OptimisticEditsAreWrittenAtOnce) {
  auto rs = OpenTable(adLockOptimistic);
  rs->Fields()[QStringLiteral("名称")] = Variant("上海市");
  // Setting a field only opens an edit on the row; the write comes with Update or, as here, with a
  // move.
  EXPECT_EQ(rs->EditMode(), adEditInProgress);
  rs->MoveNext();  // moving on saves the edit, as ADO does
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 名称 FROM 客户 WHERE ID=1")).toString(), QStringLiteral("上海市"));

  rs->AddNew();
  rs->Fields()[QStringLiteral("名称")] = Variant("重庆");
  // A Yes/No field turns any number other than zero into True, so the 5 reads back and is stored
  // as -1.
  rs->Fields()[QStringLiteral("启用")] = Variant(int32_t(5));
  rs->Update();
  EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].Value().toLong(), 5);  // the AutoNumber comes back
  EXPECT_EQ(rs->Fields()[QStringLiteral("启用")].Value().rawInt16(), -1);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 启用 FROM 客户 WHERE 名称='重庆'")).rawInt16(), -1);

  rs->MoveFirst();
  rs->Delete();
  EXPECT_THROW(rs->Fields()[QStringLiteral("名称")].Value(), DataError);  // the deleted row stays current
  rs->MoveNext();
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("北京"));
  // Four rows, one added and one deleted. The SQL count agrees without any UpdateBatch, because
  // this lock type writes each change at once.
  EXPECT_EQ(rs->RecordCount(), 4);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 客户")).toLong(), 4);

  rs->Fields()[QStringLiteral("金额")] = Variant("12.34567");
  // rawCurrency counts ten-thousandths: 12.34567 is 123456.7 of them, rounded to 123457. In the
  // same way the 25.5 that CancelUpdate brings back is 255000.
  EXPECT_EQ(rs->Fields()[QStringLiteral("金额")].Value().rawCurrency(), 123457);  // coerced to Currency
  rs->CancelUpdate();
  EXPECT_EQ(rs->Fields()[QStringLiteral("金额")].Value().rawCurrency(), 255000);
  // Text that is not a number is refused when it is set, before any write.
  EXPECT_THROW(rs->Fields()[QStringLiteral("金额")].SetValue(Variant("十元")), DataError);
}

// Column names are typed by users (a data table's columns): one holding "%1" or "%2" takes its
// edits like any other, beside a column whose edit is written in the same statement.
TEST_F(RecordsetTest, ColumnsNamedWithPercentSignsTakeTheirEdits) {
  connection->Execute(QStringLiteral("CREATE TABLE 资料 (ID COUNTER PRIMARY KEY, [单价%1] TEXT(20), [数量%2] TEXT(20))"));
  connection->Execute(QStringLiteral("INSERT INTO 资料 ([单价%1], [数量%2]) VALUES ('1', '2')"));
  auto rs = OpenTable(adLockOptimistic, QStringLiteral("SELECT * FROM 资料"));
  rs->Fields()[QStringLiteral("单价%1")] = Variant("3.5");
  rs->Fields()[QStringLiteral("数量%2")] = Variant("4");
  rs->Update();
  // Reading both columns in one text shows that neither value went missing or landed in the other
  // column.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT [单价%1] & '|' & [数量%2] FROM 资料")).toString(), QStringLiteral("3.5|4"));
}

TEST_F(RecordsetTest, CancellingANewRowLeavesNothingBehind) {
  // Both ways of writing must agree: the row given up is neither kept in the recordset nor stored.
  for (int lockType : {adLockOptimistic, adLockBatchOptimistic}) {
    auto rs = OpenTable(lockType);
    rs->AddNew();
    rs->Fields()[QStringLiteral("名称")] = Variant("作废");
    rs->CancelUpdate();
    EXPECT_EQ(rs->EditMode(), adEditNone);
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("安徽"));  // back on the last row
    rs->AddNew();
    // Deletes a row that was never updated, which just gives it up. The UpdateBatch below then has
    // nothing to write.
    rs->Delete();
    EXPECT_EQ(rs->RecordCount(), 4);
    rs->UpdateBatch();
    EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 客户")).toLong(), 4);
  }
}

TEST_F(RecordsetTest, BatchUpdateWritesEverythingInOneGoAndCancelBatchReverts) {
  auto rs = OpenTable(adLockBatchOptimistic);
  rs->Fields()[QStringLiteral("名称")] = Variant("改一");
  rs->MoveNext();
  rs->Delete();
  rs->AddNew(QStringList{QStringLiteral("名称"), QStringLiteral("金额")}, {Variant("新"), Variant(1.5)});
  // Queried over the same connection, the file shows neither the edit nor the new row: they are
  // still held by the recordset.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 客户 WHERE 名称='改一' OR 名称='新'")).toLong(), 0);
  rs->SetFilter(Variant::Long(adFilterPendingRecords));
  // The edited, the deleted and the added row each count as one pending record.
  EXPECT_EQ(rs->RecordCount(), 3);
  rs->SetFilter(Variant::Long(adFilterNone));
  rs->UpdateBatch();
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 客户")).toLong(), 4);
  // The new row is numbered 5; the number 2 of the deleted row is not used again.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT ID FROM 客户 WHERE 名称='新'")).toLong(), 5);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 客户 WHERE 名称='北京'")).toLong(), 0);

  rs->MoveFirst();
  rs->Fields()[QStringLiteral("名称")] = Variant("不要");
  rs->MoveLast();
  rs->Delete();
  rs->CancelBatch();
  // CancelBatch goes back to the last saved batch, not to the rows as first opened: the first name
  // is 改一, not 上海, and the deleted last row is there again.
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")), QStringList({"改一", "abc", "安徽", "新"}));
  rs->UpdateBatch();
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 客户")).toLong(), 4);
}

TEST_F(RecordsetTest, NewRowsOfABatchAreReadBackWithTheirNumbers) {
  auto rs = OpenTable(adLockBatchOptimistic);
  // Numbered far apart (one given its own number) and in a run: both are read back.
  rs->AddNew(QStringList{QStringLiteral("名称")}, {Variant("甲")});
  // A row may bring its own AutoNumber. Numbering goes on from it, so the rows get 5, 100 and 101.
  rs->AddNew(QStringList{QStringLiteral("ID"), QStringLiteral("名称")}, {Variant::Long(100), Variant("乙")});
  rs->AddNew(QStringList{QStringLiteral("名称"), QStringLiteral("启用")}, {Variant("丙"), Variant::Boolean(true)});
  EXPECT_TRUE(rs->Fields()[QStringLiteral("名称")].OriginalValue().isNull());  // a new row had no values before
  rs->UpdateBatch();
  EXPECT_EQ(Column(*rs, QStringLiteral("ID")), QStringList({"1", "2", "3", "4", "5", "100", "101"}));
  // A Yes/No field left out is stored as No, and read back so.
  EXPECT_EQ(Column(*rs, QStringLiteral("启用")), QStringList({"True", "False", "True", "False", "False", "False", "True"}));
  rs->MoveLast();
  EXPECT_EQ(rs->Status(), adRecUnmodified);
  // Once saved, the stored values become the original ones, where a pending new row had Null.
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].OriginalValue().toString(), QStringLiteral("丙"));
  for (const char* name : {"丁", "戊", "己"}) rs->AddNew(QStringList{QStringLiteral("名称")}, {Variant(name)});
  rs->UpdateBatch();
  // Skips the seven rows checked above and leaves the three just saved, which are numbered on from
  // 101.
  EXPECT_EQ(Column(*rs, QStringLiteral("ID")).mid(7), QStringList({"102", "103", "104"}));
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")).mid(7), QStringList({"丁", "戊", "己"}));
}

// A taken key undoes the whole batch, unlike the conflict in
// BatchUpdateDetectsConflictsThatResyncThenResolves, where the other rows are still written.
TEST_F(RecordsetTest, AFailedBatchLeavesItsRowsPending) {
  auto rs = OpenTable(adLockBatchOptimistic);
  rs->Fields()[QStringLiteral("金额")] = Variant(12.0);
  rs->AddNew(QStringList{QStringLiteral("名称")}, {Variant("新")});
  rs->AddNew(QStringList{QStringLiteral("ID"), QStringLiteral("名称")}, {Variant::Long(2), Variant("重号")});  // ID 2 is taken
  EXPECT_THROW(rs->UpdateBatch(), DataError);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 客户")).toLong(), 4);
  // The edit of row 1 had no fault of its own, yet the file still holds 10, because the batch is
  // stored whole or not at all.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 金额 FROM 客户 WHERE ID=1")).toDouble(), 10.0);
  rs->SetFilter(Variant::Long(adFilterPendingRecords));
  EXPECT_EQ(rs->RecordCount(), 3);
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")), QStringList({"上海", "新", "重号"}));
  rs->MoveFirst();
  // The failed save must not turn the pending 12 into the original value: the original is still
  // what the file holds.
  EXPECT_EQ(rs->Fields()[QStringLiteral("金额")].OriginalValue().toDouble(), 10.0);
  rs->MoveLast();
  EXPECT_EQ(rs->Status(), adRecNew);
  // Gives the refused row a free number. No Update follows, yet the change is part of the batch
  // saved below.
  rs->Fields()[QStringLiteral("ID")] = Variant::Long(50);
  rs->SetFilter(Variant::Long(adFilterNone));
  rs->UpdateBatch();
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 客户")).toLong(), 6);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 金额 FROM 客户 WHERE ID=1")).toDouble(), 12.0);
  // 新 gets 5: the failed attempt used up no number.
  EXPECT_EQ(Column(*rs, QStringLiteral("ID")), QStringList({"1", "2", "3", "4", "5", "50"}));
}

TEST_F(RecordsetTest, BatchUpdateDetectsConflictsThatResyncThenResolves) {
  auto rs = OpenTable(adLockBatchOptimistic);
  rs->Fields()[QStringLiteral("金额")] = Variant(11.0);  // row 1
  rs->MoveNext();
  rs->Fields()[QStringLiteral("金额")] = Variant(26.0);  // row 2
  rs->MoveFirst();

  // Another window changes row 2 after it was read.
  auto other = OpenConnection(AccountSetConnectionString(path));
  // Row 2 now holds 99 in the file, while the recordset read 25.5 and wants to write 26.
  other->Execute(QStringLiteral("UPDATE 客户 SET 金额=99 WHERE ID=2"));

  try {
    rs->UpdateBatch();
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::RowNotLocated);
  }
  // The row without a conflict is written; the other is left as it was in the file.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 金额 FROM 客户 WHERE ID=1")).toDouble(), 11.0);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 金额 FROM 客户 WHERE ID=2")).toDouble(), 99.0);

  rs->SetFilter(Variant::Long(adFilterConflictingRecords));
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].Value().toLong(), 2);
  // Status is a set of flags, so the bit is tested rather than the whole value.
  EXPECT_TRUE(rs->Status() & adRecConcurrencyViolation);
  // Fetches only what the file holds now. The three values then stand apart: 99 in the file, 25.5
  // as first read and 26 still waiting to be written.
  rs->Resync(adAffectGroup, adResyncUnderlyingValues);
  EXPECT_EQ(rs->Fields()[QStringLiteral("金额")].UnderlyingValue().toDouble(), 99.0);
  EXPECT_EQ(rs->Fields()[QStringLiteral("金额")].OriginalValue().toDouble(), 25.5);
  EXPECT_EQ(rs->Fields()[QStringLiteral("金额")].Value().toDouble(), 26.0);
  // With the 99 now known, the same batch goes through and the pending 26 replaces it.
  rs->UpdateBatch();
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 金额 FROM 客户 WHERE ID=2")).toDouble(), 26.0);
  rs->SetFilter(Variant::Long(adFilterConflictingRecords));
  EXPECT_EQ(rs->RecordCount(), 0);
}

// A save over a closed connection must fail with an error and leave the change pending, so that
// the user's work is not lost.
TEST_F(RecordsetTest, ChangesAreKeptWhenTheConnectionIsGone) {
  auto rs = OpenTable(adLockBatchOptimistic);
  rs->Fields()[QStringLiteral("名称")] = Variant("改");
  rs->Update();
  connection->Close();
  EXPECT_THROW(rs->UpdateBatch(), DataError);
  rs->SetFilter(Variant::Long(adFilterPendingRecords));
  EXPECT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("改"));

  // A second connection looks at the file itself, which still has the old name.
  auto reopened = OpenConnection(AccountSetConnectionString(path));
  EXPECT_EQ(Scalar(*reopened, QStringLiteral("SELECT 名称 FROM 客户 WHERE ID=1")).toString(), QStringLiteral("上海"));
  auto optimistic = Recordset::Create();
  optimistic->Open(QStringLiteral("SELECT * FROM 客户"), reopened, adOpenStatic, adLockOptimistic);
  reopened->Close();
  optimistic->Fields()[QStringLiteral("名称")] = Variant("改");
  // With optimistic locking the write is tried at Update, so that is where the closed connection
  // shows.
  EXPECT_THROW(optimistic->Update(), DataError);
}

TEST_F(RecordsetTest, ADeletedRowIsAConflictToo) {
  auto rs = OpenTable(adLockBatchOptimistic);
  rs->Delete();
  // Removes the row behind the recordset's back. The pending delete then finds no row to remove,
  // which counts as a conflict and not as success.
  connection->Execute(QStringLiteral("DELETE * FROM 客户 WHERE ID=1"));
  EXPECT_THROW(rs->UpdateBatch(), DataError);
  rs->SetFilter(Variant::Long(adFilterConflictingRecords));
  EXPECT_EQ(rs->RecordCount(), 1);
}

TEST_F(RecordsetTest, FiltersByCriteria) {
  auto rs = OpenTable(adLockReadOnly);
  // Each criterion stands for a rule: text compares without regard to case ('ABC' finds abc), both
  // * and % are wildcards, = Null and <> Null test for Null instead of matching nothing, empty
  // text is not Null (安徽 is found by 备注 <> Null), and a number may be given as text.
  struct Case {
    const char* criteria;
    QStringList names;
  } cases[] = {
      {"名称 = '北京'", {"北京"}},
      {"名称 = 'ABC'", {"abc"}},
      {"金额 > 8 AND 金额 <= 25.5", {"上海", "北京", "安徽"}},
      {"(金额 = 25.5 OR 金额 = 7) AND 启用 = True", {"abc"}},
      {"名称 LIKE '上*' OR 名称 LIKE '%c'", {"上海", "abc"}},
      {"日期 >= #2024-01-01#", {"上海", "北京"}},
      {"日期 = Null", {"安徽"}},
      {"备注 <> Null", {"上海", "abc", "安徽"}},
      {"[金额] = '25.5'", {"北京", "安徽"}},
  };
  for (const Case& c : cases) {
    // Each filter replaces the one before it; they do not add up.
    rs->SetFilter(Variant(QString::fromUtf8(c.criteria)));
    EXPECT_EQ(Column(*rs, QStringLiteral("名称")), c.names) << c.criteria;
    EXPECT_EQ(rs->RecordCount(), c.names.size()) << c.criteria;
  }
  // Empty text takes the filter off, so all four rows are back.
  rs->SetFilter(Variant(QString()));
  EXPECT_EQ(rs->RecordCount(), 4);
  // An unknown column and a criterion without a value are refused when the filter is set, not
  // later while walking.
  EXPECT_THROW(rs->SetFilter(Variant("无此列 = 1")), DataError);
  EXPECT_THROW(rs->SetFilter(Variant("名称 = ")), DataError);
}

TEST_F(RecordsetTest, SortsByOneOrMoreFields) {
  auto rs = OpenTable(adLockReadOnly);
  // 安徽 and 北京 tie at 25.5, so the second field decides between them, ascending as no direction is
  // given for it.
  rs->SetSort(QStringLiteral("金额 DESC, 名称"));
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")), QStringList({"安徽", "北京", "上海", "abc"}));
  rs->SetSort(QStringLiteral("名称 ASC"));
  // Latin letters come first, then Chinese names by their pinyin: an, bei, shang.
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")), QStringList({"abc", "安徽", "北京", "上海"}));
  rs->SetSort(QStringLiteral("[日期]"));
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")), QStringList({"安徽", "abc", "上海", "北京"}));  // Null first
  // A filter set after the sort keeps the order and just drops abc, whose 金额 is 7.
  rs->SetFilter(Variant("金额 > 8"));
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")), QStringList({"安徽", "上海", "北京"}));
  // An empty sort goes back to the order of the query. The filter stays, so there are still three
  // rows.
  rs->SetSort(QString());
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")), QStringList({"上海", "北京", "安徽"}));
}

TEST_F(RecordsetTest, FindsForwardBackwardWithSkipAndStart) {
  auto rs = OpenTable(adLockReadOnly);
  // The search begins with the current row itself. Row 1 holds 10, so the first match is row 2.
  rs->Find(QStringLiteral("金额 = 25.5"));
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("北京"));
  // Skipping one row starts after the current match; with no skip the search would find 北京 again.
  rs->Find(QStringLiteral("金额 = 25.5"), 1);
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("安徽"));
  rs->Find(QStringLiteral("金额 = 25.5"), 1);
  EXPECT_TRUE(rs->Eof());
  // The failed search above ended at Eof, so this one names its starting row. A backward search
  // without a match ends at Bof instead.
  rs->Find(QStringLiteral("名称 LIKE 'a*'"), 0, adSearchBackward, Variant::Long(adBookmarkLast));
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("abc"));
  rs->Find(QStringLiteral("名称 = '无'"), 0, adSearchBackward);
  EXPECT_TRUE(rs->Bof());
  rs->MoveFirst();
  const Variant mark = rs->Bookmark();
  rs->MoveLast();
  // Starts from the bookmarked first row, not from the current last one. Row 1 matches too, but
  // the skip passes over it, so row 3 is found.
  rs->Find(QStringLiteral("启用 = True"), 1, adSearchForward, mark);
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("abc"));
  // Find takes a single comparison; conditions joined by AND are for filters.
  EXPECT_THROW(rs->Find(QStringLiteral("金额 = 1 AND 金额 = 2")), DataError);
}

TEST_F(RecordsetTest, BookmarksClonesAndRequery) {
  auto rs = OpenTable(adLockBatchOptimistic);
  rs->MoveNext();
  const Variant mark = rs->Bookmark();
  // A clone has its own position over the same rows, so bookmarks work in both and an edit in one
  // is read in the other.
  auto clone = rs->Clone();
  EXPECT_EQ(clone->RecordCount(), 4);
  clone->SetBookmark(mark);
  EXPECT_EQ(clone->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("北京"));
  clone->Fields()[QStringLiteral("名称")] = Variant("北京市");
  clone->Update();
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("北京市"));  // one set of rows
  // Rows added and given up in one recordset leave the clone's rows intact.
  clone->MoveLast();
  rs->AddNew();
  rs->CancelUpdate();
  rs->AddNew(QStringList{QStringLiteral("名称")}, {Variant("临时")});
  rs->CancelBatch();
  EXPECT_EQ(clone->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("安徽"));
  EXPECT_EQ(clone->RecordCount(), 4);
  rs->SetBookmark(mark);
  // The first bookmarks must not be taken for the BookmarkEnum constants 1 and 2.
  rs->MoveFirst();
  const Variant first = rs->Bookmark();
  rs->MoveLast();
  rs->Move(1, first);
  // CancelBatch gave up the clone's pending change too: the rows are one set.
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("北京"));

  connection->Execute(QStringLiteral("INSERT INTO 客户 (名称) VALUES ('新')"));
  // A static recordset does not see rows stored after it was opened. Requery reads them and goes
  // back to the first row.
  EXPECT_EQ(rs->RecordCount(), 4);
  rs->Requery();
  EXPECT_EQ(rs->RecordCount(), 5);
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("上海"));
}

// Without a connection the fields are described by hand. That has to be done before Open:
// afterwards Append throws, as it does for a name already taken.
TEST(MemoryRecordset, MadeWithFieldsAppendEditsSortsAndFilters) {
  auto rs = Recordset::Create();
  rs->Fields().Append(QStringLiteral("名称"), AdoType::VarWChar, 50);
  rs->Fields().Append(QStringLiteral("数量"), AdoType::Integer);
  rs->Fields().Append(QStringLiteral("日期"), AdoType::Date);
  EXPECT_THROW(rs->Fields().Append(QStringLiteral("名称"), AdoType::Integer), DataError);
  rs->Open();
  EXPECT_TRUE(rs->Eof());
  EXPECT_THROW(rs->Fields().Append(QStringLiteral("晚"), AdoType::Integer), DataError);
  const char* names[] = {"乙", "甲", "丙"};
  for (int i = 0; i < 3; ++i) {
    rs->AddNew();
    rs->Fields()[QStringLiteral("名称")] = Variant(QString::fromUtf8(names[i]));
    // The number and the date are given as text and take the type of their field, as the type
    // checks below show.
    rs->Fields()[QStringLiteral("数量")] = Variant("12");
    rs->Fields()[QStringLiteral("日期")] = Variant("2024-03-0" + QString::number(i + 1));
    rs->Update();
  }
  EXPECT_EQ(rs->Fields()[QStringLiteral("数量")].Value().type(), automation::vbLong);
  EXPECT_EQ(rs->Fields()[QStringLiteral("日期")].Value().type(), automation::vbDate);
  rs->SetSort(QStringLiteral("名称"));
  EXPECT_EQ(Column(*rs, QStringLiteral("名称")), QStringList({"丙", "甲", "乙"}));  // bing, jia, yi
  rs->SetFilter(Variant("日期 > #2024-03-01#"));
  // The dates run from the 1st to the 3rd of March, and the first is not later than itself.
  EXPECT_EQ(rs->RecordCount(), 2);
  // There is no file to write to, but the added rows still stop being pending.
  rs->UpdateBatch();
  rs->SetFilter(Variant::Long(adFilterPendingRecords));
  EXPECT_EQ(rs->RecordCount(), 0);
}

// Long texts (a template's script, a note) come back whole, whatever the lengths before them: each
// is kept in a block at least its size. Run under AddressSanitizer this catches any write past a block.
TEST_F(RecordsetTest, ReadsLongTextsWhole) {
  // Lengths in characters, not bytes: a third of them take three bytes, so the first text, of 8192
  // characters, is 2731 × 3 + 5461 = 13654 bytes. Short texts after the longest one check that
  // reading goes on properly after a very large value.
  const int lengths[] = {8 * 1024, 9 * 1024, 100 * 1024, 300 * 1024, 10 * 1024 * 1024, 100, 9000, 262000};
  connection->Execute(QStringLiteral("CREATE TABLE 长文 (ID COUNTER PRIMARY KEY, 文字 MEMO)"));
  QStringList expected;
  for (const int length : lengths) {
    // Chinese and ASCII mixed: one character is three UTF-8 bytes or one.
    QString text;
    text.reserve(length);
    // Neighbouring characters differ, so a piece that is lost or shifted shows up in the
    // comparison.
    for (int i = 0; i < length; ++i) text += (i % 3 == 0) ? QChar(0x4E00 + i % 500) : QChar(u'a' + i % 26);
    expected << text;
  }
  {
    // Optimistic locking stores each text at once, and the writing recordset is gone before the
    // reading starts.
    auto rs = OpenTable(adLockOptimistic, QStringLiteral("SELECT * FROM 长文"));
    for (const QString& text : expected) rs->AddNew({QStringLiteral("文字")}, {Variant::String(text)});
  }
  for (int pass = 0; pass < 2; ++pass) {  // a second open reads into fresh blocks again
    auto rs = OpenTable(adLockOptimistic, QStringLiteral("SELECT 文字 FROM 长文 ORDER BY ID"));
    const QStringList got = Column(*rs, QStringLiteral("文字"));
    // Stops here if a row is missing, because the loop below indexes both lists together.
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].size(), expected[i].size()) << "row " << i;
      // Compared as a plain condition, so that a failure prints the row number and not ten million
      // characters.
      EXPECT_TRUE(got[i] == expected[i]) << "row " << i;
    }
  }
}

}  // namespace
}  // namespace data
