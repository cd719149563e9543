// Copies of the account set this process has open, by its own name or a hard link's: a copy holds
// every committed row, those still in the -wal too, reads as its source does, and opens as itself
// whatever a crashed writer left beside the place it was put. A connection through a hard link
// writes to the set itself.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "data_test_support.h"
#include "platform/data/held_files.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/stream.h"
#include "support/other_program.h"

namespace data::testing {
namespace {

// An open account set whose three bills its connection committed but never checkpointed: the
// table and its rows are in the -wal alone, so a copy of the file's bytes has neither.
struct OpenSetWithWalRows {
  ScratchFolder folder;
  QString path = folder.path(QStringLiteral("共用.P16"));
  std::shared_ptr<Connection> connection = NewAccountSet(path);

  OpenSetWithWalRows() {
    ExecSql(connection->handle(), QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    ExecSql(connection->handle(), QStringLiteral("CREATE TABLE 票据 (编号 INTEGER PRIMARY KEY, 收款人 TEXT)"));
    for (const char* payee : {"甲公司", "乙公司", "丙公司"})
      ExecSql(connection->handle(), QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('%1')").arg(QString::fromUtf8(payee)));
  }
  // Another name of the same file.
  QString HardLink() const {
    const QString link = folder.path(QStringLiteral("硬链接.P16"));
    EXPECT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    return link;
  }
};

// The rows of 票据 in the database at `path` as a fresh reader finds them; -1 when it has no such table.
qint64 BillsIn(const QString& path) {
  sqlite3* db = nullptr;
  qint64 rows = -1;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM 票据", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
      rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
  }
  sqlite3_close(db);
  return rows;
}

struct CopyRoad {
  const char* shows;
  std::function<void(const QString& from, const QString& to)> copy;
};

void PrintTo(const CopyRoad& road, std::ostream* out) { *out << road.shows; }

const CopyRoad kCopies[] = {
    {"CopyDatabaseFile", [](const QString& from, const QString& to) { CopyDatabaseFile(from, to); }},
    // A script's ADODB.Stream: LoadFromFile, then SaveToFile.
    {"StreamLoadFromFileThenSaveToFile", CopyThroughAStream},
};

class CopyOfTheOpenSetTest : public ::testing::TestWithParam<CopyRoad> {};

TEST_P(CopyOfTheOpenSetTest, HoldsEveryCommittedRowByTheSetsOwnNameOrAHardLinks) {
  for (const bool throughHardLink : {false, true}) {
    SCOPED_TRACE(throughHardLink ? "through a hard link" : "by the set's own name");
    OpenSetWithWalRows set;
    const QString from = throughHardLink ? set.HardLink() : set.path;
    const QString copy = set.folder.path(QStringLiteral("副本.P16"));
    EXPECT_NO_THROW(GetParam().copy(from, copy));
    EXPECT_EQ(BillsIn(copy), 3);
    EXPECT_TRUE(test_support::HoldsSetLocks(set.path));
    // Read as the set itself, never as a database of its own with its own -wal.
    EXPECT_FALSE(QFileInfo::exists(from + QStringLiteral("-wal")) && from != set.path);
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, CopyOfTheOpenSetTest, ::testing::ValuesIn(kCopies),
                         [](const ::testing::TestParamInfo<CopyRoad>& info) { return std::string(info.param.shows); });

TEST(CopyDatabaseFile, TheCopyReadsAsItsSourceDoes) {
  OpenSetWithWalRows set;
  for (const mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0664)}) {
    ASSERT_EQ(::chmod(QFile::encodeName(set.path).constData(), mode), 0);
    const QString copy = set.folder.path(QStringLiteral("副本%1.P16").arg(mode, 0, 8));
    CopyDatabaseFile(set.path, copy);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode) << std::oct << (info.st_mode & 0777);
  }
}

// A writer that crashed left its -wal beside the file the copy replaces: SQLite would take it for
// the copy's own and show the old database's tables instead of the copy's.
TEST(CopyDatabaseFile, ACopyPutInPlaceOpensAsItselfWhateverACrashedWriterLeftThere) {
  OpenSetWithWalRows set;
  const QString target = set.folder.path(QStringLiteral("旧账套.P16"));
  {
    const QString live = set.folder.path(QStringLiteral("崩溃前.P16"));
    const auto writer = NewAccountSet(live);
    ExecSql(writer->handle(), QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    ExecSql(writer->handle(), QStringLiteral("CREATE TABLE 旧表 (内容 TEXT)"));
    ExecSql(writer->handle(), QStringLiteral("INSERT INTO 旧表 VALUES ('旧的')"));
    // Its files as they are on disk while it runs: what a crash leaves.
    ASSERT_TRUE(QFile::copy(live, target));
    ASSERT_TRUE(QFile::copy(live + QStringLiteral("-wal"), target + QStringLiteral("-wal")));
    ASSERT_TRUE(QFile::copy(live + QStringLiteral("-shm"), target + QStringLiteral("-shm")));
  }
  ASSERT_EQ(BillsIn(target), -1);
  CopyDatabaseFile(set.path, target);
  EXPECT_EQ(BillsIn(target), 3);
  const auto opened = OpenConnection(AccountSetConnectionString(target));
  EXPECT_EQ(Scalar(*opened, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='旧表'")).toLong(), 0);
}

TEST(OpenSetByAnotherName, AConnectionThroughAHardLinkWritesToTheSetItself) {
  OpenSetWithWalRows set;
  const QString link = set.HardLink();
  {
    const auto other = OpenConnection(AccountSetConnectionString(link));
    other->Execute(QStringLiteral("INSERT INTO 票据 (收款人) VALUES ('丁公司')"));
    EXPECT_EQ(Scalar(*other, QStringLiteral("SELECT count(*) FROM 票据")).toLong(), 4);
  }
  EXPECT_EQ(Scalar(*set.connection, QStringLiteral("SELECT count(*) FROM 票据")).toLong(), 4);
  Statement check(set.connection->handle(), QStringLiteral("PRAGMA integrity_check"));
  ASSERT_TRUE(check.Step());
  EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
  EXPECT_FALSE(QFileInfo::exists(link + QStringLiteral("-wal")));
  EXPECT_TRUE(test_support::HoldsSetLocks(set.path));
}

}  // namespace
}  // namespace data::testing
