// The server's address from "Server.ini" in the program folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/net/server_address.h"
#include "platform/system/program_folder.h"

namespace {

class ServerAddressTest : public ::testing::Test {
 protected:
  void SetUp() override { system_layer::SetProgramFolder(folder_.path()); }
  void TearDown() override { system_layer::SetProgramFolder(QString()); }
  void Write(const QByteArray& contents) {
    QFile file(folder_.filePath(QStringLiteral("Server.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  QTemporaryDir folder_;
};

TEST_F(ServerAddressTest, WithoutTheFileTheMakersServer) {
  EXPECT_EQ(net::ServerAddress(), QUrl(QStringLiteral("http://www.vantrel.com")));
}

TEST_F(ServerAddressTest, TheFilesOneLineWithPortAndNoPath) {
  Write("http://127.0.0.1:8123/ignored/path\r\n");
  EXPECT_EQ(net::ServerAddress(), QUrl(QStringLiteral("http://127.0.0.1:8123")));
  EXPECT_EQ(net::ServerUrl(QStringLiteral("/findtmpEXE.php?findtext=%E5%8F%91")).toString(QUrl::FullyEncoded),
            QStringLiteral("http://127.0.0.1:8123/findtmpEXE.php?findtext=%E5%8F%91"));
}

TEST_F(ServerAddressTest, ALineThatIsNoWebAddressGivesTheDefault) {
  for (const QByteArray& line : {QByteArray("ftp://host/"), QByteArray("not an address"), QByteArray("")}) {
    Write(line);
    EXPECT_EQ(net::ServerAddress(), QUrl(QStringLiteral("http://www.vantrel.com"))) << line.constData();
  }
}

}  // namespace
