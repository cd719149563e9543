// A picture of the open account set read on a worker thread through a connection of its own: the
// bytes as stored, the row found by its name as the program compares names, and the program's own
// connection keeping SQLite's locks on the set when the worker's closes.

#include "platform/data/stored_bytes.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/data/ado_constants.h"
#include "platform/data/data_test_support.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlite_db.h"
#include "support/other_program.h"

namespace data::testing {
namespace {

TEST(StoredBytes, AWorkerReadsAScannedPageOfTheOpenSetAndTheSetKeepsItsLocks) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("底图.P16"));
  const std::shared_ptr<Connection> account = NewAccountSet(path);
  account->Execute(QStringLiteral("CREATE TABLE 模板 (名称 TEXT(50), 背景图片 LONGBINARY)"));
  account->Execute(QStringLiteral("INSERT INTO 模板 (名称) VALUES ('银行支票')"));
  QByteArray page(26'099'574, '\xf0');
  page[0] = 'B', page[1] = 'M';
  {
    const auto row = Recordset::Create();
    row->Open(QStringLiteral("SELECT * FROM 模板"), account, adOpenStatic, adLockOptimistic);
    row->Fields().Item(QStringLiteral("背景图片")).SetBytes(page);
    row->Update();
  }
  ASSERT_TRUE(test_support::HoldsSetLocks(path));
  const QString sql = QStringLiteral("SELECT 背景图片 FROM 模板 WHERE 名称=?1");
  std::optional<QByteArray> read, missing;
  std::thread worker([&] {
    read = ReadStoredBytes(account->path(), sql, QStringLiteral("银行支票"));
    missing = ReadStoredBytes(account->path(), sql, QStringLiteral("没有"));
  });
  worker.join();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, page);
  EXPECT_FALSE(missing.has_value());
  EXPECT_TRUE(test_support::HoldsSetLocks(path)) << "the worker's connection closing dropped the program's locks";
  EXPECT_EQ(account->Execute(QStringLiteral("SELECT COUNT(*) FROM 模板"))->Fields().Item(0).Value().toLong(), 1);
}

}  // namespace
}  // namespace data::testing
