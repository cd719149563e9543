// A row holding a picture of 20 MB, edited and saved through a recordset: the picture stays bytes
// all the way. As VB's Byte() array it would take 32 bytes a byte (640 MB, and more for the copies
// an edit keeps), so each road runs in a child process whose address space is capped.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "platform/data/data_test_support.h"
#include "platform/data/sqlite_db.h"
#include "support/in_child.h"
#include "support/memory_cap.h"

namespace data {
namespace {

using testing::AccountSetConnectionString;
using testing::NewAccountSet;
using testing::ScratchFolder;

constexpr qsizetype kPictureBytes = 20 * 1024 * 1024;
constexpr long kMemoryLimitKb = 300L * 1024;  // a few copies of the bytes, never their array

QByteArray Picture(char seed) {
  QByteArray bytes(kPictureBytes, Qt::Uninitialized);
  char* out = bytes.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = char(((i * 2654435761u) >> 13) + uchar(seed));
  return bytes;
}

struct EditRoad {
  const char* what;
  int lockType;
  std::function<void(Recordset&)> edit;
  const char* stored;  // 名称, the picture's size and first byte, row by row, as stored afterwards
};

// An account set of its own for each road, with one row and its picture, closed here: the child
// opens it on its own connection (a connection does not cross a fork).
QString AccountSetWithAPicture(const ScratchFolder& folder, int number) {
  const QString path = folder.path(QStringLiteral("pictures%1.P16").arg(number));
  auto connection = NewAccountSet(path);
  connection->Execute(QStringLiteral("CREATE TABLE 图片表 (ID COUNTER PRIMARY KEY, 名称 TEXT(20), 图片 LONGBINARY)"));
  connection->Execute(QStringLiteral("INSERT INTO 图片表 (名称) VALUES ('甲')"));
  const QByteArray picture = Picture(0);
  Statement store(connection->handle(), QStringLiteral("UPDATE 图片表 SET 图片 = ?1"));
  sqlite3_bind_blob64(store.get(), 1, picture.constData(), sqlite3_uint64(picture.size()), SQLITE_STATIC);
  store.Step();
  return path;
}

// What the table holds, read without the recordset.
QString Stored(Connection& connection) {
  Statement read(connection.handle(), QStringLiteral("SELECT 名称, length(图片), hex(substr(图片, 1, 1)) FROM 图片表 ORDER BY ID"));
  QStringList rows;
  while (read.Step()) rows << QStringLiteral("%1 %2 %3").arg(read.ColumnText(0), read.ColumnText(1), read.ColumnText(2));
  return rows.join(QLatin1Char('|'));
}

TEST(LargePictureEdit, RowsWithAPictureAreEditedAndSavedWithoutItsArray) {
  ScratchFolder folder;
  int number = 0;
  const QByteArray other = Picture(1);
  const std::vector<EditRoad> roads = {
      {"a text beside the picture changed and saved at once", adLockOptimistic,
       [](Recordset& rs) {
         rs.Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("乙"));
         rs.Update();
       },
       "乙 20971520 00"},
      {"a change cancelled, then another saved", adLockOptimistic,
       [](Recordset& rs) {
         rs.Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("丙"));
         rs.CancelUpdate();
         rs.Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("丁"));
         rs.Update();
       },
       "丁 20971520 00"},
      {"a text changed in a batch, saved, then the row read again", adLockBatchOptimistic,
       [](Recordset& rs) {
         rs.Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("戊"));
         rs.Update();
         rs.UpdateBatch();
         rs.Resync(adAffectCurrent);
       },
       "戊 20971520 00"},
      {"a batch change dropped", adLockBatchOptimistic,
       [](Recordset& rs) {
         rs.Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("己"));
         rs.Update();
         rs.CancelBatch();
       },
       "甲 20971520 00"},
      {"the picture set from bytes and saved", adLockOptimistic,
       [&other](Recordset& rs) {
         rs.Fields()[QStringLiteral("图片")].SetBytes(other);
         rs.Update();
       },
       "甲 20971520 01"},
      {"a new row given the picture from bytes", adLockOptimistic,
       [&other](Recordset& rs) {
         rs.AddNew();
         rs.Fields()[QStringLiteral("名称")] = Variant(QStringLiteral("庚"));
         rs.Fields()[QStringLiteral("图片")].SetBytes(other);
         rs.Update();
       },
       "甲 20971520 00|庚 20971520 01"},
  };
  for (const EditRoad& road : roads) {
    SCOPED_TRACE(road.what);
    const QString path = AccountSetWithAPicture(folder, ++number);
    const test_support::ChildOutcome outcome = test_support::InChild(
        [&] {
          test_support::CapAddressSpace(rlim_t(kMemoryLimitKb) * 1024);
          auto connection = OpenConnection(AccountSetConnectionString(path));
          auto rs = Recordset::Create();
          rs->Open(QStringLiteral("SELECT * FROM 图片表"), connection, adOpenKeyset, road.lockType);
          road.edit(*rs);
          const std::optional<QByteArray> kept = rs->Fields()[QStringLiteral("图片")].Bytes();
          return QStringLiteral("%1 / %2").arg(Stored(*connection)).arg(kept ? kept->size() : -1);
        },
        30);
    EXPECT_TRUE(outcome.finished) << "did not end by itself";
    EXPECT_EQ(outcome.message, QString::fromUtf8(road.stored) + QStringLiteral(" / 20971520"));
    EXPECT_LT(outcome.extraKb, kMemoryLimitKb) << "took " << outcome.extraKb / 1024 << " MB";
  }
}

}  // namespace
}  // namespace data
