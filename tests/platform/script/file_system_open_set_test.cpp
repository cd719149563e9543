// A template script's Scripting.FileSystemObject on the account set this program has open: it
// reads and copies the set only through SQLite and refuses to write, move or remove it, so another
// program that saves on the same set meanwhile loses nothing.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/automation/error.h"
#include "platform/script/script_control.h"
#include "support/shared_set_road.h"

namespace {

struct ScriptRoad {
  const char* shows;
  const char* script;  // "SET" is the account set's path, "DIR" its folder
  bool refused;        // what a clerk expects: the script stops with the message naming the set
};

void PrintTo(const ScriptRoad& road, std::ostream* out) { *out << road.shows; }

class FileSystemOnOpenSetTest : public ::testing::TestWithParam<ScriptRoad> {};

TEST_P(FileSystemOnOpenSetTest, KeepsTheSetWholeForAnotherProgram) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkdir(QStringLiteral("账套"));
  const QString set = dir.filePath(QStringLiteral("账套/共用.P16"));
  QFile::link(set, dir.filePath(QStringLiteral("链接.P16")));
  bool failed = false;
  QString description;
  const QString hardLink = dir.filePath(QStringLiteral("硬链接.P16"));
  const auto after = test_support::RunRoadOnSharedSet(set, [&](const QString& path) {
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()), 0);
    script::ScriptControl sc;
    const QString code = QString::fromUtf8(GetParam().script)
                             .replace(QStringLiteral("SET"), path)
                             .replace(QStringLiteral("DIR"), dir.path());
    try {
      sc.AddCode(QStringLiteral("Set fso = CreateObject(\"Scripting.FileSystemObject\")\n") + code);
    } catch (const automation::VbError&) {
      failed = true;
      description = sc.Error().Description;
    }
  });
  EXPECT_EQ(failed, GetParam().refused) << description.toStdString();
  if (GetParam().refused) {
    EXPECT_TRUE(description.contains(QStringLiteral("正在使用的账套"))) << description.toStdString();
  }
  EXPECT_TRUE(QFileInfo::exists(set));
  // The set read by another name is read as the set, never as a database with a -wal of its own.
  EXPECT_FALSE(QFileInfo::exists(hardLink + QStringLiteral("-wal")));
  test_support::ExpectKeptWhole(after);
}

const ScriptRoad kRoads[] = {
    {"CopyFile", "fso.CopyFile \"SET\", \"DIR/副本.P16\", True", false},
    {"CopyFileOverAnOldCopy", "fso.CreateTextFile(\"DIR/副本.P16\").Close\nfso.CopyFile \"SET\", \"DIR/副本.P16\"", false},
    {"CopyFileThroughALink", "fso.CopyFile \"DIR/链接.P16\", \"DIR/副本.P16\"", false},
    {"CopyFileThroughAHardLink", "fso.CopyFile \"DIR/硬链接.P16\", \"DIR/副本.P16\"", false},
    {"FileCopy", "fso.GetFile(\"SET\").Copy \"DIR/副本.P16\"", false},
    {"OpenTextFileAndClose", "fso.OpenTextFile(\"SET\", 1).Close", false},
    {"ReadAll", "s = fso.OpenTextFile(\"SET\").ReadAll\nIf Left(s, 6) <> \"SQLite\" Then Err.Raise 1000", false},
    {"ReadTheWalFile", "fso.OpenTextFile(\"SET-wal\", 1).Close", true},
    {"CopyTheShmFile", "fso.CopyFile \"SET-shm\", \"DIR/共享.bin\"", true},
    {"CopyFileOntoTheSet", "fso.CreateTextFile(\"DIR/其他.txt\").Close\nfso.CopyFile \"DIR/其他.txt\", \"SET\"", true},
    {"DeleteFile", "fso.DeleteFile \"SET\"", true},
    {"AppendThroughALink", "fso.OpenTextFile(\"DIR/链接.P16\", 8).Write \"x\"", true},
    {"FileDelete", "fso.GetFile(\"SET\").Delete", true},
    {"MoveFile", "fso.MoveFile \"SET\", \"DIR/别处.P16\"", true},
    {"CreateTextFileOverTheSet", "fso.CreateTextFile(\"SET\", True).Close", true},
    {"CreateAJournalBesideTheSet", "fso.CreateTextFile(\"SET-journal\", True).Close", true},
    {"OpenTextFileForAppending", "fso.OpenTextFile(\"SET\", 8).Write \"x\"", true},
    {"DeleteFolder", "fso.DeleteFolder \"DIR/账套\"", true},
    {"FolderDelete", "fso.GetFolder(\"DIR/账套\").Delete", true},
};

INSTANTIATE_TEST_SUITE_P(Roads, FileSystemOnOpenSetTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<ScriptRoad>& info) { return std::string(info.param.shows); });

TEST(FileSystemOnOpenSetCopy, IsASoundDatabaseWithTheCommittedRows) {
  QTemporaryDir dir;
  const QString set = dir.filePath(QStringLiteral("共用.P16"));
  const QString copy = dir.filePath(QStringLiteral("副本.P16"));
  test_support::RunRoadOnSharedSet(set, [&](const QString& path) {
    script::ScriptControl sc;
    sc.AddCode(QStringLiteral("Set fso = CreateObject(\"Scripting.FileSystemObject\")\nfso.CopyFile \"%1\", \"%2\"").arg(path, copy));
  });
  // Written beside and renamed into place: nothing else is left there.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("副本")), QStringList{QStringLiteral("副本.P16")});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(test_support::CountRowsFrom(db, "A"), 1);
  data::Statement check(db, QStringLiteral("PRAGMA integrity_check"));
  ASSERT_TRUE(check.Step());
  EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
  sqlite3_close(db);
}

}  // namespace
