// The account set's file roads of the frame (a backup compressed, a backup unpacked, a file put in
// the place of another) given the account set this program has open or a file SQLite keeps beside
// it: each refuses it, so another program that saves on the same set meanwhile loses nothing.

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "frame/account_file_copy.h"
#include "frame/compressed_file.h"
#include "support/shared_set_road.h"

namespace {

struct FileRoad {
  const char* shows;
  std::function<QString(const QString& set, const QString& other)> run;  // what the user is told
};

void PrintTo(const FileRoad& road, std::ostream* out) { *out << road.shows; }

QString Refusal(const std::function<void()>& road) {
  try {
    road();
  } catch (const frame::FileError& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

const FileRoad kRoads[] = {
    {"CompressTheSetAsIs",
     [](const QString& set, const QString& other) {
       return Refusal([&] { frame::clsCryptoAPI().CompressFile(set, other, 2); });
     }},
    {"CompressOverTheWal",
     [](const QString& set, const QString& other) {
       return Refusal([&] { frame::clsCryptoAPI().CompressFile(other, set + QStringLiteral("-wal"), 2); });
     }},
    {"UnpackTheShmAsABackup",
     [](const QString& set, const QString& other) {
       return Refusal([&] { frame::clsCryptoAPI().DecompressFile(set + QStringLiteral("-shm"), other); });
     }},
    {"UnpackOverTheSet",
     [](const QString& set, const QString& other) {
       return Refusal([&] { frame::clsCryptoAPI().DecompressFile(other, set); });
     }},
    {"ReplaceTheWal",
     [](const QString& set, const QString& other) { return frame::ReplaceAccountFile(other, set + QStringLiteral("-wal")); }},
};

class OpenSetFileRoadTest : public ::testing::TestWithParam<FileRoad> {};

TEST_P(OpenSetFileRoadTest, IsRefusedAndTheSetStaysWholeForAnotherProgram) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString set = dir.filePath(QStringLiteral("共用.P16"));
  const QString other = dir.filePath(QStringLiteral("其他.PIB"));
  {
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(64, 'x'));
  }
  QString said;
  const auto after = test_support::RunRoadOnSharedSet(set, [&](const QString& path) { said = GetParam().run(path, other); });
  EXPECT_TRUE(said.contains(QStringLiteral("正在使用的账套"))) << said.toStdString();
  test_support::ExpectKeptWhole(after);
}

INSTANTIATE_TEST_SUITE_P(Roads, OpenSetFileRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<FileRoad>& info) { return std::string(info.param.shows); });

}  // namespace
