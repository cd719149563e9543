// New rows held by a batch recordset until UpdateBatch: what they hold reads and is stored just as
// it was given (Null apart from empty text, long texts, numbers at their edges, dates), a row
// edited or deleted while pending, a batch that fails half-way and is saved again, and what a
// large batch leaves in memory.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/automation/vb_dates.h"
#include "platform/data/data_test_support.h"
#include "platform/data/jet_types.h"
#include "support/memory_cap.h"

namespace data {
namespace {

using automation::Variant;
using testing::NewAccountSet;
using testing::Scalar;
using testing::ScratchFolder;

class RecordsetBatchRowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    connection = NewAccountSet(folder.path(QStringLiteral("batch.P16")));
    connection->Execute(QStringLiteral(
        "CREATE TABLE 批量 (ID COUNTER PRIMARY KEY, 名称 TEXT(50), 备注 MEMO, 数量 LONG, 件数 SHORT, 单价 DOUBLE, "
        "金额 CURRENCY, 日期 DATETIME, 状态 TEXT(10) DEFAULT '未填')"));
  }
  std::shared_ptr<Recordset> OpenBatch() {
    auto rs = Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM 批量 ORDER BY ID"), connection, adOpenStatic, adLockBatchOptimistic);
    return rs;
  }
  // The stored value of a field of the row with this ID, as SQLite's text of it ("<Null>" for
  // NULL), so that a text is told apart from a number and Null from empty text.
  QString Stored(int id, const char* field) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = QStringLiteral("SELECT quote(%1) FROM 批量 WHERE ID = %2").arg(QString::fromUtf8(field)).arg(id).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(connection->handle(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
    QString text = QStringLiteral("<no row>");
    if (sqlite3_step(stmt) == SQLITE_ROW) text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return text == QLatin1String("NULL") ? QStringLiteral("<Null>") : text;
  }
  long Count() { return Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 批量")).toLong(); }

  ScratchFolder folder;
  std::shared_ptr<Connection> connection;
};

// What a clerk types or leaves out is what the row reads while pending and what is stored.
TEST_F(RecordsetBatchRowsTest, ValuesOfNewRowsReadAndAreStoredAsGiven) {
  const QString longText = QString(300000, QChar(u'账'));  // larger than any block of short texts
  const QString memo = QStringLiteral("第一行\n第二行 ") + QString(600, QLatin1Char('x'));
  struct Case {
    const char* what;
    const char* field;
    Variant value;
    QString stored;  // SQLite's quote() of the stored value
  } cases[] = {
      {"a Null text field stays Null", "名称", Variant::Null(), QStringLiteral("<Null>")},
      {"an empty text is not Null", "名称", Variant(QString()), QStringLiteral("''")},
      {"a text with a quote", "名称", Variant(QStringLiteral("张三's 店")), QStringLiteral("'张三''s 店'")},
      {"a memo of several lines", "备注", Variant(memo), QLatin1Char('\'') + memo + QLatin1Char('\'')},
      {"a very long memo", "备注", Variant(longText), QLatin1Char('\'') + longText + QLatin1Char('\'')},
      {"the largest Long", "数量", Variant::Long(2147483647), QStringLiteral("2147483647")},
      {"the smallest Long", "数量", Variant::Long(-2147483647 - 1), QStringLiteral("-2147483648")},
      {"the smallest Integer", "件数", Variant::Integer(-32768), QStringLiteral("-32768")},
      {"a number typed as text", "单价", Variant(QStringLiteral("12.5")), QStringLiteral("12.5")},
      {"a tiny fraction", "单价", Variant(1e-300), QStringLiteral("1.0e-300")},
      {"a huge number", "单价", Variant(-1.5e300), QStringLiteral("-1.5e+300")},
      {"money of fifteen digits", "金额", Variant(QStringLiteral("-12345678901.2345")), QStringLiteral("-12345678901.2345")},
      {"money with four decimals", "金额", Variant(QStringLiteral("0.0001")), QStringLiteral("0.0001")},
      {"a date", "日期", Variant::Date(automation::ToOleDate(2024, 2, 29, 0, 0, 0)), QStringLiteral("'2024-02-29'")},
      {"a date with its time", "日期", Variant::Date(automation::ToOleDate(2023, 12, 31, 23, 59, 59)),
       QStringLiteral("'2023-12-31 23:59:59'")},
      {"a date before 1900", "日期", Variant::Date(automation::ToOleDate(1899, 12, 29, 0, 0, 0)), QStringLiteral("'1899-12-29'")},
      {"a field left out takes the table's default", nullptr, Variant(), QStringLiteral("'未填'")},
      {"a field given Null does not", "状态", Variant::Null(), QStringLiteral("<Null>")},
  };
  auto rs = OpenBatch();
  for (const Case& c : cases) {
    rs->AddNew();
    if (c.field) rs->Fields()[QString::fromUtf8(c.field)] = c.value;
    rs->Update();
  }
  // Pending, every row reads as given (Null as Null, an empty text as a text); nothing is stored.
  const auto shown = [](const Variant& v) { return v.isNull() ? QStringLiteral("<Null>") : v.toString() + QLatin1Char('/') + QString::number(v.type()); };
  // Row i was given the value of case i.
  const auto given = [&](Recordset& read) {
    QStringList values;
    size_t i = 0;
    for (read.MoveFirst(); !read.Eof(); read.MoveNext(), ++i)
      values << (cases[i].field ? shown(read.Fields()[QString::fromUtf8(cases[i].field)].Value()) : QString());
    return values;
  };
  const QStringList pending = given(*rs);
  EXPECT_EQ(pending.mid(0, 2), (QStringList{QStringLiteral("<Null>"), QStringLiteral("/%1").arg(automation::vbString)}));
  EXPECT_EQ(Count(), 0);
  rs->UpdateBatch();
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Stored(id, c.field ? c.field : "状态"), c.stored);
    ++id;
  }
  // Read again from the file, every field given reads as it did while pending.
  EXPECT_EQ(given(*OpenBatch()), pending);
  // Read back, the saved rows hold the same values and the table's numbers.
  rs->MoveLast();
  EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].Value().toLong(), long(std::size(cases)));
  EXPECT_TRUE(rs->Fields()[QStringLiteral("状态")].Value().isNull());
  rs->MovePrevious();
  EXPECT_EQ(rs->Fields()[QStringLiteral("状态")].Value().toString(), QStringLiteral("未填"));
}

