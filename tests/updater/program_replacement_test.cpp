// The replacement of the installed program: only a whole executable of this machine takes its
// place, in one rename; anything else leaves the installed file as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <elf.h>

#include "updater/program_replacement.h"
#include "updater_fixture.h"

namespace {

using updater::ReplaceProgram;
using updater_test::NewProgram;
using updater_test::ReadAll;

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
    const auto result = ReplaceProgram(downloaded, installed, c.expectedLength < 0 ? c.download.size() : c.expectedLength);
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
  const auto result = ReplaceProgram(downloaded, installed, 3000);
  EXPECT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
  EXPECT_EQ(ReadAll(installed), NewProgram());
  EXPECT_FALSE(QFile::exists(downloaded));
  EXPECT_TRUE(QFileInfo(installed).isExecutable());
}

TEST(ProgramReplacementTest, AFailedRenameKeepsBothFilesAndSaysSo) {
  QTemporaryDir dir;
  // A folder where the program should be: no rename can put a file in its place.
  const QString installed = dir.filePath(QStringLiteral("VantrelDesk"));
  ASSERT_TRUE(QDir().mkpath(installed + QStringLiteral("/in-use")));
  const QString downloaded = dir.filePath(QStringLiteral("TavrixVantrel_Tmp"));
  Write(downloaded, NewProgram());
  const auto result = ReplaceProgram(downloaded, installed, 3000);
  EXPECT_TRUE(result.failure.startsWith(QStringLiteral("无法替换主程序"))) << result.failure.toStdString();
  EXPECT_TRUE(result.failure.contains(QStringLiteral("TavrixVantrel_Tmp")));
  EXPECT_FALSE(result.failure.contains(dir.path())) << "no path of this machine in the message";
  EXPECT_TRUE(result.downloadKept);
  EXPECT_EQ(ReadAll(downloaded), NewProgram());
  EXPECT_TRUE(QFileInfo(installed + QStringLiteral("/in-use")).isDir());
}

}  // namespace
