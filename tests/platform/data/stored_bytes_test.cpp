// A picture of the open account set read on a worker thread through a connection of its own, piece
// by piece: the bytes as stored, the row found by its name as the program compares names, the
// value as it was when opened whatever is written meanwhile, and the program's own connection
// keeping SQLite's locks on the set when the worker's closes.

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

TEST(StoredBytes, AWorkerReadsAScannedPageOfTheOpenSetPieceByPieceAndTheSetKeepsItsLocks) {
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
  const auto where = [&](const QString& name) {
    return StoredValue{account->path(), QStringLiteral("模板"), QStringLiteral("背景图片"), QStringLiteral("名称"), name};
  };
  QByteArray read, head;
  bool missingOpened = true, nullOpened = true;
  std::thread worker([&] {
    StoredValueDevice device(where(QStringLiteral("银行支票")));
    if (!device.open(QIODevice::ReadOnly)) return;
    head = device.read(2);
    // Written over by the program meanwhile: the worker reads on in the value it opened.
    account->Execute(QStringLiteral("UPDATE 模板 SET 背景图片=Null"));
    device.seek(0);
    while (!device.atEnd()) read += device.read(1 << 20);
    StoredValueDevice missing(where(QStringLiteral("没有")));
    missingOpened = missing.open(QIODevice::ReadOnly);
    StoredValueDevice null(where(QStringLiteral("银行支票")));
    nullOpened = null.open(QIODevice::ReadOnly);
  });
  worker.join();
  EXPECT_EQ(head, QByteArray("BM"));
  EXPECT_EQ(read, page);
  EXPECT_FALSE(missingOpened) << "no such row";
  EXPECT_FALSE(nullOpened) << "a Null value";
  EXPECT_TRUE(test_support::HoldsSetLocks(path)) << "the worker's connection closing dropped the program's locks";
  EXPECT_EQ(account->Execute(QStringLiteral("SELECT COUNT(*) FROM 模板"))->Fields().Item(0).Value().toLong(), 1);
}

}  // namespace
}  // namespace data::testing
