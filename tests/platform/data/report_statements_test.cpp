// The Jet constructs of the cashier's report statements, run through a real connection: each row
// a statement and the value Jet gives for it.

#include <gtest/gtest.h>

#include "data_test_support.h"

namespace data {
namespace {

using testing::Scalar;

// Each test gets its own folder and database, so the expected counts and sums rest on the seven
// INSERTs in SetUp alone. Account 1 has three rows in 行, account 2 has one and account 3 has none;
// a row added here shifts results in several tests.
class ReportStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
    folder_ = std::make_unique<testing::ScratchFolder>();
    connection_ = testing::NewAccountSet(folder_->path(QStringLiteral("报表.P16")));
    // The INSERTs into 行 name their columns because the counter ID numbers itself. 期 holds the
    // year plus the month in hundredths, so October is 2016.1 and November 2016.11, and both sort
    // after September's 2016.09.
    for (const char* sql : {
             "CREATE TABLE 行 (ID COUNTER PRIMARY KEY, 户 TEXT(10), 日期 DATETIME, 字 TEXT(10), 号 LONG, 借 CURRENCY, 贷 CURRENCY, 期 DOUBLE)",
             "CREATE TABLE 户表 (户 TEXT(10), 名 TEXT(20), 类 TEXT(10), 期初 CURRENCY)",
             "INSERT INTO 户表 VALUES ('1','现金','现金',100)",
             "INSERT INTO 户表 VALUES ('2','工行','银行',0)",
             "INSERT INTO 户表 VALUES ('3','农行','银行',5)",
             "INSERT INTO 行 (户,日期,字,号,借,贷,期) VALUES ('1',#2016-10-31#,'记',5,10.10,NULL,2016.1)",
             "INSERT INTO 行 (户,日期,字,号,借,贷,期) VALUES ('1',#2016-10-31#,NULL,NULL,NULL,0.2,2016.1)",
             "INSERT INTO 行 (户,日期,字,号,借,贷,期) VALUES ('1',#2016-11-02#,'收',12,0.2,NULL,2016.11)",
             "INSERT INTO 行 (户,日期,字,号,借,贷,期) VALUES ('2',#2016-11-02#,'付',-3,NULL,7,2016.11)",
         })
      connection_->Execute(QString::fromUtf8(sql));
  }
  // Numbers come back as text too, so every expected value can be written as a string.
  QString Text(const char* sql) { return Scalar(*connection_, QString::fromUtf8(sql)).toString(); }

  // Members are destroyed in reverse order, so the fixture lets go of the connection before the
  // folder that holds its file.
  std::unique_ptr<testing::ScratchFolder> folder_;
  std::shared_ptr<Connection> connection_;
};

// Some values need working out. STR(5) is a blank and 5, so two blanks follow the dash. The range
// 2016.09 to 2016.1 takes the two October rows. The correlated subquery starts from the row
// numbered 12, whose 期 is 2016.11, and adds 10.10 and 0.2 to 10.3, as SUM passes over the Null 借.
TEST_F(ReportStatements, EachConstructGivesJetsValue) {
  struct Case {
    const char* what;
    const char* sql;
    const char* value;
  } cases[] = {
      {"SWITCH picks the first true condition", "SELECT SWITCH(期初>0,'借',期初<0,'贷',期初=0,'平') FROM 户表 WHERE 户='2'", "平"},
      {"STR gives a positive number a leading blank", "SELECT 字+' - '+STR(号) FROM 行 WHERE 号=5", "记 -  5"},
      {"STR gives a negative number its sign", "SELECT 字+' - '+STR(号) FROM 行 WHERE 号=-3", "付 - -3"},
      {"+ of texts with a Null is Null", "SELECT IIF((字+' - '+STR(号)) IS NULL,'空','有') FROM 行 WHERE 贷=0.2", "空"},
      {"DateSerial with day 0 is the month's last day", "SELECT Format(DateSerial(2016,10+1,1-1),'yyyy-mm-dd')", "2016-10-31"},
      {"DateSerial of a text period", "SELECT Format(DateSerial(LEFT('2016年02月',4),MID('2016年02月',6,2)+1,0),'yyyy-mm-dd')", "2016-02-29"},
      {"Format '#,##0.00' groups thousands", "SELECT Format(1234567.5,'#,##0.00')", "1,234,567.50"},
      {"Format '##0.00' gives October's period back", "SELECT Format(期,'##0.00') FROM 行 WHERE 号=5", "2016.10"},
      {"a day compared with the text '1' compares as numbers", "SELECT IIF(DAY(#2016-03-01#)='1','年初','期初')", "年初"},
      {"a numeric period range takes October after September",
       "SELECT COUNT(*) FROM 行 WHERE 期 BETWEEN 2016.09 AND 2016.1", "2"},
      {"a correlated scalar subquery over an alias of the same table",
       "SELECT (SELECT SUM(借) FROM 行 AS 行1 WHERE 行1.户=行.户 AND 行1.期 BETWEEN 2016.01 AND 行.期) FROM 行 WHERE 号=12", "10.3"},
  };
  // EXPECT_EQ lets the loop go on after a failure, and the what text tells which construct failed.
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.sql), QString::fromUtf8(c.value)) << c.what;
  }
  // A later item uses an earlier alias of the same list.
  const auto aliases = connection_->Execute(QStringLiteral("SELECT (期初*2) AS 双, IIF(双=200,'对','错') AS 判 FROM 户表 WHERE 户='1'"));
  // Account 1 opens with 100, so 双 is 200 and IIF takes its first branch. Item counts from 0, so
  // Item(1) is 判.
  EXPECT_EQ(aliases->Fields().Item(1).Value().toString(), QStringLiteral("对"));
}