// A row changed again after it was added, with an edit cancelled on the way, is written once
// with its last values; a field it was given only in the later edit is written too.
TEST_F(RecordsetBatchRowsTest, ARowEditedAfterItWasAddedIsWrittenWithItsLastValues) {
  auto rs = OpenBatch();
  rs->AddNew();
  rs->Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("初稿"));
  rs->Update();
  rs->Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("作废的改动"));
  rs->Fields()[QStringLiteral("状态")] = Variant(QStringLiteral("作废"));
  rs->CancelUpdate();
  rs->Fields()[QStringLiteral("金额")] = Variant(QStringLiteral("88.5"));
  rs->Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("定稿"));
  rs->Update();
  EXPECT_EQ(rs->Status(), adRecNew);
  EXPECT_TRUE(rs->Fields()[QStringLiteral("名称")].OriginalValue().isNull());
  rs->UpdateBatch();
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Stored(1, "名称"), QStringLiteral("'定稿'"));
  EXPECT_EQ(Stored(1, "金额"), QStringLiteral("88.5"));
  // The cancelled edit named 状态: it was not given, so it takes the default.
  EXPECT_EQ(Stored(1, "状态"), QStringLiteral("'未填'"));
  EXPECT_EQ(rs->Status(), adRecUnmodified);
  EXPECT_EQ(rs->Fields()[QStringLiteral("状态")].Value().toString(), QStringLiteral("未填"));

  // Once stored, a change is an ordinary edit of a stored row.
  rs->Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("再改"));
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].OriginalValue().toString(), QStringLiteral("定稿"));
  rs->UpdateBatch();
  EXPECT_EQ(Stored(1, "名称"), QStringLiteral("'再改'"));
  EXPECT_EQ(Stored(1, "状态"), QStringLiteral("'未填'"));
}

TEST_F(RecordsetBatchRowsTest, APendingRowDeletedIsNeverWritten) {
  auto rs = OpenBatch();
  for (const char* name : {"甲", "乙", "丙"}) rs->AddNew(QStringList{QStringLiteral("名称")}, {Variant(name)});
  rs->MoveFirst();
  rs->MoveNext();
  rs->Delete();
  EXPECT_EQ(rs->RecordCount(), 2);
  rs->UpdateBatch();
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 批量 WHERE 名称 = '乙'")).toLong(), 0);
  rs->MoveLast();
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("丙"));
}

