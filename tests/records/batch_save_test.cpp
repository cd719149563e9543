// SaveBatch against another connection, a constraint and a read-only file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/data/ado_constants.h"
#include "platform/data/recordset.h"
#include "records/batch_save.h"
#include "records_fixture.h"

namespace {

using automation::Variant;

// Fixture for saving a batch-optimistic recordset. Each test edits rows in a grid recordset, calls
// records::SaveBatch and then reads the table with a separate query, so what is compared is the
// stored value and not the recordset's own copy.
class BatchSave : public records_test::AccountTest {
 protected:
  // Under adLockBatchOptimistic an edit stays in the recordset until the batch is saved. ORDER BY
  // ID makes row n the nth cheque added, which SetPayee relies on.
  std::shared_ptr<data::Recordset> Grid(const std::shared_ptr<data::Connection>& connection) {
    auto rs = data::Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM [票据查询_银行支票] ORDER BY ID ASC"), connection, data::adOpenStatic,
             data::adLockBatchOptimistic);
    return rs;
  }
  // Rows count from 1, so row 2 moves one on from the first. Update only ends the edit of that
  // row; nothing reaches the table before SaveBatch.
  void SetPayee(data::Recordset& rs, long row, const QString& payee) {
    rs.MoveFirst();
    rs.Move(row - 1);
    rs.Fields().Item(QStringLiteral("收款人")).SetValue(Variant(payee));
    rs.Update();
  }
  QString Payee(long id) { return Scalar(QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票] WHERE ID=%1").arg(id)); }
};

TEST_F(BatchSave, NothingPendingSavesNothing) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  auto rs = Grid(Open());
  EXPECT_TRUE(records::SaveBatch(*rs).saved);
  EXPECT_EQ(Payee(1), QStringLiteral("甲"));
}

TEST_F(BatchSave, TheLastSaveWinsOverAnotherConnectionsChangeAndTheConflictFilterStays) {
  const long first = AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  const long second = AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
  auto mine = Open();
  auto rs = Grid(mine);
  // The change comes after the grid was read, so the grid still holds 甲 and 1 for a row that now
  // has another payee and 99.
  Open()->Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 收款人='别人改的', 金额=99 WHERE ID=%1").arg(first));
  SetPayee(*rs, 1, QStringLiteral("我改的"));
  SetPayee(*rs, 2, QStringLiteral("乙二"));
  const records::SaveOutcome outcome = records::SaveBatch(*rs);
  EXPECT_TRUE(outcome.saved) << outcome.failure.toStdString();
  EXPECT_EQ(Payee(first), QStringLiteral("我改的"));
  EXPECT_EQ(Payee(second), QStringLiteral("乙二"));
  // A successful save leaves this filter set, so code that goes on using the recordset has to
  // reckon with it.
  EXPECT_EQ(rs->Filter().toLong(), long(data::adFilterConflictingRecords));
}

TEST_F(BatchSave, AConstraintFailureIsReportedAndEveryEditStaysPending) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
  Db().Execute(QStringLiteral("CREATE UNIQUE INDEX 唯一收款人 ON [票据查询_银行支票] (收款人)"));
  auto rs = Grid(Open());
  // Row 1 alone would satisfy the index; only row 2 with the same 丙 breaks it.
  SetPayee(*rs, 1, QStringLiteral("丙"));
  SetPayee(*rs, 2, QStringLiteral("丙"));
  const records::SaveOutcome outcome = records::SaveBatch(*rs);
  EXPECT_FALSE(outcome.saved);
  EXPECT_FALSE(outcome.failure.isEmpty());
  EXPECT_TRUE(records::SaveFailureText(outcome).startsWith(QStringLiteral("保存失败：")));
  EXPECT_EQ(Payee(1), QStringLiteral("甲")) << "one transaction: nothing of the batch is written";
  // The edits are still there: mend one and save again.
  SetPayee(*rs, 2, QStringLiteral("丁"));
  // Row 1 was not edited again, so its 丙 can only come from the edit kept through the failed save.
  EXPECT_TRUE(records::SaveBatch(*rs).saved);
  EXPECT_EQ(Payee(1), QStringLiteral("丙"));
  EXPECT_EQ(Payee(2), QStringLiteral("丁"));
}

TEST_F(BatchSave, AReadOnlyFileIsReportedAndKeepsTheEdits) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  // The connection is kept because query_only applies to one connection, and it must be the one
  // the recordset saves through.
  auto connection = Open();
  auto rs = Grid(connection);
  SetPayee(*rs, 1, QStringLiteral("改"));
  // The file as a read-only medium shows it to SQLite (root may write any file).
  sqlite3_exec(connection->handle(), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
  const records::SaveOutcome outcome = records::SaveBatch(*rs);
  EXPECT_FALSE(outcome.saved);
  EXPECT_EQ(Payee(1), QStringLiteral("甲"));
  sqlite3_exec(connection->handle(), "PRAGMA query_only=0", nullptr, nullptr, nullptr);
  EXPECT_TRUE(records::SaveBatch(*rs).saved);
  EXPECT_EQ(Payee(1), QStringLiteral("改"));
}

TEST_F(BatchSave, ARowDeletedElsewhereIsReportedNotSavedSilently) {
  const long id = AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  auto rs = Grid(Open());
  // The grid already holds the row when it is deleted. An UPDATE that matches no row is no SQL
  // error, so the loss has to be detected separately to be reported.
  Open()->Execute(QStringLiteral("DELETE * FROM [票据查询_银行支票] WHERE ID=%1").arg(id));
  SetPayee(*rs, 1, QStringLiteral("改"));
  const records::SaveOutcome outcome = records::SaveBatch(*rs);
  EXPECT_FALSE(outcome.saved);
  EXPECT_FALSE(outcome.failure.isEmpty());
}

}  // namespace
