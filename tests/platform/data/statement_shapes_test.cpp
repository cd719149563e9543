// Data changes that share a shape share a translation: each still writes its own values.

#include <gtest/gtest.h>

#include "platform/data/data_test_support.h"
#include "platform/data/statement_shapes.h"

namespace data {
namespace {

using testing::NewAccountSet;
using testing::Scalar;
using testing::ScratchFolder;

TEST(StatementShapes, RepeatedChangesWithOtherLiteralsWriteTheirOwnValues) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("shapes.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 票据 (号码 TEXT(20), 金额 CURRENCY, 日期 DATETIME, 出票 BIT, 备注 MEMO)"));
  const char* inserts[] = {
      "INSERT INTO 票据 (号码, 金额, 日期, 出票, 备注) VALUES ('N1', 12.5, #2024-01-05#, True, 'a')",
      "INSERT INTO 票据 (号码, 金额, 日期, 出票, 备注) VALUES ('N''2', -3, #2/29/2024#, False, '张*')",
      "INSERT INTO 票据 (号码, 金额, 日期, 出票, 备注) VALUES ('N3', 1e3, #2024-12-31 08:30:00#, True, '')",
      "INSERT INTO 票据 (号码, 金额, 日期, 出票, 备注) VALUES ('N4', 7, #2024-03-01#, True, Null)",
  };
  long affected = 0;
  for (const char* text : inserts) {
    connection->Execute(QString::fromUtf8(text), &affected);
    EXPECT_EQ(affected, 1) << text;
  }
  struct Row {
    const char* number;
    const char* expected;  // 金额|日期|出票|备注
  };
  auto row = [&](const char* number) {
    return Scalar(*connection, QStringLiteral("SELECT 金额 & '|' & Format(日期, 'yyyy-mm-dd hh:nn') & '|' & 出票 & '|' & "
                                              "IIf(备注 Is Null, '<Null>', 备注) FROM 票据 WHERE 号码 = '%1'")
                                   .arg(QString::fromUtf8(number).replace(QLatin1Char('\''), QLatin1String("''"))))
        .toString();
  };
  for (const Row& r : {Row{"N1", "12.5|2024-01-05 00:00|-1|a"}, Row{"N'2", "-3|2024-02-29 00:00|0|张*"},
                       Row{"N3", "1000|2024-12-31 08:30|-1|"}, Row{"N4", "7|2024-03-01 00:00|-1|<Null>"}})
    EXPECT_EQ(row(r.number), QString::fromUtf8(r.expected)) << r.number;

  for (const char* text : {"UPDATE 票据 SET 金额 = 99 WHERE 号码 LIKE 'N1*'", "UPDATE 票据 SET 金额 = 98 WHERE 号码 LIKE 'N3'"})
    connection->Execute(QString::fromUtf8(text), &affected);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT SUM(金额) FROM 票据")).toDouble(), 99 - 3 + 98 + 7);
  connection->Execute(QStringLiteral("DELETE * FROM 票据 WHERE 金额 > 50"), &affected);
  EXPECT_EQ(affected, 2);
  connection->Execute(QStringLiteral("DELETE * FROM 票据 WHERE 金额 > 5"), &affected);
  EXPECT_EQ(affected, 1);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 票据")).toLong(), 1);
}

TEST(StatementShapes, OnlyDataChangesWithLiteralsTakeAShape) {
  StatementShapes shapes;
  EXPECT_FALSE(shapes.Shape(QStringLiteral("SELECT * FROM t WHERE a = 1")));
  EXPECT_FALSE(shapes.Shape(QStringLiteral("DELETE * FROM t")));
  EXPECT_FALSE(shapes.Shape(QStringLiteral("INSERT INTO t (a) VALUES (#31/31/2024#)")));  // no date: the translation says so
  const auto shaped = shapes.Shape(QStringLiteral("INSERT INTO t (a, b) VALUES ('x', 2)"));
  ASSERT_TRUE(shaped);
  EXPECT_EQ(shaped->sql, QStringLiteral("INSERT INTO \"t\" (\"a\", \"b\") VALUES (?1, ?2)"));
  ASSERT_EQ(shaped->values.size(), 2u);
  EXPECT_EQ(shaped->values[0].toString(), QStringLiteral("x"));
  EXPECT_EQ(shaped->values[1].toLong(), 2);
}

}  // namespace
}  // namespace data
