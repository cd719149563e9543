/*
 * Pins how Jet SQL is rewritten for SQLite, mostly by exact comparison of the resulting text.
 * Statements that text alone can describe go through TranslateJetText. Those that need more, such
 * as SELECT INTO, tables in other files or ALTER TABLE, go through TranslateJet and are checked by
 * the fields of the JetStatement it returns. Bad input comes back as a DataError with a number.
 * The tests run no SQL, so a change of mere brackets or quoting in the output fails them as surely
 * as a change of meaning.
 */
#include "platform/data/jet_translator.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"

namespace data {
namespace {

// One input and the exact text expected for it. The statement test and the date test share it; in
// the latter both members hold a bare date, without the # signs.
struct Case {
  const char* jet;
  const char* sqlite;
};

// Each row covers one difference between the dialects. True becomes -1, Jet's value for it. TOP 1
// moves to a LIMIT 1 at the end, and in an arm of a UNION it is wrapped in a derived table, since
// SQLite takes no LIMIT before UNION. An alias used again in the same select list is replaced by
// its expression, so 合计-1 turns into jet_subtract((COUNT(*)), 1), because SQLite cannot see the
// alias there. #1/5/2024# is read month first, as 2024-01-05.
TEST(JetTranslator, TranslatesExpressionForms) {
  const Case cases[] = {
      {"SELECT * FROM 打印方案表 ORDER BY 默认 DESC", "SELECT * FROM \"打印方案表\" ORDER BY \"默认\" DESC"},
      {"SELECT 打印机名称 FROM 打印方案表 WHERE 默认=True",
       "SELECT \"打印机名称\" FROM \"打印方案表\" WHERE (\"默认\" = -1)"},
      {"UPDATE [账套设置] SET [显示背景]=FALSE", "UPDATE \"账套设置\" SET \"显示背景\" = 0"},
      {"UPDATE 账套设置 SET 最后备份日期=#2024-03-05#", "UPDATE \"账套设置\" SET \"最后备份日期\" = '2024-03-05'"},
      {"DELETE * FROM 出纳凭证 WHERE ID=5", "DELETE FROM \"出纳凭证\" WHERE (\"ID\" = 5)"},
      {"SELECT a & 'x' FROM t", "SELECT jet_concat(\"a\", 'x') FROM \"t\""},
      {"SELECT (凭证字+ ' - '+STR(凭证号)) AS 凭证字号 FROM 出纳凭证",
       "SELECT (jet_add(jet_add(\"凭证字\", ' - '), vb_str(\"凭证号\"))) AS \"凭证字号\" FROM \"出纳凭证\""},
      {"SELECT x FROM t WHERE a='x'AND b=+-1.5", "SELECT \"x\" FROM \"t\" WHERE ((\"a\" = 'x') AND (\"b\" = (-1.5)))"},
      {"SELECT x FROM t WHERE n LIKE '*a?'", "SELECT \"x\" FROM \"t\" WHERE jet_like(\"n\", '*a?')"},
      {"SELECT x FROM t WHERE n NOT LIKE \"%a_\"", "SELECT \"x\" FROM \"t\" WHERE (NOT jet_like(\"n\", '%a_'))"},
      {"SELECT COUNT(*) AS 合计, 合计-1 AS 差 FROM t",
       "SELECT COUNT(*) AS \"合计\", jet_subtract((COUNT(*)), 1) AS \"差\" FROM \"t\""},
      {"SELECT DISTINCTROW a FROM t", "SELECT \"a\" FROM \"t\""},
      {"SELECT TOP 1 a FROM t ORDER BY 1", "SELECT \"a\" FROM \"t\" ORDER BY 1 LIMIT 1"},
      {"SELECT a FROM t WHERE x=(SELECT TOP 1 ID FROM u WHERE u.n=t.n)",
       "SELECT \"a\" FROM \"t\" WHERE (\"x\" = (SELECT \"ID\" FROM \"u\" WHERE (\"u\".\"n\" = \"t\".\"n\") LIMIT 1))"},
      {"SELECT IIF(a IS NULL,'',a) AS b FROM t", "SELECT vb_iif((\"a\" IS NULL), '', \"a\") AS \"b\" FROM \"t\""},
      {"SELECT a FROM t WHERE b NOT IN (SELECT c FROM u)",
       "SELECT \"a\" FROM \"t\" WHERE (NOT (\"b\" IN (SELECT \"c\" FROM \"u\")))"},
      {"SELECT a FROM t WHERE d BETWEEN #1/5/2024# AND #2024-02-01 13:05#",
       "SELECT \"a\" FROM \"t\" WHERE (\"d\" BETWEEN '2024-01-05' AND '2024-02-01 13:05:00')"},
      {"SELECT a/2, a\\2, a MOD 2 FROM t", "SELECT jet_divide(\"a\", 2), jet_intdiv(\"a\", 2), jet_mod(\"a\", 2) FROM \"t\""},
      {"SELECT * FROM (SELECT a FROM t) AS B", "SELECT * FROM (SELECT \"a\" FROM \"t\") AS \"B\""},
      // Jet's own form of a derived table: the query in brackets, a full stop, the alias.
      {"SELECT a.x FROM [SELECT x, y FROM t]. AS a INNER JOIN [ select id FROM u ].  AS b ON a.x=b.id",
       "SELECT \"a\".\"x\" FROM (SELECT \"x\", \"y\" FROM \"t\") AS \"a\" INNER JOIN (SELECT \"id\" FROM \"u\") AS \"b\" "
       "ON (\"a\".\"x\" = \"b\".\"id\")"},
      {"SELECT [SELECT] FROM t", "SELECT \"SELECT\" FROM \"t\""},
      {"SELECT 表名 FROM 资料总表 WHERE 列名='ID' AND (表排序 is not null) ORDER BY 表排序",
       "SELECT \"表名\" FROM \"资料总表\" WHERE ((\"列名\" = 'ID') AND ((\"表排序\" IS NOT NULL))) ORDER BY \"表排序\""},
      // A table's column sorts by its own collation; an alias, an expression, a column of a derived
      // table or of a UNION sorts by the program's.
      {"SELECT a FROM t INNER JOIN u ON t.id=u.id ORDER BY t.日期 DESC, ID",
       "SELECT \"a\" FROM \"t\" INNER JOIN \"u\" ON (\"t\".\"id\" = \"u\".\"id\") ORDER BY \"t\".\"日期\" DESC, \"ID\""},
      {"SELECT LEFT(名称,2) AS 简称 FROM t ORDER BY 简称, 名称",
       "SELECT vb_left(\"名称\", 2) AS \"简称\" FROM \"t\" ORDER BY \"简称\" COLLATE JETTEXT, \"名称\""},
      {"SELECT a FROM t ORDER BY LEFT(a,1)", "SELECT \"a\" FROM \"t\" ORDER BY vb_left(\"a\", 1) COLLATE JETTEXT"},
      {"SELECT a FROM (SELECT b AS a FROM t) ORDER BY a",
       "SELECT \"a\" FROM (SELECT \"b\" AS \"a\" FROM \"t\") ORDER BY \"a\" COLLATE JETTEXT"},
      {"SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY a",
       "SELECT \"a\" FROM \"t\" UNION ALL SELECT \"b\" FROM \"u\" ORDER BY \"a\" COLLATE JETTEXT"},
      {"SELECT a FROM t WHERE NOT a=1 OR b<>2", "SELECT \"a\" FROM \"t\" WHERE ((NOT (\"a\" = 1)) OR (\"b\" <> 2))"},
      {"SELECT TOP 2 a FROM t UNION SELECT b FROM u",
       "SELECT * FROM (SELECT \"a\" FROM \"t\" LIMIT 2) UNION SELECT \"b\" FROM \"u\""},
      {"SELECT a.x FROM a INNER JOIN b ON a.id=b.id",
       "SELECT \"a\".\"x\" FROM \"a\" INNER JOIN \"b\" ON (\"a\".\"id\" = \"b\".\"id\")"},
      {"SELECT 'it''s'", "SELECT 'it''s'"},
      // Truth values shown as columns read -1/0, as in Jet.
      {"SELECT a=1 AS x, NOT b, (c LIKE 'a*') AS y, IIF(a=1,2,3) FROM t",
       "SELECT (-(\"a\" = 1)) AS \"x\", (-(NOT \"b\")), (-(jet_like(\"c\", 'a*'))) AS \"y\", vb_iif((\"a\" = 1), 2, 3) FROM \"t\""},
  };
  for (const Case& c : cases) {
    // Compared as std::string so that a failure prints the Chinese names readably. EXPECT lets the
    // remaining rows run after one fails.
    EXPECT_EQ(TranslateJetText(QString::fromUtf8(c.jet)).toStdString(), std::string(c.sqlite)) << c.jet;
  }
}

TEST(JetTranslator, DescribesStatementsSqliteLacks) {
  // SQLite has no SELECT INTO, so the result is split: sql keeps only the query, without its INTO
  // part, and table carries the name to create.
  JetStatement s = TranslateJet(QStringLiteral("SELECT * INTO [票据查询_x] FROM [票据查询_y] WHERE ID=0"));
  EXPECT_EQ(s.kind, JetStatement::MakeTable);
  EXPECT_EQ(s.table, QStringLiteral("票据查询_x"));
  EXPECT_EQ(s.sql, QStringLiteral("SELECT * FROM \"票据查询_y\" WHERE (\"ID\" = 0)"));

  // The blank inside the path must survive, and the ;DATABASE= prefix must not end up in it.
  s = TranslateJet(QStringLiteral("SELECT * INTO [;DATABASE=/tmp/a b.T16].模板明细表 FROM 模板明细表"));
  EXPECT_EQ(s.kind, JetStatement::MakeTable);
  // ASSERT, not EXPECT: the next lines index the first attachment, which would be out of range if
  // there were none.
  ASSERT_EQ(s.attachments.size(), 1u);
  EXPECT_EQ(s.attachments[0].path, QStringLiteral("/tmp/a b.T16"));
  // The new table belongs in the other file, so its schema has to be the alias that file is
  // attached under.
  EXPECT_EQ(s.tableSchema, s.attachments[0].alias);

  // Here the bracket holds the bare path, with no ;DATABASE= prefix. The alias is jet_ext1
  // although the statement before had an attachment too.
  s = TranslateJet(QStringLiteral("UPDATE [/tmp/x.T16].票据模板表 SET 票据种类='a'"));
  ASSERT_EQ(s.attachments.size(), 1u);
  EXPECT_EQ(s.sql, QStringLiteral("UPDATE jet_ext1.\"票据模板表\" SET \"票据种类\" = 'a'"));

  // A Windows path keeps its colon and single backslashes; the doubled ones are only C++ escapes.
  s = TranslateJet(QStringLiteral("SELECT 票据模板名称 FROM [C:\\a\\b.T16].票据模板表"));
  ASSERT_EQ(s.attachments.size(), 1u);
  EXPECT_EQ(s.attachments[0].path, QStringLiteral("C:\\a\\b.T16"));

  // No column list follows the table name. SQLite would fill the columns by position, so this gets
  // a kind of its own, in which the aliases 票据种类 and 排序 say where the values go.
  s = TranslateJet(QStringLiteral("INSERT INTO 票据种类表 SELECT '新建' AS 票据种类, 3 AS 排序 FROM 账套设置"));
  EXPECT_EQ(s.kind, JetStatement::InsertByName);
  EXPECT_EQ(s.table, QStringLiteral("票据种类表"));

  // One DROP COLUMN with two names gives one action holding both, not two actions.
  s = TranslateJet(QStringLiteral("ALTER TABLE [资料表_a] DROP COLUMN [x], [y]"));
  EXPECT_EQ(s.kind, JetStatement::AlterTable);
  ASSERT_EQ(s.alterActions.size(), 1u);
  EXPECT_EQ(s.alterActions[0].kind, JetAlterAction::DropColumns);
  EXPECT_EQ(s.alterActions[0].names, QStringList({"x", "y"}));

  // Repeating the word COLUMN does not start a new action: both definitions land in the columns of
  // the first one. MEMO becomes LONGTEXT with the JETTEXT collation, as it does in CREATE TABLE.
  s = TranslateJet(QStringLiteral("ALTER TABLE t ADD COLUMN a TEXT(20), COLUMN b MEMO"));
  ASSERT_EQ(s.alterActions[0].columns.size(), 2u);
  EXPECT_EQ(s.alterActions[0].columns[1].declaration, QStringLiteral("LONGTEXT COLLATE JETTEXT"));

  s = TranslateJet(QStringLiteral("ALTER TABLE t ADD PRIMARY KEY (ID)"));
  EXPECT_EQ(s.alterActions[0].kind, JetAlterAction::AddConstraint);
  EXPECT_EQ(s.alterActions[0].constraintType, QStringLiteral("PRIMARY KEY"));
}

// COUNTER becomes INTEGER PRIMARY KEY AUTOINCREMENT, the only form in which SQLite accepts
// AUTOINCREMENT. The closing CONSTRAINT names the same key again and is left out, since SQLite
// refuses a table with two primary keys. Text columns gain the JETTEXT collation, and YESNO gains
// DEFAULT 0 though the statement gives no default.
TEST(JetTranslator, CreatesTablesWithJetTypes) {
  const JetStatement s = TranslateJet(QStringLiteral(
      "CREATE TABLE [资料表_客户] (ID COUNTER PRIMARY KEY, 名称 TEXT(50) NOT NULL, 备注 MEMO, 金额 CURRENCY, "
      "日期 DATETIME, 是 YESNO, 图 OLEObject, 数 LONG DEFAULT 0, CONSTRAINT pk PRIMARY KEY (ID))"));
  EXPECT_EQ(s.kind, JetStatement::CreateTable);
  EXPECT_EQ(s.sql.toStdString(),
            std::string("CREATE TABLE \"资料表_客户\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"名称\" TEXT(50) COLLATE "
                        "JETTEXT NOT NULL, \"备注\" LONGTEXT COLLATE JETTEXT, \"金额\" CURRENCY, \"日期\" DATETIME, \"是\" BIT "
                        "DEFAULT 0, \"图\" LONGBINARY, \"数\" INTEGER DEFAULT (0))"));
}

TEST(JetTranslator, ReportsSyntaxErrors) {
  // In turn: a condition missing, an unknown verb, a string and a bracket never closed, a table
  // name missing, and a date that fails in either order because no month is 31.
  for (const char* bad : {"SELECT a FROM t WHERE", "SELEC a", "SELECT 'abc FROM t", "SELECT [a FROM t",
                          "DELETE FROM", "SELECT a FROM t WHERE d=#31/31/2024#"}) {
    try {
      TranslateJet(QString::fromUtf8(bad));
      // Reached only when the call did not throw. An exception of another type passes the handler
      // below and fails the test through gtest.
      ADD_FAILURE() << bad;
    } catch (const DataError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::SyntaxError) << bad;
    }
  }
}

// A time alone falls on 1899-12-30, day zero of OLE dates, so 12:30 gives 1899-12-30 12:30:00. A
// date without a time stays a bare date, and 8:07:09 PM becomes 20:07:09. An empty result means
// the text is no date, which includes a day the calendar lacks, such as 2024-02-30.
TEST(JetTranslator, ReadsDateLiterals) {
  const Case cases[] = {{"2024-03-05", "2024-03-05"},        {"3/5/2024", "2024-03-05"},
                        {"2024/3/5 8:07:09 PM", "2024-03-05 20:07:09"}, {"12:30", "1899-12-30 12:30:00"},
                        {"2024-02-30", ""},                  {"abc", ""}};
  for (const Case& c : cases) EXPECT_EQ(JetDateLiteralToText(QString::fromUtf8(c.jet)), QString::fromUtf8(c.sqlite)) << c.jet;
}

}  // namespace
}  // namespace data