// A batch refused half-way stores nothing and loses nothing: every pending row keeps its values
// and what it was given, and the batch saved again after the fault is mended stores them all.
TEST_F(RecordsetBatchRowsTest, ABatchRefusedHalfWayIsSavedWholeWhenTriedAgain) {
  connection->Execute(QStringLiteral("INSERT INTO 批量 (ID, 名称) VALUES (3000, '已有')"));
  auto rs = OpenBatch();
  constexpr int kRows = 5000;
  for (int r = 1; r <= kRows; ++r) {
    rs->AddNew();
    if (r == 2500) rs->Fields()[QStringLiteral("ID")] = Variant::Long(3000);  // taken
    rs->Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("第%1行").arg(r));
    if (r % 2) rs->Fields()[QStringLiteral("单价")] = Variant(r + 0.25);
    rs->Update();
  }
  EXPECT_THROW(rs->UpdateBatch(), DataError);
  EXPECT_EQ(Count(), 1);
  rs->SetFilter(Variant::Long(adFilterPendingRecords));
  EXPECT_EQ(rs->RecordCount(), kRows);
  rs->SetFilter(Variant::Long(adFilterNone));
  rs->MoveFirst();
  rs->Move(2500);  // past the stored row: the new row that asked for the taken number
  EXPECT_EQ(rs->Fields()[QStringLiteral("名称")].Value().toString(), QStringLiteral("第2500行"));
  rs->Fields()[QStringLiteral("ID")] = Variant::Long(9000);
  rs->UpdateBatch();
  EXPECT_EQ(Count(), kRows + 1);
  EXPECT_EQ(Stored(9000, "名称"), QStringLiteral("'第2500行'"));
  // Rows on either side of the refused one, with and without a price, and the default of 状态
  // (which the stored row has too).
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 批量 WHERE 状态 = '未填'")).toLong(), kRows + 1);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 单价 FROM 批量 WHERE 名称 = '第2499行'")).toDouble(), 2499.25);
  EXPECT_TRUE(Scalar(*connection, QStringLiteral("SELECT 单价 FROM 批量 WHERE 名称 = '第2502行'")).isNull());
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 单价 FROM 批量 WHERE 名称 = '第4999行'")).toDouble(), 4999.25);
  rs->SetFilter(Variant::Long(adFilterPendingRecords));
  EXPECT_EQ(rs->RecordCount(), 0);
}

// 100,000 new rows of four numbers: their cells (12 bytes a value) and the rows come to about
// 9 MB. A record of its own per row for which fields it was given would add 11 MB more.
TEST_F(RecordsetBatchRowsTest, ABatchOfNewRowsKeepsNoRecordPerRow) {
  if (!test_support::kMemoryGrowthIsMeasured) GTEST_SKIP() << "memory growth is not measured here";
  auto rs = Recordset::Create();
  for (const char* name : {"甲", "乙", "丙", "丁"}) rs->Fields().Append(QString::fromUtf8(name), AdoType::Double);
  rs->Open();
  constexpr int kRows = 100000;
  const qint64 before = test_support::ProcessStatus("VmRSS");
  for (int r = 0; r < kRows; ++r) {
    rs->AddNew();
    for (int f = 0; f < 4; ++f) rs->Fields()[f] = Variant(r + f / 4.0);
    rs->Update();
  }
  const qint64 grown = test_support::ProcessStatus("VmRSS") - before;
  ASSERT_GT(before, 0) << "/proc/self/status gives the resident size";
  rs->MoveLast();
  EXPECT_EQ(rs->Fields()[3].Value().toDouble(), kRows - 1 + 0.75);
  EXPECT_LT(grown, 15 << 20) << "grew by " << grown / 1024 << " KiB";
}

// A batch of many rows leaves the connection's page cache small: its pages are written, not
// kept in memory, while the account set's other pages stay cached for the reports after it.
TEST_F(RecordsetBatchRowsTest, ALargeBatchDoesNotLeaveItsPagesInTheCache) {
  auto rs = OpenBatch();
  const QString note(400, QChar(u'注'));  // about 1.2 KB a row: 12 MB of pages
  for (int r = 0; r < 10000; ++r) rs->AddNew(QStringList{QStringLiteral("备注")}, {Variant(note)});
  rs->UpdateBatch();
  int used = 0, highest = 0;
  sqlite3_db_status(connection->handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
  EXPECT_LT(used, 4 << 20) << "the cache holds " << used / 1024 << " KiB";
  rs->MoveLast();
  EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].Value().toLong(), 10000);
  // The cache still grows past the bound for what is read later.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 批量 WHERE 备注 LIKE '注*'")).toLong(), 10000);
  sqlite3_db_status(connection->handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
  EXPECT_GT(used, 8 << 20) << "the cache holds " << used / 1024 << " KiB";
}

}  // namespace
}  // namespace data
