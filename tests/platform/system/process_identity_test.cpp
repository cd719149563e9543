// A program's identity and where it stands: this machine told from another of the same host name by
// its machine id, and an earlier boot of this machine by its boot id; the ids read from the files a
// test names in VD_MACHINE_FILES in place of the system's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "platform/system/processes.h"

namespace {

using system_layer::PlaceOfProcess;
using system_layer::ProcessIdentity;
using system_layer::ProcessPlace;

QString FirstLine(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readLine().trimmed()) : QString();
}

class ProcessIdentityTest : public ::testing::Test {
 protected:
  void TearDown() override { qunsetenv("VD_MACHINE_FILES"); }
  // This program as machine `machine` in its boot `boot`; "" leaves a file out.
  void BeMachine(const char* machine, const char* boot) {
    for (const auto& [name, text] : {std::pair{"machine-id", machine}, std::pair{"boot_id", boot}}) {
      QFile file(QDir(folder_.path()).filePath(QString::fromLatin1(name)));
      if (!*text) {
        file.remove();
        continue;
      }
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(text) + "\n");
    }
    qputenv("VD_MACHINE_FILES", folder_.path().toLocal8Bit());
  }

 private:
  QTemporaryDir folder_;
};

TEST_F(ProcessIdentityTest, NamesHostProcessStartMachineAndBoot) {
  const QStringList parts = ProcessIdentity().split(QLatin1Char('/'));
  ASSERT_EQ(parts.size(), 5);
  EXPECT_EQ(parts[0], FirstLine(QStringLiteral("/proc/sys/kernel/hostname")));
  EXPECT_EQ(parts[1], QString::number(::getpid()));
  EXPECT_FALSE(parts[2].isEmpty());
  EXPECT_EQ(parts[4], FirstLine(QStringLiteral("/proc/sys/kernel/random/boot_id")));
  if (QFile::exists(QStringLiteral("/etc/machine-id"))) {
    EXPECT_EQ(parts[3], FirstLine(QStringLiteral("/etc/machine-id")));
  }
  EXPECT_EQ(PlaceOfProcess(ProcessIdentity()), ProcessPlace::Running);
  EXPECT_EQ(system_layer::HostOfProcess(ProcessIdentity()), parts[0]);
}

// Another machine installed from one image: one host name, its own machine id. This program seen
// from there is another machine's, whatever its process id; seen from an earlier boot of its own
// machine, it has ended.
TEST_F(ProcessIdentityTest, AnotherMachineOfOneHostNameAndAnEarlierBoot) {
  const QString real = ProcessIdentity();
  BeMachine("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "boot-1");
  const QString onA = ProcessIdentity();
  EXPECT_EQ(onA.section(QLatin1Char('/'), 3), QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/boot-1"));
  EXPECT_EQ(PlaceOfProcess(onA), ProcessPlace::Running);
  EXPECT_EQ(PlaceOfProcess(real), ProcessPlace::OtherMachine) << "same host name, same process id: another machine";
  BeMachine("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "boot-2");
  EXPECT_EQ(PlaceOfProcess(onA), ProcessPlace::Ended) << "the machine started again since";
  // A machine that keeps no id is told by its host name, as an identity of the earlier form is.
  BeMachine("", "boot-2");
  EXPECT_EQ(PlaceOfProcess(real), ProcessPlace::Ended) << "this host, another boot";
}

TEST_F(ProcessIdentityTest, AnIdentityOfTheEarlierFormNamesItsMachineByHostName) {
  const QStringList self = ProcessIdentity().split(QLatin1Char('/'));
  const struct {
    const char* what;
    QString identity;
    ProcessPlace place;
  } identities[] = {
      {"this process", QStringLiteral("%1/%2/%3").arg(self[0], self[1], self[2]), ProcessPlace::Running},
      {"this process id, an earlier start", QStringLiteral("%1/%2/1").arg(self[0], self[1]), ProcessPlace::Ended},
      {"another host", QStringLiteral("其他电脑/%1/%2").arg(self[1], self[2]), ProcessPlace::OtherMachine},
      {"no process id", QStringLiteral("%1/x/1").arg(self[0]), ProcessPlace::Ended},
      {"a text that names no program", QStringLiteral("?"), ProcessPlace::OtherMachine},
  };
  for (const auto& identity : identities) EXPECT_EQ(PlaceOfProcess(identity.identity), identity.place) << identity.what;
}

}  // namespace
