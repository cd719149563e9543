// The data tests' scratch folder: made also where the test output does not exist yet (a fresh
// build folder, or tests started side by side before any of them made it).

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/data/data_test_support.h"

namespace data {
namespace {

TEST(ScratchFolder, IsMadeInAnOutputFolderThatDoesNotExistYet) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString parent = root.filePath(QStringLiteral("test-output/not-yet"));
  testing::ScratchFolder folder(parent);
  const QString path = folder.path(QStringLiteral("脚本.P16"));
  EXPECT_TRUE(path.startsWith(parent + QLatin1Char('/'))) << path.toStdString();
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace
}  // namespace data
