// A COMMIT that fails (the disk filled up while the user typed) stores nothing and loses nothing:
// the rows a batch wrote inside that transaction stay pending, to be saved again, and are stored
// exactly once when they are.

#include <gtest/gtest.h>

#include "platform/data/data_test_support.h"
#include "support/full_disk.h"

namespace data {
namespace {

using automation::Variant;
using testing::AccountSetConnectionString;
using testing::NewAccountSet;
using testing::ScratchFolder;
using test_support::FullDisk;

// How a road wraps its batch: in its own transaction (the cashier's save), inside the caller's
// (the list's save of numbered bills, 覆盖 from bill entry), or inside a level of the caller's.
enum class Wrapping { BatchAlone, CallersTransaction, InnerLevel };

struct Road {
  Wrapping wrapping;
  const char* what;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.what; }

// The first column of every row `sql` gives, joined by commas.
QString Column(Connection& connection, const QString& sql) {
  QStringList values;
  for (auto rows = connection.Execute(sql); !rows->Eof(); rows->MoveNext()) values << rows->Fields().Item(0).Value().toString();
  return values.join(QLatin1Char(','));
}

class FailedCommit : public ::testing::TestWithParam<Road> {
protected:
  void SetUp() override {
    path = folder.path(QStringLiteral("t.P16"));
    auto setup = NewAccountSet(path);
    setup->Execute(QStringLiteral("CREATE TABLE 票据 (ID COUNTER PRIMARY KEY, 号码 TEXT(20), 金额 CURRENCY)"));
    setup->Execute(QStringLiteral("INSERT INTO 票据 (号码, 金额) VALUES ('A1', 10)"));
    setup->Execute(QStringLiteral("INSERT INTO 票据 (号码, 金额) VALUES ('A2', 20)"));
    setup->Close();
    connection = OpenConnection(AccountSetConnectionString(path));
    rows = Recordset::Create();
    rows->Open(QStringLiteral("SELECT * FROM 票据 ORDER BY ID"), connection, adOpenStatic, adLockBatchOptimistic);
    // One row changed, one deleted, one added: every kind of pending row.
    rows->Fields().Item(QStringLiteral("金额")).SetValue(Variant(QStringLiteral("11.5")));
    rows->Update();
    rows->MoveNext();
    rows->Delete();
    rows->AddNew();
    rows->Fields().Item(QStringLiteral("号码")).SetValue(Variant(QStringLiteral("A3")));
    rows->Fields().Item(QStringLiteral("金额")).SetValue(Variant(QStringLiteral("30")));
    rows->Update();
  }

  // Writes the pending rows the road's way; throws what the COMMIT threw.
  void Save() {
    const Wrapping wrapping = GetParam().wrapping;
    if (wrapping == Wrapping::BatchAlone) {
      rows->UpdateBatch();
      return;
    }
    connection->BeginTrans();
    if (wrapping == Wrapping::InnerLevel) connection->BeginTrans();
    try {
      rows->UpdateBatch();
      if (wrapping == Wrapping::InnerLevel) connection->CommitTrans();
      connection->CommitTrans();
    } catch (...) {
      if (connection->inTransaction()) connection->RollbackTrans();
      throw;
    }
  }

  // The rows as stored, read by another connection: "号码=金额" in the order of their IDs.
  QString Stored() {
    auto other = OpenConnection(AccountSetConnectionString(path));
    return Column(*other, QStringLiteral("SELECT 号码 & '=' & Format(金额, '0.00') FROM 票据 ORDER BY ID"));
  }

  int PendingRows() {
    int pending = 0;
    rows->SetFilter(Variant(int32_t(adFilterPendingRecords)));
    pending = int(rows->RecordCount());
    rows->SetFilter(Variant(QString()));
    return pending;
  }

  ScratchFolder folder;
  QString path;
  std::shared_ptr<Connection> connection;
  std::shared_ptr<Recordset> rows;
};

TEST_P(FailedCommit, StoresNothingKeepsEveryEditPendingAndTheNextSaveStoresThemOnce) {
  ASSERT_TRUE(test_support::kFullDiskInstalled);
  {
    FullDisk::Scope full;
    try {
      Save();
      FAIL() << "a save whose COMMIT failed reported success";
    } catch (const DataError& error) {
      EXPECT_EQ(error.description(), QStringLiteral("数据库或磁盘已满。"));
    }
  }
  EXPECT_FALSE(connection->inTransaction());
  EXPECT_EQ(Stored(), QStringLiteral("A1=10.00,A2=20.00"));
  EXPECT_EQ(PendingRows(), 3) << "the edits are still there to save again";

  Save();
  EXPECT_EQ(Stored(), QStringLiteral("A1=11.50,A3=30.00"));
  EXPECT_EQ(PendingRows(), 0);
  // A third save has nothing left to write: the added row is not stored twice.
  Save();
  EXPECT_EQ(Stored(), QStringLiteral("A1=11.50,A3=30.00"));
}

INSTANTIATE_TEST_SUITE_P(Roads, FailedCommit,
                         ::testing::Values(Road{Wrapping::BatchAlone, "the batch in its own transaction"},
                                           Road{Wrapping::CallersTransaction, "the batch inside the caller's transaction"},
                                           Road{Wrapping::InnerLevel, "the batch inside a level of the caller's"}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           switch (info.param.wrapping) {
                             case Wrapping::BatchAlone: return std::string("BatchAlone");
                             case Wrapping::CallersTransaction: return std::string("CallersTransaction");
                             case Wrapping::InnerLevel: return std::string("InnerLevel");
                           }
                           return std::string();
                         });

// Inside one transaction a second batch of the same rows writes nothing twice, and a level
// rolled back takes its rows back to pending while the outer level's commit stores the rest.
TEST(WrittenInATransaction, ASecondBatchDoesNotWriteTheRowsAgainAndARolledBackLevelLeavesThemPending) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("t.P16"));
  auto connection = NewAccountSet(path);
  connection->Execute(QStringLiteral("CREATE TABLE t (ID COUNTER PRIMARY KEY, n LONG)"));
  auto rows = Recordset::Create();
  rows->Open(QStringLiteral("SELECT * FROM t"), connection, adOpenStatic, adLockBatchOptimistic);
  rows->AddNew(QStringList{QStringLiteral("n")}, {Variant(int32_t(1))});
  connection->BeginTrans();
  rows->UpdateBatch();
  rows->UpdateBatch();
  connection->BeginTrans();
  rows->AddNew(QStringList{QStringLiteral("n")}, {Variant(int32_t(2))});
  rows->UpdateBatch();
  connection->RollbackTrans();
  connection->CommitTrans();
  EXPECT_EQ(Column(*connection, QStringLiteral("SELECT n FROM t ORDER BY n")), QStringLiteral("1"));
  rows->SetFilter(Variant(int32_t(adFilterPendingRecords)));
  ASSERT_EQ(rows->RecordCount(), 1);
  EXPECT_EQ(rows->Fields().Item(QStringLiteral("n")).Value().toLong(), 2);
  rows->SetFilter(Variant(QString()));
  rows->UpdateBatch();
  EXPECT_EQ(Column(*connection, QStringLiteral("SELECT n FROM t ORDER BY n")), QStringLiteral("1,2"));
}

}  // namespace
}  // namespace data
