// A statement that writes many rows of a table whose triggers may abort it keeps the pages it
// changed in a statement journal until it ends. SQLite spills a journal past 64 KiB into a
// temporary file unless temporary storage is kept in memory; on a connection of the program the
// journal never reaches the disk, on every connection that writes. The file system is watched
// through a VFS that counts the statement journals it is asked to open.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/data/data_test_support.h"
#include "platform/data/database_alone.h"
#include "platform/data/sqlite_db.h"

namespace data {
namespace {

using testing::AccountSetConnectionString;
using testing::NewAccountSet;
using testing::ScratchFolder;

// The default VFS for as long as it lives, counting the statement journals opened through it.
class CountingVfs {
 public:
  CountingVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "counting";
    vfs_.pAppData = this;
    vfs_.xOpen = [](sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
      auto* self = static_cast<CountingVfs*>(vfs->pAppData);
      if (flags & SQLITE_OPEN_SUBJOURNAL) ++self->statementJournals;
      return self->base_->xOpen(self->base_, name, file, flags, outFlags);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~CountingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
  }
  CountingVfs(const CountingVfs&) = delete;
  CountingVfs& operator=(const CountingVfs&) = delete;

  int statementJournals = 0;

 private:
  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

// A set whose 明细 holds 5,000 lines under a trigger that refuses a change of a ticked amount.
void WriteCashierLines(const QString& path) {
  const auto writer = NewAccountSet(path);
  writer->Execute(QStringLiteral("CREATE TABLE 明细 (ID COUNTER PRIMARY KEY, 金额 CURRENCY, 勾对 TEXT(1), 摘要 TEXT(255))"));
  ExecSql(writer->handle(), QStringLiteral("CREATE TRIGGER 已勾对 BEFORE UPDATE OF 金额 ON 明细 WHEN OLD.勾对 IS NOT NULL "
                                           "BEGIN SELECT RAISE(ABORT,'已勾对'); END"));
  writer->BeginTrans();
  for (int i = 0; i < 5000; ++i)
    writer->Execute(QStringLiteral("INSERT INTO 明细 (金额, 摘要) VALUES (%1, '%2')").arg(i).arg(QString(40, QLatin1Char('a' + i % 26))));
  writer->CommitTrans();
  writer->Close();
}

TEST(StatementJournal, ABulkUpdateUnderAnAbortingTriggerWritesNoTemporaryFile) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("出纳.P16"));
  WriteCashierLines(path);
  CountingVfs vfs;
  const auto connection = OpenConnection(AccountSetConnectionString(path));
  connection->BeginTrans();
  connection->Execute(QStringLiteral("UPDATE 明细 SET 摘要='改' WHERE ID=1"));  // the transaction holds a change first
  connection->Execute(QStringLiteral("UPDATE 明细 SET 金额=金额+1"));
  connection->CommitTrans();
  connection->Close();
  EXPECT_EQ(vfs.statementJournals, 0);
}

// The connection that holds a file alone (to write a restored copy over it) keeps its statement
// journals in memory too.
TEST(StatementJournal, TheConnectionThatHoldsAFileAloneWritesNoStatementJournalEither) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("出纳.P16"));
  WriteCashierLines(path);
  CountingVfs vfs;
  sqlite3* db = OpenDatabaseAlone(path);
  ASSERT_NE(db, nullptr);
  ExecSql(db, QStringLiteral("BEGIN"));
  ExecSql(db, QStringLiteral("UPDATE 明细 SET 摘要='改' WHERE ID=1"));
  ExecSql(db, QStringLiteral("UPDATE 明细 SET 金额=金额+1"));
  ExecSql(db, QStringLiteral("COMMIT"));
  sqlite3_close(db);
  EXPECT_EQ(vfs.statementJournals, 0);
}

}  // namespace
}  // namespace data
