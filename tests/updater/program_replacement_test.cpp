// The replacement of the installed program: only a whole executable of this machine takes its
// place, in one rename; anything else leaves the installed file as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <elf.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include "updater/download_file.h"
#include "updater/program_replacement.h"
#include "updater_fixture.h"

namespace {

using updater::ReleaseFile;
using updater::ReplaceProgram;
using updater::ReplaceStep;
using updater_test::NewProgram;
using updater_test::ReadAll;
using updater_test::Runs;
using updater_test::Sign;
using updater_test::Statement;
using updater_test::TestPublicKey;

// A download as the updater hands it over: its length as received, with the statement of the
// offered release of its bytes signed by the tests' key.
ReleaseFile Signed(const QString& path, qint64 expectedLength = 3000) {
  const QByteArray statement = Statement(ReadAll(path));
  return {path, expectedLength, {statement, Sign(statement), TestPublicKey()}};
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QByteArray WithMachine(QByteArray program, quint16 machine) {
  auto* header = reinterpret_cast<Elf64_Ehdr*>(program.data());
  header->e_machine = machine;
  return program;
}

struct Case {
  const char* what;
  QByteArray download;
  qint64 expectedLength;  // -1: the download's own size
  const char16_t* failure;  // the start of the message
};

TEST(ProgramReplacementTest, RefusedDownloadsLeaveTheInstalledProgramAlone) {
  const QByteArray program = NewProgram();
  const Case cases[] = {
      {"an HTML error page", "<html><body><h1>500 Internal Server Error</h1></body></html>", -1,
       u"下载的文件不是本机可以运行的程序（可能是服务器的错误页面）"},
      {"an empty file", QByteArray(), -1, u"下载的文件不是本机可以运行的程序"},
      {"a body shorter than its length", program.left(1500), 3000, u"下载不完整：收到1500字节，应为3000字节"},
      {"the program cut inside its section table", program.left(400), -1,
       u"下载的文件不是本机可以运行的程序（文件不完整）"},
      {"a program for another processor", WithMachine(program, EM_AARCH64), -1,
       u"下载的文件不是本机可以运行的程序（不是本机的程序）"},
      {"an ELF header alone", program.left(64), -1, u"下载的文件不是本机可以运行的程序（文件不完整）"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("VantrelDesk"));
    const QString downloaded = dir.filePath(QStringLiteral("TavrixVantrel_Tmp"));
    Write(installed, "old program");
    Write(downloaded, c.download);
    const auto result =
        ReplaceProgram(Signed(downloaded, c.expectedLength < 0 ? c.download.size() : c.expectedLength), installed);
    EXPECT_TRUE(result.failure.startsWith(QString::fromUtf16(c.failure))) << c.what << ": " << result.failure.toStdString();
    EXPECT_FALSE(result.downloadKept) << c.what;
    EXPECT_EQ(ReadAll(installed), QByteArray("old program")) << c.what;
  }
}

TEST(ProgramReplacementTest, AWholeProgramTakesThePlaceWithItsRunBit) {
  QTemporaryDir dir;
  const QString installed = dir.filePath(QStringLiteral("VantrelDesk"));
  const QString downloaded = dir.filePath(QStringLiteral("TavrixVantrel_Tmp"));
  Write(installed, "old program");
  Write(downloaded, NewProgram());
  QFile(downloaded).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // Watches the folder: the old program must never be deleted, only replaced by the rename.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_DELETE | IN_MOVED_TO);
  const auto result = ReplaceProgram(Signed(downloaded), installed);
  EXPECT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
  EXPECT_EQ(ReadAll(installed), NewProgram());
  EXPECT_FALSE(QFile::exists(downloaded));
  EXPECT_TRUE(QFileInfo(installed).isExecutable());
  alignas(inotify_event) char events[4096];
  const ssize_t length = read(watch, events, sizeof events);
  QStringList seen;
  for (ssize_t at = 0; at < length;) {
    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
    seen << QStringLiteral("%1 %2").arg(event->mask & IN_DELETE ? "deleted" : "renamed to", QString::fromUtf8(event->name));
    at += ssize_t(sizeof(inotify_event) + event->len);
  }
  close(watch);
  EXPECT_EQ(seen, QStringList{QStringLiteral("renamed to VantrelDesk")});
}

// The updater killed after any step of a replacement leaves the old program or the new one,
// whole and runnable, never a mixture and never nothing.
TEST(ProgramReplacementTest, KilledAfterAnyStepTheInstalledProgramIsOldOrNewAndRuns) {
  struct Case {
    ReplaceStep killedAfter;
    bool newProgram;  // which one is installed afterwards
  };
  const Case cases[] = {
      {ReplaceStep::MadeExecutable, false},
      {ReplaceStep::Synced, false},
      {ReplaceStep::Renamed, true},
      {ReplaceStep::FolderSynced, true},
  };
  const QByteArray oldProgram = ReadAll(QStringLiteral("/bin/sleep"));
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("VantrelDesk"));
    const QString downloaded = dir.filePath(QStringLiteral("TavrixVantrel_Tmp.a1b2c3"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), installed));
    Write(downloaded, NewProgram());
    const ReleaseFile release = Signed(downloaded);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ReplaceProgram(release, installed, [&](ReplaceStep done) {
        if (done == c.killedAfter) raise(SIGKILL);
      });
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << int(c.killedAfter);
    EXPECT_EQ(ReadAll(installed), c.newProgram ? NewProgram() : oldProgram) << int(c.killedAfter);
    EXPECT_TRUE(Runs(installed)) << int(c.killedAfter);
  }
}

