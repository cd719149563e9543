// Two programs on one account set: this process keeps connections open, looks at the file in one
// of the ways it does, and another program writes, checkpoints and closes. The other program must
// never take itself for the last user (which deletes the -wal and -shm files under us), and what
// it wrote must be seen here.

#include <gtest/gtest.h>

#include <functional>

#include "data_test_support.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/stream.h"
#include "support/other_program.h"

namespace data::testing {
namespace {

qint64 CountRows(Connection& connection) {
  Statement count(connection.handle(), QStringLiteral("SELECT count(*) FROM 票据 WHERE 来源 = 'B'"));
  count.Step();
  return sqlite3_column_int64(count.get(), 0);
}

// A way this program looks at the account set's file while its connections are open.
struct LookCase {
  const char* shows;
  std::function<void(const QString& path)> look;
};

void PrintTo(const LookCase& look, std::ostream* out) { *out << look.shows; }

class TwoProgramsTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(TwoProgramsTest, AnotherProgramThatWritesAndClosesLeavesOurConnectionsWhole) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("共用.P16"));
  const auto first = NewAccountSet(path);
  ExecSql(first->handle(), QStringLiteral("CREATE TABLE 票据 (编号 INTEGER PRIMARY KEY, 来源 TEXT)"));
  ExecSql(first->handle(), QStringLiteral("INSERT INTO 票据 (来源) VALUES ('A')"));
  const auto second = OpenConnection(AccountSetConnectionString(path));
  GetParam().look(path);
  const test_support::JournalFiles journal(path);
  ASSERT_TRUE(journal.Present());

  // The other program: saves bills, checkpoints and closes, as a second VantrelDesk does.
  const QString insert = QStringLiteral("INSERT INTO 票据 (来源) VALUES ('B')");
  ASSERT_EQ(test_support::InAnotherProgram(path, {insert, insert, insert}), QString());

  EXPECT_TRUE(journal.Unchanged()) << "the -wal or -shm file was deleted under open connections";
  EXPECT_EQ(CountRows(*first), 3);
  EXPECT_EQ(CountRows(*second), 3);
  Statement check(first->handle(), QStringLiteral("PRAGMA integrity_check"));
  ASSERT_TRUE(check.Step());
  EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
}

void OpenAnotherConnection(const QString& path) { OpenConnection(AccountSetConnectionString(path))->Close(); }

void AskTheKindOfFile(const QString& path) { EXPECT_EQ(DetectDatabaseFile(path), DatabaseFileKind::Sqlite); }

void LoadIntoAStream(const QString& path) {
  Stream stream;
  stream.Open();
  stream.LoadFromFile(path);
  EXPECT_TRUE(stream.bytes().startsWith(QByteArrayLiteral("SQLite format 3\0")));
}

const LookCase kLooks[] = {
    {"AnotherConnection", OpenAnotherConnection},  // each connection detects the kind of its file first
    {"DetectDatabaseFile", AskTheKindOfFile},
    {"StreamLoadFromFile", LoadIntoAStream},  // a script's ADODB.Stream loads the account set itself
};

INSTANTIATE_TEST_SUITE_P(WaysOfLookingAtTheFile, TwoProgramsTest, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.shows); });

}  // namespace
}  // namespace data::testing
