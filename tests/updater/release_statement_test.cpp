// The release statement, the release a program carries, the order of releases and the form of
// a signature file: what the updater believes about a release before it installs one.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "updater/release_signature.h"
#include "updater/release_stamp.h"
#include "updater/release_statement.h"
#include "updater_fixture.h"

namespace {

using updater::IsNewer;
using updater::ReadReleaseStatement;
using updater::Release;
using updater::ReleaseOfProgram;

// The statement writes the hash as text: 32 bytes of 0x5a become 64 hexadecimal digits, "5a5a…".
const QByteArray kHash = QByteArray(32, '\x5a').toHex();

TEST(ReleaseStatementTest, AWellFormedStatementIsRead) {
  // The lines end in CR LF here. A CR left on a value would show below, as the version is compared
  // exactly and the date has to parse.
  const auto statement = ReadReleaseStatement(
      QStringLiteral("程序=VantrelDesk.exe\r\n版本=V2016.6.1\r\n更新日期=2016-06-01\r\n").toUtf8() + "SHA256=" + kHash +
      "\r\n");
  // Stops the test on an empty optional, since the lines below dereference it.
  ASSERT_TRUE(statement);
  EXPECT_EQ(statement->program, QStringLiteral("VantrelDesk.exe"));
  EXPECT_EQ(statement->release.version, QStringLiteral("V2016.6.1"));
  EXPECT_EQ(statement->release.date, QDate(2016, 6, 1));
  // The reader hands back the decoded hash, 32 raw bytes and not the 64 digits of the text.
  EXPECT_EQ(statement->sha256, QByteArray(32, '\x5a'));
}

// Apart from the HTML page, each row spoils one thing in an otherwise complete statement, so a
// failing row names the rule that was lost.
TEST(ReleaseStatementTest, AnythingElseIsNoStatement) {
  struct Row {
    const char* what;
    QString text;
  };
  const QString hash = QString::fromLatin1(kHash);
  // With a field given twice, neither the first nor the last value wins: the whole statement is
  // refused. An unknown field is refused as well, not skipped.
  const Row rows[] = {
      {"no hash", QStringLiteral("程序=VantrelDesk.exe\n版本=V2016.6.1\n更新日期=2016-06-01\n")},
      {"a field twice",
       QStringLiteral("程序=VantrelDesk.exe\n版本=V2016.6.1\n版本=V2099.1.1\n更新日期=2016-06-01\nSHA256=") + hash},
      {"a field nobody knows",
       QStringLiteral("程序=VantrelDesk.exe\n版本=V2016.6.1\n更新日期=2016-06-01\nSHA256=%1\n说明=无\n").arg(hash)},
      {"a date not written yyyy-mm-dd", QStringLiteral("程序=VantrelDesk.exe\n版本=V2016.6.1\n更新日期=2016/6/1\nSHA256=") + hash},
      {"a version without a number", QStringLiteral("程序=VantrelDesk.exe\n版本=正式版\n更新日期=2016-06-01\nSHA256=") + hash},
      {"a hash one digit short",
       QStringLiteral("程序=VantrelDesk.exe\n版本=V2016.6.1\n更新日期=2016-06-01\nSHA256=") + hash.left(63)},
      {"a line without =", QStringLiteral("程序=VantrelDesk.exe\n版本 V2016.6.1\n更新日期=2016-06-01\nSHA256=") + hash},
      {"an HTML page", QStringLiteral("<html><body>404 Not Found</body></html>")},
  };
  for (const Row& row : rows) EXPECT_FALSE(ReadReleaseStatement(row.text.toUtf8())) << row.what;
  // Passed as raw bytes, because a row's text would be turned into UTF-8 first. 0xb3 is a
  // continuation byte in UTF-8 and cannot begin a character.
  EXPECT_FALSE(ReadReleaseStatement(QByteArray("\xb3\xcc\xd0\xf2=VantrelDesk.exe\n"))) << "GB18030, not UTF-8";
}

// Newer means that neither the date nor the version goes back and at least one of them goes
// forward. A big step in one, such as 2099, does not make up for a step back in the other.
TEST(ReleaseStatementTest, ALaterReleaseGoesForwardAndNeverBack) {
  struct Row {
    const char* what;
    Release offered;
    bool newer;
  };
  // V2016.9 is the telling case: compared as text, V2016.10 would sort before it ('1' before '9'),
  // while by number 10 follows 9.
  const Release installed{QStringLiteral("V2016.9"), QDate(2016, 9, 1)};
  const Row rows[] = {
      {"a later date and a later version", {QStringLiteral("V2016.10"), QDate(2016, 10, 1)}, true},
      {"V2016.10 follows V2016.9 on the same day", {QStringLiteral("V2016.10"), QDate(2016, 9, 1)}, true},
      {"a later date with the same version (a rebuild)", {QStringLiteral("V2016.9"), QDate(2016, 9, 2)}, true},
      {"a point release", {QStringLiteral("V2016.9.1"), QDate(2016, 9, 1)}, true},
      {"the same release", {QStringLiteral("V2016.9"), QDate(2016, 9, 1)}, false},
      {"an earlier date", {QStringLiteral("V2016.8"), QDate(2016, 8, 1)}, false},
      {"a later date with an earlier version", {QStringLiteral("V2016.8"), QDate(2099, 1, 1)}, false},
      {"a later version with an earlier date", {QStringLiteral("V2099.1"), QDate(2016, 8, 31)}, false},
  };
  for (const Row& row : rows) EXPECT_EQ(IsNewer(row.offered, installed), row.newer) << row.what;
}

TEST(ReleaseStatementTest, TheReleaseAProgramCarriesIsFoundInItsBytes) {
  struct Row {
    const char* what;
    QByteArray bytes;
    // Empty when no release may be found in the bytes.
    std::optional<Release> release;
  };
  const QByteArray program = updater_test::ReadAll(QStringLiteral("/bin/sleep"));
  const QByteArray stamp = updater_test::Stamp({QStringLiteral("V2016.6.1"), QStringLiteral("2016-06-01")});
  const Release carried{QStringLiteral("V2016.6.1"), QDate(2016, 6, 1)};
  // The stamp need not end the file: 100 zero bytes follow it in the first row. A bare head must
  // not stop the search, so the real stamp behind it is still found, and a head without an end
  // yields nothing.
  const Row rows[] = {
      {"a program with its stamp", program + stamp + QByteArray(100, '\0'), carried},
      {"a program without one", program, std::nullopt},
      {"the stamp's head alone, as the updater's own text holds it",
       program + "\nVantrelDesk-release\n" + QByteArray(1, '\0') + stamp, carried},
      {"a head followed by no end", program + "\nVantrelDesk-release\n" + QByteArray(400, 'x'), std::nullopt},
      {"an empty file", QByteArray(), std::nullopt},
  };
  for (const Row& row : rows) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("VantrelDesk")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(row.bytes);
    // Closing flushes QFile's buffer; the reader opens the file by its name and could otherwise
    // see it short.
    file.close();
    const std::optional<Release> found = ReleaseOfProgram(file.fileName());
    // Ends the test when only one side has a release, so the comparisons below never dereference
    // an empty one.
    ASSERT_EQ(found.has_value(), row.release.has_value()) << row.what;
    if (found) {
      EXPECT_EQ(found->version, row.release->version) << row.what;
      EXPECT_EQ(found->date, row.release->date) << row.what;
    }
  }
  // A file that cannot be opened gives the same empty answer as a program without a stamp.
  EXPECT_FALSE(ReleaseOfProgram(QStringLiteral("/no/such/VantrelDesk")));
}

