// RAR archives through the archive layer: the result codes of each step, and that an entry is
// only ever written to the one file named, whole, whatever the archive says of itself.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/archive/rar_archive.h"

namespace {

using namespace archive_layer;

// Runs archives from the fixtures folder through RarArchive in the order it needs: Open, then
// ReadHeader to reach an entry, then ProcessFile to unpack that entry to a path the caller
// chooses. Each step reports an ERAR_ code, and a table of cases pairs every fixture with the
// codes and file size expected. Separate tests cover several entries sharing one target, the size
// bound, an existing target, and calls after a failed Open. Output goes to temporary folders, so
// stray files can be looked for.
QString Fixture(const char* name) { return QStringLiteral(VD_SOURCE_DIR "/tests/platform/archive/fixtures/") + QLatin1String(name); }

// A file that cannot be opened reads as empty, the same as an empty file, so callers compare with
// content that is not empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Later fields count only if the earlier steps succeeded: after a failed open, header and process
// are placeholders that are not compared.
struct Case {
  const char* file;
  int open;       // the open result
  int header;     // the first header's result (when open)
  int process;    // the first entry's result (when positioned)
  qint64 written; // the size of the fixed file afterwards; -1: no file
};

class RarArchiveTest : public ::testing::TestWithParam<Case> {};

TEST_P(RarArchiveTest, ResultCodesAndWhatIsWritten) {
  const Case& c = GetParam();
  QTemporaryDir dir;
  // The target lies two folders down so that an entry climbing upwards would still land inside the
  // temporary folder, where the check for x can see it.
  const QString unpacked = dir.path() + QStringLiteral("/deep/er/Tmp.T16");
  QDir().mkpath(dir.path() + QStringLiteral("/deep/er"));
  RarArchive archive;
  ASSERT_EQ(archive.Open(Fixture(c.file)), c.open) << c.file;
  if (c.open == ERAR_SUCCESS) {
    ASSERT_EQ(archive.ReadHeader(), c.header) << c.file;
    if (c.header == ERAR_SUCCESS) {
      EXPECT_EQ(archive.ProcessFile(unpacked), c.process) << c.file;
    }
  }
  archive.Close();
  EXPECT_EQ(QFile::exists(unpacked) ? QFile(unpacked).size() : -1, c.written) << c.file;
  // Nothing lands anywhere else, whatever the entry was called.
  EXPECT_EQ(QDir(dir.path() + QStringLiteral("/deep/er")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
            c.written < 0 ? 0 : 1) << c.file;
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/x"))) << c.file;
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/vantrel-escaped"))) << c.file;
}

// Damage shows at different steps: cut_header.rar opens and fails at its header, while
// truncated.rar gets past the header and fails on its data. Entries that climb, are absolute or
// are links are refused with ERAR_EREFERENCE and leave no file.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RarArchiveTest,
    ::testing::Values(Case{"whole.rar", ERAR_SUCCESS, ERAR_SUCCESS, ERAR_SUCCESS, 3000},
                      Case{"empty.rar", ERAR_SUCCESS, ERAR_END_ARCHIVE, 0, -1},
                      Case{"climbing.rar", ERAR_SUCCESS, ERAR_SUCCESS, ERAR_EREFERENCE, -1},
                      Case{"absolute.rar", ERAR_SUCCESS, ERAR_SUCCESS, ERAR_EREFERENCE, -1},
                      Case{"link.rar", ERAR_SUCCESS, ERAR_SUCCESS, ERAR_EREFERENCE, -1},
                      Case{"bomb.rar", ERAR_SUCCESS, ERAR_SUCCESS, ERAR_BAD_DATA, -1},
                      Case{"truncated.rar", ERAR_SUCCESS, ERAR_SUCCESS, ERAR_BAD_DATA, -1},
                      Case{"cut_header.rar", ERAR_SUCCESS, ERAR_BAD_DATA, 0, -1},
                      Case{"not_found.html", ERAR_BAD_ARCHIVE, 0, 0, -1},
                      Case{"template.zip", ERAR_BAD_ARCHIVE, 0, 0, -1},
                      Case{"no_such_file.rar", ERAR_EOPEN, 0, 0, -1}));

TEST(RarArchive, TheLastEntryIsWhatTheFixedFileHolds) {
  QTemporaryDir dir;
  const QString unpacked = dir.filePath(QStringLiteral("Tmp.T16"));
  RarArchive archive;
  ASSERT_EQ(archive.Open(Fixture("two_entries.rar")), ERAR_SUCCESS);
  QStringList names;
  // Any code other than success ends the loop, an error included; the comparison of names below is
  // what proves that both entries were reached.
  while (archive.ReadHeader() == ERAR_SUCCESS) {
    names << archive.EntryName();
    EXPECT_EQ(archive.ProcessFile(unpacked), ERAR_SUCCESS);
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("first.txt"), QStringLiteral("second.txt")}));
  // Both entries went to the same path, so the second replaced the first and was not appended to
  // it.
  EXPECT_EQ(ReadAll(unpacked), QByteArray("second"));
}

TEST(RarArchive, AnEntryBeyondTheBoundIsNeverUnpacked) {
  QTemporaryDir dir;
  const QString unpacked = dir.filePath(QStringLiteral("Tmp.T16"));
  // The bound is one byte below the 3000 that whole.rar unpacks to, so an otherwise good entry is
  // refused purely for its size.
  RarArchive archive(2999);
  ASSERT_EQ(archive.Open(Fixture("whole.rar")), ERAR_SUCCESS);
  ASSERT_EQ(archive.ReadHeader(), ERAR_SUCCESS);
  EXPECT_EQ(archive.ProcessFile(unpacked), ERAR_BAD_DATA);
  EXPECT_FALSE(QFile::exists(unpacked));
}

TEST(RarArchive, ADamagedEntryLeavesTheEarlierFileAsItWas) {
  QTemporaryDir dir;
  const QString unpacked = dir.filePath(QStringLiteral("Tmp.T16"));
  QFile old(unpacked);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier");
  old.close();
  RarArchive archive;
  ASSERT_EQ(archive.Open(Fixture("truncated.rar")), ERAR_SUCCESS);
  ASSERT_EQ(archive.ReadHeader(), ERAR_SUCCESS);
  EXPECT_EQ(archive.ProcessFile(unpacked), ERAR_BAD_DATA);
  // The old content survives, so the target may be replaced only once the entry has unpacked in
  // full; writing straight into it would lose "earlier".
  EXPECT_EQ(ReadAll(unpacked), QByteArray("earlier"));
}

TEST(RarArchive, StepsOnAnArchiveThatDidNotOpenDoNothing) {
  RarArchive archive;
  ASSERT_EQ(archive.Open(Fixture("not_found.html")), ERAR_BAD_ARCHIVE);
  // The later steps repeat the code of the failed open, so a caller that missed it still gets an
  // error and not an end of archive.
  EXPECT_EQ(archive.ReadHeader(), ERAR_BAD_ARCHIVE);
  EXPECT_EQ(archive.ProcessFile(QStringLiteral("/nonexistent/Tmp.T16")), ERAR_BAD_ARCHIVE);
}

}  // namespace