// The outer SELECT has no ORDER BY, so the sequence checked comes from the derived table alone: by
// date, then N, then amount. On 2016-10-31 that gives the opening row, the detail with a Null 借,
// the detail of 10.10 and the day's total.
TEST_F(ReportStatements, UnionInADerivedTableKeepsItsInnerOrder) {
  const auto rows = connection_->Execute(QStringLiteral(
      "SELECT 摘要, Format(借1,'#,##0.00') AS 借方 FROM (SELECT 0 AS N,'开' AS 摘要,#2016-10-31# AS 日期,'' AS 借1 FROM 户表 WHERE 户='1' "
      "UNION ALL SELECT 1 AS N,'明细',日期,借 FROM 行 WHERE 户='1' UNION ALL SELECT 2 AS N,'本日合计',日期,SUM(借) FROM 行 WHERE 户='1' "
      "GROUP BY 日期 ORDER BY 日期,N,借1)"));
  QStringList got;
  for (; !rows->Eof(); rows->MoveNext())
    got << rows->Fields().Item(0).Value().toString() + QLatin1Char('|') + rows->Fields().Item(1).Value().toString();
  EXPECT_EQ(got, QStringList({"开|", "明细|", "明细|10.10", "本日合计|10.10", "明细|0.20", "本日合计|0.20"}));
}

// Accounts survive only because each join keeps the side 户表 is on, even against 空, which has no
// rows. Account 2 has one credit, but its only 借 is Null, so its sum is Null. Account 3 has no
// rows at all, so its count is Null rather than 0.
TEST_F(ReportStatements, ChainedOuterJoinsKeepEveryAccount) {
  const auto rows = connection_->Execute(QStringLiteral(
      "SELECT 户表.户, 笔数, 借1 FROM (SELECT 户,SUM(借) AS 借1 FROM 行 GROUP BY 户) AS 本 RIGHT JOIN "
      "((SELECT 户,COUNT(贷) AS 笔数 FROM 行 WHERE 贷<>0 GROUP BY 户) AS 笔 RIGHT JOIN (户表 LEFT JOIN (SELECT 户 FROM 行 WHERE 1=0) AS 空 "
      "ON 户表.户=空.户) ON 笔.户=户表.户) ON 本.户=户表.户 WHERE 户表.类 IN ('现金','银行') ORDER BY 户表.户"));
  QStringList got;
  for (; !rows->Eof(); rows->MoveNext()) {
    QStringList cells;
    for (int c = 0; c < 3; ++c) {
      const automation::Variant value = rows->Fields().Item(c).Value();
      // Null is spelled out so that it can't pass for an empty text.
      cells << (value.isNull() ? QStringLiteral("Null") : value.toString());
    }
    got << cells.join(QLatin1Char('|'));
  }
  EXPECT_EQ(got, QStringList({"1|1|10.3", "2|1|Null", "3|Null|Null"}));
}

TEST_F(ReportStatements, ATextThatReadsAsANumberStaysTextBesideAText) {
  // Only a computed number makes the literal a number; texts still compare as texts.
  EXPECT_EQ(Text("SELECT IIF(LEFT('10',1)='1','是','否')"), QStringLiteral("是"));
  EXPECT_EQ(Text("SELECT COUNT(*) FROM 户表 WHERE 户='1'"), QStringLiteral("1"));
  // MONTH yields the number 10, so this is the mixed case: the literal '10' has to count as a
  // number for the answer to be 是.
  EXPECT_EQ(Text("SELECT IIF(MONTH(#2016-10-31#)='10','是','否')"), QStringLiteral("是"));
}

}  // namespace
}  // namespace data
