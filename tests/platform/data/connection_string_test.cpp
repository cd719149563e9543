// The connection string the program composes reads back as the same file and password, whatever
// the folder and file names hold; and opening a file it names that is missing or no database is
// refused naming the file alone, never the string with its database password.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"

namespace data {
namespace {

struct RoundTrip {
  const char* what;
  const char16_t* path;
  const char16_t* password;
};

void PrintTo(const RoundTrip& row, std::ostream* os) { *os << row.what; }

class ConnectionStringRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ConnectionStringRoundTrip, ReadsBackTheSameFileAndPassword) {
  const QString path = QString::fromUtf16(GetParam().path);
  const QString password = QString::fromUtf16(GetParam().password);
  const QString text = ComposeConnectionString(path, password);
  const ConnectionString parsed = ParseConnectionString(text);
  EXPECT_EQ(parsed.provider, QStringLiteral("Microsoft.Jet.OLEDB.4.0")) << text.toStdString();
  EXPECT_EQ(parsed.dataSource, path) << text.toStdString();
  EXPECT_TRUE(parsed.hasPassword) << text.toStdString();
  EXPECT_EQ(parsed.password, password) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, ConnectionStringRoundTrip,
    ::testing::Values(
        RoundTrip{"a plain path", u"/数据/演示账套.P16", u"12345678a"},
        RoundTrip{"a folder named it's", u"/home/it's/演示账套.P16", u"12345678a"},
        RoundTrip{"a double quote inside", u"/a\"b.P16", u"pw"},
        RoundTrip{"both quotes inside", u"/a'b\"c.P16", u"pw"},
        RoundTrip{"a semicolon inside", u"/a;b.P16", u"pw"},
        RoundTrip{"a quote and a semicolon", u"/x'y;Jet OLEDB:Database Password=z.P16", u"pw"},
        RoundTrip{"quotes at both ends", u"\"/a.P16\"", u"'pw'"},
        RoundTrip{"doubled quotes", u"/a''b\"\"c.P16", u"p\"\"w"},
        RoundTrip{"blanks at both ends", u"  /a b.P16  ", u" pw "},
        RoundTrip{"blanks and a quote", u" /it's .P16", u"p;w"},
        RoundTrip{"an equals sign", u"/a=b.P16", u"=pw="},
        RoundTrip{"an empty password", u"/a.P16", u""}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return "row" + std::to_string(info.index); });

// The file a connection string names, missing or no database, is named alone in the refusal.
TEST(ConnectionOpenRefusal, NamesTheFileNeverTheStringOrItsPassword) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QDir folder(root.filePath(QStringLiteral("it's")));
  ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
  const QString missing = folder.filePath(QStringLiteral("a\"b;c.P16"));
  const QString notADatabase = folder.filePath(QStringLiteral("演示账套.P16"));
  QFile file(notADatabase);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();
  const struct {
    QString path;
    QString message;
  } cases[] = {{missing, FileNotFoundText(missing)}, {notADatabase, NotADatabaseText(notADatabase)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    try {
      OpenConnection(ComposeConnectionString(c.path, QStringLiteral("secretpw1")));
      ADD_FAILURE() << "opened";
    } catch (const DataError& e) {
      EXPECT_EQ(e.description(), c.message);
      EXPECT_FALSE(e.description().contains(QStringLiteral("secretpw1")));
    }
  }
}

}  // namespace
}  // namespace data
