// The one copy of a plain file (a script's fso.CopyFile of a text or a picture): the target is the
// old file or the new one, never gone, whatever stops the copy half-way.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data_test_support.h"
#include "platform/data/held_files.h"

namespace data::testing {
namespace {

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(gone)");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

struct FailedSource {
  const char* shows;
  QString (*make)(const ScratchFolder& folder);
};

const FailedSource kFailedSources[] = {
    {"Missing", [](const ScratchFolder& folder) { return folder.path(QStringLiteral("没有.txt")); }},
    {"AFolder",
     [](const ScratchFolder& folder) {
       QDir().mkpath(folder.path(QStringLiteral("文件夹")));
       return folder.path(QStringLiteral("文件夹"));
     }},
    // Opens, and fails at its first read, as a disk with a bad sector does.
    {"FailsWhenRead", [](const ScratchFolder&) { return QStringLiteral("/proc/self/mem"); }},
};

class PlainCopyFailsTest : public ::testing::TestWithParam<FailedSource> {};

TEST_P(PlainCopyFailsTest, LeavesTheOldTargetAsItWas) {
  ScratchFolder folder;
  const QString target = folder.path(QStringLiteral("旧.txt"));
  Write(target, "the old text");
  bool copied = true;
  try {
    copied = CopyFileThroughSqlite(GetParam().make(folder), target);
  } catch (const DataError&) {
    copied = false;
  }
  EXPECT_FALSE(copied);
  EXPECT_EQ(Read(target), QByteArray("the old text"));
  EXPECT_EQ(QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("旧.txt")})
      << "nothing half-written is left beside it";
}

INSTANTIATE_TEST_SUITE_P(Sources, PlainCopyFailsTest, ::testing::ValuesIn(kFailedSources),
                         [](const auto& info) { return std::string(info.param.shows); });

TEST(PlainCopy, ReplacesTheTargetWithTheSourcesBytesAndPermissions) {
  ScratchFolder folder;
  const QString source = folder.path(QStringLiteral("新.txt"));
  const QString target = folder.path(QStringLiteral("旧.txt"));
  Write(source, "the new text");
  Write(target, "the old text, longer than the new");
  ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  EXPECT_TRUE(CopyFileThroughSqlite(source, target));
  EXPECT_EQ(Read(target), QByteArray("the new text"));
  EXPECT_EQ(QFile::permissions(target), QFile::permissions(source));
  EXPECT_TRUE(CopyFileThroughSqlite(source, folder.path(QStringLiteral("又一个.txt"))));
  EXPECT_EQ(Read(folder.path(QStringLiteral("又一个.txt"))), QByteArray("the new text"));
}

}  // namespace
}  // namespace data::testing