TEST(ProgramReplacementTest, AFailedRenameKeepsBothFilesAndSaysWhereTheNewOneStays) {
  QTemporaryDir dir;
  // A folder where the program should be: no rename can put a file in its place.
  const QString installed = dir.filePath(QStringLiteral("VantrelDesk"));
  ASSERT_TRUE(QDir().mkpath(installed + QStringLiteral("/in-use")));
  const QString downloaded = dir.filePath(QStringLiteral("TavrixVantrel_Tmp.a1b2c3"));
  Write(downloaded, NewProgram());
  const auto result = ReplaceProgram(Signed(downloaded), installed);
  EXPECT_EQ(result.failure, QStringLiteral("无法替换主程序（目标是一个文件夹），新程序保存在VantrelDesk.new"));
  EXPECT_TRUE(result.downloadKept);
  EXPECT_TRUE(QFileInfo(installed + QStringLiteral("/in-use")).isDir());

  // The next run clears what killed downloads left, and keeps the program the message named.
  const QString leftover = dir.filePath(QStringLiteral("TavrixVantrel_Tmp.x9y8z7"));
  Write(leftover, "half a program");
  updater::RemoveLeftoverDownloads(dir.path());
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("VantrelDesk.new"))), NewProgram());
  EXPECT_TRUE(Runs(dir.filePath(QStringLiteral("VantrelDesk.new"))));
  EXPECT_FALSE(QFile::exists(leftover));
}

// Checked again at the replacement itself, against the release the installed program carries:
// only the very file of a signed statement of a newer main program takes its place.
TEST(ProgramReplacementTest, OnlyTheFileOfASignedStatementOfANewerMainProgramTakesThePlace) {
  struct Case {
    const char* what;
    QByteArray statement;
    QByteArray signature;  // empty: the statement signed by the tests' key
    const char16_t* failure;  // the start of the message
  };
  const QByteArray program = NewProgram();
  const QByteArray older = Statement(program, {QStringLiteral("V2016.5.0"), QStringLiteral("2016-05-01")});
  const Case cases[] = {
      {"an older release", older, {}, u"服务器提供的版本V2016.5.0（更新日期2016-05-01）不比已安装的版本V2016.5.1（更新日期2016-05-19）新"},
      {"the statement of another file", Statement(program, updater_test::kOfferedRelease, QStringLiteral("VantrelUpdate.exe")),
       {}, u"服务器提供的发布声明属于“VantrelUpdate.exe”"},
      {"the hash of another body", Statement(NewProgram(3100)), {}, u"下载的程序没有通过签名验证（与发布声明中的SHA256不符"},
      {"a statement signed by another key", Statement(program), updater_test::SignWithAnotherKey(Statement(program)),
       u"新程序的发布声明没有通过签名验证"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("VantrelDesk"));
    const QString downloaded = dir.filePath(QStringLiteral("TavrixVantrel_Tmp"));
    const QByteArray carrying = ReadAll(QStringLiteral("/bin/sleep")) + updater_test::Stamp(updater_test::kInstalledRelease);
    Write(installed, carrying);
    Write(downloaded, program);
    const QByteArray signature = c.signature.isEmpty() ? Sign(c.statement) : c.signature;
    const auto result = ReplaceProgram({downloaded, program.size(), {c.statement, signature, TestPublicKey()}}, installed);
    EXPECT_TRUE(result.failure.startsWith(QString::fromUtf16(c.failure))) << c.what << ": " << result.failure.toStdString();
    EXPECT_EQ(ReadAll(installed), carrying) << c.what;
  }
}

}  // namespace
