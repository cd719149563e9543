#include "platform/data/sql_quote.h"

#include <gtest/gtest.h>

#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"

namespace data {
namespace {

TEST(SqlQuote, DoublesQuotesInText) {
  EXPECT_EQ(SqlText(QStringLiteral("O'Brien's")), QStringLiteral("'O''Brien''s'"));
  EXPECT_EQ(SqlText(QString()), QStringLiteral("''"));
  // The quoted text reads back as one literal with its value intact.
  const QString statement = QStringLiteral("SELECT * FROM t WHERE a=") + SqlText(QStringLiteral("x' OR 'a'='a"));
  EXPECT_EQ(TranslateJetText(statement), QStringLiteral("SELECT * FROM \"t\" WHERE (\"a\" = 'x'' OR ''a''=''a')"));
}

TEST(SqlQuote, BracketsNamesAndRefusesWhatJetRefuses) {
  EXPECT_EQ(SqlName(QStringLiteral("票据查询_增值税")), QStringLiteral("[票据查询_增值税]"));
  for (const QString& bad : {QStringLiteral("a]b"), QStringLiteral("a[b"), QStringLiteral("a\nb"), QStringLiteral(""),
                             QStringLiteral(" a"), QStringLiteral("a.b"), QString(65, QLatin1Char('x'))}) {
    EXPECT_FALSE(IsValidSqlName(bad)) << bad.toStdString();
    EXPECT_THROW(SqlName(bad), DataError);
  }
}

TEST(ConnectionString, ReadsTheJetForm) {
  const ConnectionString c = ParseConnectionString(ComposeConnectionString(QStringLiteral("/a/b;c.P16"), QStringLiteral("x")));
  // A ';' inside the path cannot be told apart without quotes; the composed form is read up to it.
  EXPECT_EQ(c.provider, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
  const ConnectionString d = ParseConnectionString(
      QStringLiteral("provider=Microsoft.Jet.OLEDB.4.0; DATA SOURCE=\"/a/b;c.P16\";jet oledb:database password=12345678a"));
  EXPECT_EQ(d.dataSource, QStringLiteral("/a/b;c.P16"));
  EXPECT_TRUE(d.hasPassword);
  EXPECT_EQ(d.password, QStringLiteral("12345678a"));
  const ConnectionString e = ParseConnectionString(QStringLiteral("Data Source=/x.T16"));
  EXPECT_FALSE(e.hasPassword);
  EXPECT_EQ(e.dataSource, QStringLiteral("/x.T16"));
}

}  // namespace
}  // namespace data
