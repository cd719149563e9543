#include "platform/data/stream.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/data/sqlite_values.h"
#include "platform/data/data_test_support.h"

namespace data {
namespace {

using automation::Variant;
using testing::NewAccountSet;
using testing::ScratchFolder;

TEST(Stream, CarriesPictureBytesBetweenFilesFieldsAndByteArrays) {
  ScratchFolder folder;
  QByteArray picture("\x89PNG\r\n\x1a\n", 8);
  picture.append(QByteArray(1000, '\0'));
  picture.append("\xff\xfe", 2);
  const QString source = folder.path(QStringLiteral("图.png"));
  {
    QFile file(source);
    file.open(QIODevice::WriteOnly);
    file.write(picture);
  }
  Stream stream;
  stream.Type = adTypeBinary;
  stream.Open();
  stream.LoadFromFile(source);
  EXPECT_EQ(stream.Size(), picture.size());
  const Variant bytes = stream.Read();
  EXPECT_TRUE(stream.Read().isNull());  // at the end
  stream.Close();

  auto connection = NewAccountSet(folder.path(QStringLiteral("pic.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 模板 (ID COUNTER, 图 LONGBINARY)"));
  auto rs = Recordset::Create();
  rs->Open(QStringLiteral("SELECT * FROM 模板"), connection, adOpenStatic, adLockOptimistic);
  rs->AddNew();
  rs->Fields()[QStringLiteral("图")] = bytes;
  rs->Update();

  auto back = connection->Execute(QStringLiteral("SELECT 图 FROM 模板"));
  const Variant stored = back->Fields()[QStringLiteral("图")].Value();
  EXPECT_TRUE(stored.isArray());
  EXPECT_EQ(VariantToBytes(stored), picture);
  EXPECT_EQ(back->Fields()[QStringLiteral("图")].ActualSize(), picture.size());

  Stream out;
  out.Open();
  out.Write(stored);
  const QString target = folder.path(QStringLiteral("出.png"));
  out.SaveToFile(target, adSaveCreateOverWrite);
  EXPECT_THROW(out.SaveToFile(target), DataError);  // adSaveCreateNotExist keeps an existing file
  QFile written(target);
  written.open(QIODevice::ReadOnly);
  EXPECT_EQ(written.readAll(), picture);

  out.SetPosition(4);
  out.SetEOS();
  EXPECT_EQ(out.Size(), 4);
  EXPECT_THROW(out.SetPosition(5), DataError);
}

TEST(Stream, AFileThatCannotBeReadIsRefusedAndAnEmptyOneLoadsEmpty) {
  ScratchFolder folder;
  QFile(folder.path(QStringLiteral("空.png"))).open(QIODevice::WriteOnly);
  Stream stream;
  stream.Open();
  stream.LoadFromFile(folder.path(QStringLiteral("空.png")));
  EXPECT_EQ(stream.Size(), 0);
  for (const QString& path : {folder.path(QStringLiteral("没有.png")), folder.path(QString())}) {
    try {
      stream.LoadFromFile(path);
      ADD_FAILURE() << "loaded " << path.toStdString();
    } catch (const DataError& e) {
      EXPECT_EQ(e.number(), 3002);
      EXPECT_EQ(e.description(), QStringLiteral("文件无法打开。"));
    }
  }
}

}  // namespace
}  // namespace data
