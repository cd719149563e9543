// Finding the running VantrelDesk of the program folder through /proc, and ending it.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/system/processes.h"
#include "support/load_factor.h"

namespace {

using system_layer::EndProcess;
using system_layer::FindProcess;

// A waiting process whose executable is `name` in `dir`: a copy of /bin/sh that reads its
// standard input (kept open) and, with `ignoreTerm`, shrugs off SIGTERM. It is there once it says
// so, its trap set.
struct Waiting {
  Waiting(const QTemporaryDir& dir, const QString& name, bool ignoreTerm = false) {
    const QString path = dir.filePath(name);
    QFile::copy(QStringLiteral("/bin/sh"), path);
    process.start(path, {QStringLiteral("-c"), ignoreTerm ? QStringLiteral("trap '' TERM; echo ready; read x")
                                                          : QStringLiteral("echo ready; read x")});
    test_support::HangBound bound(10000);
    while (!process.canReadLine() && process.state() != QProcess::NotRunning && bound.Holds())
      process.waitForReadyRead(100);
  }
  ~Waiting() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(3000);
    }
  }
  QProcess process;
};

TEST(RunningProgramTest, FoundByFileNameWithoutRegardToCaseInItsFolderOnly) {
  QTemporaryDir folder, elsewhere;
  Waiting other(elsewhere, QStringLiteral("VantrelDesk"));
  EXPECT_FALSE(FindProcess(QStringLiteral("VantrelDesk"), folder.path())) << "a program of another folder is not ours";
  Waiting ours(folder, QStringLiteral("vantrelDESK"));
  EXPECT_EQ(FindProcess(QStringLiteral("VantrelDesk"), folder.path()), ours.process.processId());
  EXPECT_FALSE(FindProcess(QStringLiteral("VantrelDes"), folder.path()));
  EXPECT_TRUE(EndProcess(ours.process.processId(), 3000));
  EXPECT_TRUE(ours.process.waitForFinished(int(test_support::LoadStretched(3000))));
  EXPECT_EQ(ours.process.exitStatus(), QProcess::CrashExit);  // ended by a signal
  EXPECT_EQ(other.process.state(), QProcess::Running);
}

TEST(RunningProgramTest, AProgramThatIgnoresSigtermIsKilledAfterTheWait) {
  QTemporaryDir folder;
  Waiting stubborn(folder, QStringLiteral("VantrelDesk"), true);
  ASSERT_TRUE(stubborn.process.canReadLine()) << "the shell did not set its trap";
  EXPECT_TRUE(EndProcess(stubborn.process.processId(), 500));
  EXPECT_TRUE(stubborn.process.waitForFinished(int(test_support::LoadStretched(3000))));
  EXPECT_EQ(stubborn.process.exitStatus(), QProcess::CrashExit);
}

}  // namespace