// Only the form is judged: the function gets neither key nor statement, and an empty text means
// the form is right.
TEST(ReleaseStatementTest, ASignatureFileOfTheWrongFormSaysWhatIsWrong) {
  struct Row {
    const char* what;
    QByteArray signature;
    QString failure;
  };
  const QByteArray signature = updater_test::Sign("程序=VantrelDesk.exe\n");
  // The sizes follow from the 64 bytes: hexadecimal doubles them to 128, and base64 writes 22
  // groups of 4, which is 88. The hexadecimal row is 130 bytes with its CR LF, but the message
  // counts 128, so the line end is left out.
  const Row rows[] = {
      {"the 64 bytes", signature, QString()},
      {"the same as hexadecimal text, upper case, with a line end", signature.toHex().toUpper() + "\r\n",
       QStringLiteral("签名文件格式不对：服务器上的签名是128个字符的十六进制文本，应为64字节的二进制签名")},
      {"as base64", signature.toBase64(), QStringLiteral("签名文件格式不对：应为64字节，服务器上的签名有88字节")},
      {"cut short", signature.left(63), QStringLiteral("签名文件格式不对：应为64字节，服务器上的签名有63字节")},
  };
  for (const Row& row : rows) EXPECT_EQ(updater::SignatureFormatFailure(row.signature), row.failure) << row.what;
}

}  // namespace
