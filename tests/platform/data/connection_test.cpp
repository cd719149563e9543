/*
 * Runs the connection mostly against real files in a scratch folder and holds it to the behaviour
 * of Jet and ADO. NewAccountSet makes a file with the account set password, statements in Jet's
 * dialect go through Execute, and results come back as a Recordset or, for a single value, through
 * Scalar. Failures are judged by the number and text of the DataError and by the connection's
 * Errors list. Several tests open a second connection on the same path, or compare the file's
 * bytes before and after, to see what really reached the disk.
 */
#include "platform/data/connection.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/automation/conversions.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/command.h"
#include "platform/data/jet_types.h"
#include "platform/data/password_check.h"
#include "platform/data/data_test_support.h"

namespace data {
namespace {

using automation::Variant;
using testing::AccountSetConnectionString;
using testing::NewAccountSet;
using testing::Scalar;
using testing::ScratchFolder;

// Gives the whole content of a file, so that a refused operation can be shown to have left it byte
// for byte as it was.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Returns the error number of a refused open, or 0 when the open succeeds, in which case
// description keeps its earlier text. On a refusal it also checks that the connection is still
// closed and that its Errors list holds the failure.
long OpenFailure(const QString& connectionString, QString* description = nullptr) {
  auto connection = Connection::Create();
  try {
    connection->Open(connectionString);
  } catch (const DataError& e) {
    if (description) *description = e.description();
    EXPECT_EQ(connection->State(), adStateClosed);
    EXPECT_FALSE(connection->Errors().empty());
    return e.number();
  }
  return 0;
}

// A report reads most pages of the account set; the cache holds them all (a large set up to a
// bound), so the next statement does not read them from the file again.
TEST(Connection, ThePageCacheHoldsTheWholeAccountSet) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("大账套.P16"));
  {
    const auto writer = NewAccountSet(path);
    writer->Execute(QStringLiteral("CREATE TABLE 明细 (ID COUNTER PRIMARY KEY, 摘要 MEMO)"));
    // One transaction around the 4000 inserts spares a commit per row, which would make the test
    // slow.
    writer->BeginTrans();
    // 4000 texts of 10000 characters come to 40,000,000 bytes at one byte each, about 39,000 KiB
    // and so past the 30000 asked for below.
    for (int i = 0; i < 4000; ++i)
      writer->Execute(QStringLiteral("INSERT INTO 明细 (摘要) VALUES ('%1')").arg(QString(10000, QLatin1Char('a' + i % 26))));
    writer->CommitTrans();
    writer->Close();
  }
  // Measured after the writer has closed, so the size is that of the finished file.
  const qint64 fileKiB = QFileInfo(path).size() / 1024;
  // SQLite's default cache is about 2000 KiB; a small file would fit into that and the test would
  // prove nothing.
  ASSERT_GT(fileKiB, 30000);
  const auto connection = OpenConnection(AccountSetConnectionString(path));
  sqlite3_stmt* pragma = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(connection->handle(), "PRAGMA cache_size", -1, &pragma, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(pragma), SQLITE_ROW);
  const sqlite3_int64 size = sqlite3_column_int64(pragma, 0);  // negative: KiB; positive: pages
  sqlite3_finalize(pragma);
  // A setting of -40000 means 40000 KiB. A positive one counts pages, taken here as 4 KiB each, so
  // 10000 pages also give 40000.
  const qint64 cacheKiB = size < 0 ? -size : size * 4;
  EXPECT_GE(cacheKiB, fileKiB);
  // The upper bound is 262144 KiB, that is 256 MiB, whatever the size of the file.
  EXPECT_LE(cacheKiB, 256 * 1024);
}

// The change stamp tells a reader whether anything was written since it last looked: a commit of
// its own connection or of any other moves it, reading does not, and a connection opened again
// never gives an earlier stamp.
TEST(Connection, TheChangeStampMovesWithEveryCommitAndOnlyThen) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("账套.P16"));
  NewAccountSet(path)->Execute(QStringLiteral("CREATE TABLE 设置 (名称 TEXT(50))"));
  const auto reader = OpenConnection(AccountSetConnectionString(path));
  const auto other = OpenConnection(AccountSetConnectionString(path));
  const QString first = reader->ChangeStamp();
  // A closed connection gives an empty stamp, so an empty one here would make the comparisons
  // below meaningless.
  ASSERT_FALSE(first.isEmpty());
  reader->Execute(QStringLiteral("SELECT * FROM 设置"));
  EXPECT_EQ(reader->ChangeStamp(), first) << "reading writes nothing";
  other->Execute(QStringLiteral("INSERT INTO 设置 (名称) VALUES ('乙')"));
  // Read through the reader, which wrote nothing itself: the insert made by the other connection
  // has to show in its stamp.
  const QString afterOther = reader->ChangeStamp();
  EXPECT_NE(afterOther, first) << "another connection's commit";
  reader->Execute(QStringLiteral("UPDATE 设置 SET 名称='丙'"));
  EXPECT_NE(reader->ChangeStamp(), afterOther) << "its own commit";
  // Taken just before closing. Nothing is written between here and the reopening, so a difference
  // afterwards comes from the reopening alone.
  const QString last = reader->ChangeStamp();
  reader->Close();
  EXPECT_EQ(reader->ChangeStamp(), QString());
  // Open without an argument goes back to the account set this connection had open before. A
  // caller that kept the old stamp then sees a change and reads again, even though the data is the
  // same.
  reader->Open();
  EXPECT_NE(reader->ChangeStamp(), last) << "opened again";
}

TEST(Connection, OpensAnAccountSetOnlyWithItsPassword) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("账套.P16"));
  // The connection is a temporary that goes away at the end of the statement; what follows opens
  // the file anew by its string.
  NewAccountSet(path)->Execute(QStringLiteral("CREATE TABLE VER (Ver LONG)"));

  auto connection = Connection::Create();
  connection->Open(AccountSetConnectionString(path));
  EXPECT_EQ(connection->State(), adStateOpen);
  connection->Close();
  EXPECT_EQ(connection->State(), adStateClosed);

  QString description;
  // A wrong password, a string without one and the right password in upper case are refused with
  // the same number, so a caller needs a single branch for them.
  EXPECT_EQ(OpenFailure(ComposeConnectionString(path, QStringLiteral("12345678a")), &description), ErrorNumber::WrongPassword);
  EXPECT_EQ(description, QStringLiteral("不是有效的密码。"));
  EXPECT_EQ(OpenFailure(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path), ErrorNumber::WrongPassword);
  // Jet passwords are case-sensitive.
  EXPECT_EQ(OpenFailure(ComposeConnectionString(path, QString::fromLatin1(kAccountSetPassword).toUpper())),
            ErrorNumber::WrongPassword);
}

TEST(Connection, PasswordIsEightDigitsAndALowerCaseLetter) {
  const QString password = QString::fromLatin1(kAccountSetPassword);
  // Stops the test when the length is wrong, because the checks below index positions 0 to 8.
  ASSERT_EQ(password.size(), 9);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(password[i].isDigit());
  EXPECT_TRUE(password[8].isLower());
}

TEST(Connection, TemplateFileWithoutPasswordOpensWithAnyString) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("样板.T16"));
  // With no password set on the file, a password in the connection string is ignored and not held
  // against the caller.
  CreateDatabase(path, QString());
  EXPECT_NO_THROW(OpenConnection(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path));
  EXPECT_NO_THROW(OpenConnection(AccountSetConnectionString(path)));
}

TEST(Connection, CreateRefusesAnExistingFile) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("a.P16"));
  CreateDatabase(path, QStringLiteral("x"));
  // Taken between the two calls: the second must throw and also leave the first database, with its
  // password, unchanged.
  const QByteArray before = FileBytes(path);
  EXPECT_THROW(CreateDatabase(path, QString()), DataError);
  EXPECT_EQ(FileBytes(path), before);
}

TEST(Connection, ReportsMissingForeignAndDamagedFilesAndLeavesThemAlone) {
  ScratchFolder folder;
  QString description;
  const QString missing = folder.path(QStringLiteral("无.P16"));
  EXPECT_EQ(OpenFailure(AccountSetConnectionString(missing), &description), ErrorNumber::Unspecified);
  EXPECT_EQ(description, FileNotFoundText(missing));
  // SQLite by default creates a file that is not there. Opening an account set must not, or a
  // mistyped path would leave an empty file behind.
  EXPECT_FALSE(QFile::exists(missing));

  const QString text = folder.path(QStringLiteral("text.P16"));
  {
    QFile file(text);
    file.open(QIODevice::WriteOnly);
    file.write("这不是数据库 — just some words, long enough to look like a header of some kind.");
  }
  // The bytes are kept to show that a refused open writes nothing into a file that belongs to
  // something else.
  const QByteArray textBytes = FileBytes(text);
  EXPECT_EQ(OpenFailure(AccountSetConnectionString(text), &description), ErrorNumber::Unspecified);
  EXPECT_EQ(description, NotADatabaseText(text));
  EXPECT_EQ(FileBytes(text), textBytes);

  const QString empty = folder.path(QStringLiteral("empty.P16"));
  // Opening for writing creates the file, and the temporary closes it at the end of the statement
  // with a length of zero.
  QFile(empty).open(QIODevice::WriteOnly);
  // SQLite itself accepts a file of zero bytes as a new, empty database, so this refusal has to
  // come from the connection layer.
  EXPECT_EQ(OpenFailure(AccountSetConnectionString(empty), &description), ErrorNumber::Unspecified);
  EXPECT_EQ(description, NotADatabaseText(empty));
  EXPECT_EQ(QFile(empty).size(), 0);

  // A real account set with its pages overwritten after the header.
  const QString damaged = folder.path(QStringLiteral("damaged.P16"));
  {
    auto connection = NewAccountSet(damaged);
    connection->Execute(QStringLiteral("CREATE TABLE t (a TEXT(10))"));
    connection->Execute(QStringLiteral("INSERT INTO t VALUES ('x')"));
    // Closed before the bytes are overwritten, so that no open connection still holds pages of the
    // file or writes to it later.
    connection->Close();
  }
  {
    QFile file(damaged);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    // The first 100 bytes are SQLite's file header and stay as they were. The file still begins
    // like a database, and the damage shows once its pages are read.
    for (qsizetype i = 100; i < bytes.size(); ++i) bytes[i] = char(0xA5);
    // readAll left the position at the end; without the seek the damaged bytes would be appended
    // after the good ones.
    file.seek(0);
    file.write(bytes);
  }
  const QByteArray damagedBytes = FileBytes(damaged);
  EXPECT_EQ(OpenFailure(AccountSetConnectionString(damaged), &description), ErrorNumber::Unspecified);
  EXPECT_EQ(description, NotADatabaseText(damaged)) << description.toStdString();
  EXPECT_EQ(FileBytes(damaged), damagedBytes);
}

TEST(Connection, ReportsJetErrorsForBadStatements) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("e.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 票据种类表 (票据种类 TEXT(50), 排序 LONG)"));
  struct Case {
    const char* sql;
    long number;
    // Compared as a beginning, since a syntax error's text may go on with details of the
    // statement.
    const char* startOfText;
  } cases[] = {
      {"SELECT * FROM 不存在", ErrorNumber::NoSuchTable, "数据库引擎找不到输入表或查询 '不存在'。"},
      {"SELECT 无此列 FROM 票据种类表", ErrorNumber::MissingParameter, "至少一个参数没有被指定值。"},
      {"SELECT 票据种类 FROM 票据种类表 WHERE", ErrorNumber::SyntaxError, "语法错误"},
      {"SELECT Foo(票据种类) FROM 票据种类表", ErrorNumber::SyntaxError, "表达式中 'foo' 函数未定义。"},
      {"CREATE TABLE 票据种类表 (a LONG)", ErrorNumber::SyntaxError, "表 '票据种类表' 已存在。"},
  };
  // The cases share one connection on purpose: a failed statement must leave it usable for the
  // next.
  for (const Case& c : cases) {
    try {
      connection->Execute(QString::fromUtf8(c.sql));
      ADD_FAILURE() << c.sql;
    } catch (const DataError& e) {
      EXPECT_EQ(e.number(), c.number) << c.sql;
      EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(c.startOfText))) << c.sql << " " << e.description().toStdString();
      // Exactly one entry even after several failures, so a new statement drops the errors of the
      // one before. It is an assertion because the next line reads entry 0.
      ASSERT_EQ(connection->Errors().size(), 1u);
      EXPECT_EQ(connection->Errors()[0].Number, c.number);
    }
  }
  // A statement that succeeds empties the list as well, so old errors are not taken for new ones.
  connection->Execute(QStringLiteral("SELECT * FROM 票据种类表"));
  EXPECT_TRUE(connection->Errors().empty());
}

// A column the statement computes is a date column only when every text in it has the stored
// date form; any other text makes it a text column.
TEST(Connection, ComputedColumnsOfStoredDatesAreDates) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("d.P16")));
  // The stored form is yyyy-mm-dd, with an optional time in two-digit parts. A one-digit hour,
  // slashes, full-width digits, a trailing line break or an empty text are enough to make the
  // column text.
  struct Case {
    const char* text;
    int type;
  } cases[] = {{"2016-01-05", AdoType::Date},     {"2016-01-05 09:30:00", AdoType::Date}, {"2016-1-5", AdoType::VarWChar},
               {"2016/01/05", AdoType::VarWChar}, {"2016-01-05x", AdoType::VarWChar},     {"2016-01-05 9:30:00", AdoType::VarWChar},
               {"２０１６-01-05", AdoType::VarWChar}, {"2016-01-05\n", AdoType::VarWChar}, {"", AdoType::VarWChar}};
  for (const Case& c : cases) {
    // The inner SELECT makes the value a column to the outer one. A date-like literal selected
    // directly stays a string, as the test of expression columns further down shows.
    const auto rs = connection->Execute(QStringLiteral("SELECT 值 FROM (SELECT '%1' AS 值)").arg(QString::fromUtf8(c.text)));
    EXPECT_EQ(rs->Fields().Item(0).Type(), c.type) << c.text;
  }
  // Read as one column: a text that is no date among dates makes the column text.
  const auto mixed = connection->Execute(QStringLiteral("SELECT 值 FROM (SELECT '2016-01-05' AS 值 UNION ALL SELECT '明天')"));
  // The first row alone would pass for a date, so the type cannot be settled from it; the rows
  // after it count too.
  EXPECT_EQ(mixed->Fields().Item(0).Type(), AdoType::VarWChar);
}

// Sorting keeps Jet's order whatever the statement sorts by: a table's text column and a text the
// statement computes by pinyin (Latin before Han), a date column by date, a number by value.
TEST(Connection, SortsTextsByPinyinAndDatesAndNumbersByValue) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("s.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 城市 (ID COUNTER, 名称 TEXT(20), 日期 DATETIME, 人口 LONG)"));
  connection->Execute(QStringLiteral("INSERT INTO 城市 (名称, 日期, 人口) VALUES ('上海', #2016-10-01#, 24)"));
  connection->Execute(QStringLiteral("INSERT INTO 城市 (名称, 日期, 人口) VALUES ('北京', #2016-01-02 09:30:00#, 100)"));
  connection->Execute(QStringLiteral("INSERT INTO 城市 (名称, 日期, 人口) VALUES ('Zurich', #2016-01-02#, 9)"));
  connection->Execute(QStringLiteral("INSERT INTO 城市 (名称, 日期, 人口) VALUES ('重庆', #2015-12-31#, 31)"));
  // Runs a statement and collects its first column as text in the order the rows arrive.
  const auto column = [&](const QString& sql) {
    QStringList values;
    for (auto rs = connection->Execute(sql); !rs->Eof(); rs->MoveNext()) values << rs->Fields().Item(0).Value().toString();
    return values;
  };
  // By pinyin: bei'jing, chong'qing, shang'hai. The first character of 重庆 can also be read zhong,
  // which would wrongly put it after 上海.
  const QStringList pinyin = {"Zurich", "北京", "重庆", "上海"};
  EXPECT_EQ(column(QStringLiteral("SELECT 名称 FROM 城市 ORDER BY 名称")), pinyin);
  EXPECT_EQ(column(QStringLiteral("SELECT 名称 FROM 城市 ORDER BY 城市.名称")), pinyin);
  // The sort key is an alias for a computed text, which has no table column behind it to bring its
  // own sort order.
  EXPECT_EQ(column(QStringLiteral("SELECT 名称 & '' AS 名 FROM 城市 ORDER BY 名")), pinyin);
  EXPECT_EQ(column(QStringLiteral("SELECT 名 FROM (SELECT 名称 & '' AS 名 FROM 城市) ORDER BY 名")), pinyin);
  // Only 北京, with 100, comes from the first half and the other three from the second. The expected
  // order shows that the sort runs over the joined rows.
  EXPECT_EQ(column(QStringLiteral("SELECT 名称 FROM 城市 WHERE 人口>50 UNION ALL SELECT 名称 & '' FROM 城市 WHERE 人口<50 ORDER BY 名称")),
            pinyin);
  // 北京 and Zurich share a day; the 09:30 makes 北京 the later one, so it comes first in descending
  // order.
  EXPECT_EQ(column(QStringLiteral("SELECT 名称 FROM 城市 ORDER BY 日期 DESC")), QStringList({"上海", "北京", "Zurich", "重庆"}));
  // By value 9, 24, 31, 100. Sorted as text, 100 would come first.
  EXPECT_EQ(column(QStringLiteral("SELECT 名称 FROM 城市 ORDER BY 人口")), QStringList({"Zurich", "上海", "重庆", "北京"}));
}

TEST(Connection, StoresJetValuesAndReadsThemBackAsJetDoes) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("v.P16")));
  connection->Execute(QStringLiteral(
      "CREATE TABLE 值 (ID COUNTER, 文本 TEXT(20), 备注 MEMO, 整数 LONG, 短 SHORT, 实数 DOUBLE, 金额 CURRENCY, "
      "日期 DATETIME, 是否 BIT, 图 OLEObject)"));
  long affected = 0;
  // Several values arrive in another form than their column's: '42' is a text for a LONG, +-1.5
  // carries two signs and 5 goes into a Yes/No column. The reads below show what each turned into.
  connection->Execute(QStringLiteral("INSERT INTO 值 (文本, 备注, 整数, 短, 实数, 金额, 日期, 是否) VALUES "
                                     "('0012', '0012', '42', 7, +-1.5, 0.1, #2024-03-05 13:04:05#, 5)"),
                      &affected);
  EXPECT_EQ(affected, 1);
  // Puts an empty text beside a Null; the two must still differ when read back.
  connection->Execute(QStringLiteral("INSERT INTO 值 (文本, 备注) VALUES ('', NULL)"));
  // Added as doubles, 0.1 and 0.2 give 0.30000000000000004. A currency counts ten-thousandths, so
  // the sum must come back as exactly 3000 of them.
  connection->Execute(QStringLiteral("UPDATE 值 SET 金额 = 金额 + 0.2 WHERE ID = 1"));

  auto rs = connection->Execute(QStringLiteral("SELECT * FROM 值 ORDER BY ID"));
  ASSERT_EQ(rs->RecordCount(), 2);
  struct Expect {
    const char* field;
    int type;
    // The declared number of characters for TEXT, and the width in bytes for numbers, dates and
    // Yes/No.
    long size;
  } types[] = {{"ID", AdoType::Integer, 4},     {"文本", AdoType::VarWChar, 20}, {"备注", AdoType::LongVarWChar, 536870910},
               {"整数", AdoType::Integer, 4},   {"短", AdoType::SmallInt, 2},   {"实数", AdoType::Double, 8},
               {"金额", AdoType::Currency, 8},  {"日期", AdoType::Date, 8},     {"是否", AdoType::Boolean, 2},
               {"图", AdoType::LongVarBinary, 1073741823}};
  for (const Expect& e : types) {
    EXPECT_EQ(rs->Fields().Item(QString::fromUtf8(e.field)).Type(), e.type) << e.field;
    EXPECT_EQ(rs->Fields().Item(QString::fromUtf8(e.field)).DefinedSize(), e.size) << e.field;
  }
  EXPECT_EQ(rs->Fields().Item(QStringLiteral("id")).Value().type(), automation::vbLong);  // names ignore case
  EXPECT_EQ(rs->Fields()[QStringLiteral("文本")].Value().toString(), QStringLiteral("0012"));
  EXPECT_EQ(rs->Fields()[QStringLiteral("备注")].Value().toString(), QStringLiteral("0012"));
  EXPECT_EQ(rs->Fields()[QStringLiteral("整数")].Value().type(), automation::vbLong);  // '42' went in as a number
  EXPECT_EQ(rs->Fields()[QStringLiteral("整数")].Value().toLong(), 42);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 值 WHERE 整数 > 5")).toLong(), 1);
  EXPECT_EQ(rs->Fields()[QStringLiteral("实数")].Value().toDouble(), -1.5);
  const Variant amount = rs->Fields()[QStringLiteral("金额")].Value();
  EXPECT_EQ(amount.type(), automation::vbCurrency);
  EXPECT_EQ(amount.rawCurrency(), 3000);  // 0.3 exactly
  const Variant date = rs->Fields()[QStringLiteral("日期")].Value();
  EXPECT_EQ(date.type(), automation::vbDate);
  // The date comes back as an OLE date, a count of days whose fraction is the time, so the seconds
  // have to survive storage too.
  EXPECT_DOUBLE_EQ(date.rawDouble(), automation::ToOleDate(2024, 3, 5, 13, 4, 5));
  const Variant yes = rs->Fields()[QStringLiteral("是否")].Value();
  EXPECT_EQ(yes.type(), automation::vbBoolean);
  // The 5 written above reads back as -1, the value of True in VB.
  EXPECT_EQ(yes.rawInt16(), -1);
  EXPECT_TRUE(rs->Fields()[QStringLiteral("图")].Value().isNull());
  rs->MoveNext();
  // The empty text is a string of length zero, not Null, while 备注 in the same row stays Null.
  EXPECT_TRUE(rs->Fields()[QStringLiteral("文本")].Value().isString());
  EXPECT_EQ(rs->Fields()[QStringLiteral("文本")].Value().toString(), QString());
  EXPECT_TRUE(rs->Fields()[QStringLiteral("备注")].Value().isNull());
  EXPECT_EQ(rs->Fields()[QStringLiteral("是否")].Value().rawInt16(), 0);  // Yes/No is never Null
  EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].Value().toLong(), 2);
}

TEST(Connection, YesNoColumnsHoldMinusOneWhateverIsWritten) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("b.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 打印方案表 (打印机名称 TEXT(50), 默认 BIT)"));
  for (const char* name : {"甲", "乙", "丙"})
    connection->Execute(QStringLiteral("INSERT INTO 打印方案表 (打印机名称, 默认) VALUES ('%1', 0)").arg(QString::fromUtf8(name)));
  connection->Execute(QStringLiteral("UPDATE 打印方案表 SET 默认=0"));
  // Writes 1, as callers may do for true; the column has to hold -1 all the same.
  connection->Execute(QStringLiteral("UPDATE 打印方案表 SET 默认=1 WHERE 打印机名称='乙'"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 默认 FROM 打印方案表 WHERE 打印机名称='乙'")).rawInt16(), -1);
  // True stands for -1 in Jet, so a 1 kept as it was written would not be found here.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 打印方案表 WHERE 默认=True")).toLong(), 1);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 打印机名称 FROM 打印方案表 WHERE 默认=True")).toString(), QStringLiteral("乙"));
  // True is -1, so the chosen scheme sorts after the others in descending order.
  auto rs = connection->Execute(QStringLiteral("SELECT * FROM 打印方案表 ORDER BY 默认 DESC"));
  rs->MoveLast();
  EXPECT_EQ(rs->Fields()[QStringLiteral("打印机名称")].Value().toString(), QStringLiteral("乙"));
  // A Null written to a Yes/No column becomes 0, so all three rows match afterwards.
  connection->Execute(QStringLiteral("UPDATE 打印方案表 SET 默认=NULL"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 打印方案表 WHERE 默认=0")).toLong(), 3);
}

TEST(Connection, ComparesTextIgnoringCaseAndSortsInPinyinOrder) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("c.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 名单 (名称 TEXT(20))"));
  for (const char* name : {"上海", "北京", "abc", "ABD", "重庆", "安徽"})
    connection->Execute(QStringLiteral("INSERT INTO 名单 VALUES ('%1')").arg(QString::fromUtf8(name)));
  // 'ABC' finds the row abc; ABD is a different text, so the count is 1.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 名单 WHERE 名称='ABC'")).toLong(), 1);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 名单 WHERE 名称 LIKE 'ab*'")).toLong(), 2);
  // The percent sign and the underscore work as wildcards beside Jet's star: abc and ABD both have
  // a b followed by exactly one character.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 名单 WHERE 名称 LIKE '%b_'")).toLong(), 2);
  auto rs = connection->Execute(QStringLiteral("SELECT 名称 FROM 名单 ORDER BY 名称"));
  QStringList order;
  for (; !rs->Eof(); rs->MoveNext()) order << rs->Fields().Item(0).Value().toString();
  // an'hui, bei'jing, chong'qing, shang'hai after the Latin letters.
  EXPECT_EQ(order, QStringList({"abc", "ABD", "安徽", "北京", "重庆", "上海"}));
}

TEST(Connection, RunsVbFunctionsAndJetOperatorsInStatements) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("f.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 凭证 (凭证字 TEXT(10), 凭证号 LONG, 金额 CURRENCY, 日期 DATETIME, 备注 TEXT(50))"));
  // The single row supplies the values the cases rely on: a Null 备注, an amount between 1000 and
  // 2000 for Switch, and 31 January, whose next month is shorter.
  connection->Execute(QStringLiteral("INSERT INTO 凭证 VALUES ('记', 12, 1234.5, #2024-01-31#, NULL)"));
  // Some results are easy to get wrong. STR keeps a place for the sign, so 12 becomes ' 12' and
  // the first case has two blanks after the dash. A month after 31 January 2024 is 29 February,
  // and day 0 of March is that same day. Switch gives Null when no condition holds, and COUNT
  // counts a 0 because it is not Null.
  struct Case {
    const char* expression;
    Variant expected;
  } cases[] = {
      {"凭证字+ ' - '+STR(凭证号)", Variant("记 -  12")},
      {"STR(金额)", Variant(" 1234.5")},
      {"STR(-凭证号)", Variant("-12")},
      {"STR(1000000000000000)", Variant(" 1E+15")},
      {"凭证字 & 凭证号", Variant("记12")},
      {"备注 & 'x'", Variant("x")},
      {"IIF(备注 IS NULL,'',备注)", Variant("")},
      {"Nz(备注, '无')", Variant("无")},
      {"Format(金额,'#,##0.00')", Variant("1,234.50")},
      {"Year(日期)", Variant(int16_t(2024))},
      {"Month(日期)", Variant(int16_t(1))},
      {"Left(凭证字 & 'abc', 2)", Variant("记a")},
      {"Len('汉字ab')", Variant(int32_t(4))},
      {"UCase('ab')", Variant("AB")},
      {"InStr('abcabc','c')", Variant(int32_t(3))},
      {"Val('12.5元')", Variant(12.5)},
      {"CLng('7') + 1", Variant(int32_t(8))},
      {"Int(-1.5)", Variant(-2.0)},
      {"7 \\ 2", Variant(int32_t(3))},
      {"7 MOD 4", Variant(int32_t(3))},
      {"7 / 2", Variant(3.5)},
      {"DateDiff('d', #2024-01-01#, 日期)", Variant(int32_t(30))},
      {"Day(DateAdd('m', 1, 日期))", Variant(int16_t(29))},
      {"Format(DateAdd('m', 1, 日期), 'yyyy-mm-dd')", Variant("2024-02-29")},
      {"日期 + 1 > #2024-01-31#", Variant(int32_t(-1))},
      {"凭证字 LIKE '记*'", Variant(int32_t(-1))},
      {"(凭证号 = 13) OR (备注 IS NOT NULL)", Variant(int32_t(0))},
      {"'5' + 3", Variant(int32_t(8))},
      {"Switch(金额>2000,'大',金额>1000,'中',金额>0,'小')", Variant("中")},
      {"IIf(Switch(金额<0,'负') Is Null,'无',Switch(金额<0,'负'))", Variant("无")},
      {"Abs(-金额)", Variant(1234.5)},
      {"CSTR(COUNT(IIF(备注 IS NULL,0,1)))", Variant("1")},
      {"DateSerial(2024, 2 + 1, 0)", Variant::Date(automation::ToOleDate(2024, 2, 29))},
  };
  for (const Case& c : cases) {
    // The table has one row, so each expression yields one value. Both sides are compared as text;
    // the types of expressions are looked at in the next test.
    const Variant got = Scalar(*connection, QStringLiteral("SELECT %1 FROM 凭证").arg(QString::fromUtf8(c.expression)));
    EXPECT_EQ(got.toString(), c.expected.toString()) << c.expression << " gave " << got.toString().toStdString();
  }
}

TEST(Connection, ExpressionColumnsTakeTheTypeOfTheirValues) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("x.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE t (d DATETIME, n LONG, m CURRENCY)"));
  connection->Execute(QStringLiteral("INSERT INTO t VALUES (#2024-01-05#, 1, 2.5)"));
  connection->Execute(QStringLiteral("INSERT INTO t VALUES (#2024-03-05 08:30:00#, 2, 3)"));
  // Format and the literal give texts that look like dates and must stay strings, while MAX over a
  // date column must stay a date. The sum of a currency column comes back as a Double.
  auto rs = connection->Execute(QStringLiteral(
      "SELECT MAX(d) AS 最后, MIN(n) AS 最小, SUM(m) AS 合计, Format(MAX(d),'yyyy-mm-dd') AS 文本, '2024-01-01' AS 常量, "
      "COUNT(*) AS 行数 FROM t"));
  struct Expect {
    const char* field;
    int varType;
  } expects[] = {{"最后", automation::vbDate},   {"最小", automation::vbLong},   {"合计", automation::vbDouble},
                 {"文本", automation::vbString}, {"常量", automation::vbString}, {"行数", automation::vbLong}};
  for (const Expect& e : expects)
    EXPECT_EQ(rs->Fields()[QString::fromUtf8(e.field)].Value().type(), e.varType) << e.field;
  // The later row carries a time, and MAX must return it with the 08:30 intact.
  EXPECT_DOUBLE_EQ(rs->Fields()[QStringLiteral("最后")].Value().rawDouble(), automation::ToOleDate(2024, 3, 5, 8, 30, 0));
  EXPECT_EQ(rs->Fields()[QStringLiteral("文本")].Value().toString(), QStringLiteral("2024-03-05"));
}

TEST(Connection, SumsOfMoneyAreExactToFourDecimals) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("sum.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 凭证 (金额 CURRENCY, 数 LONG, 比 DOUBLE)"));
  // Adding 0.1 ten times as doubles gives 0.9999999999999999. The long is the largest 32-bit
  // value, so even two of them overflow a 32-bit sum.
  for (int i = 0; i < 10; ++i) connection->Execute(QStringLiteral("INSERT INTO 凭证 VALUES (0.1, 2147483647, 0.123456789)"));
  // The Nulls are skipped by SUM; they neither add to the other two totals nor turn them into
  // Null.
  connection->Execute(QStringLiteral("INSERT INTO 凭证 VALUES (0.2, NULL, NULL)"));
  // Compared for exact equality: ten times 0.1 and one 0.2 must be 1.2 with no rounding left over.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT SUM(金额) FROM 凭证")).toDouble(), 1.2);
  EXPECT_EQ(automation::CCur(Scalar(*connection, QStringLiteral("SELECT SUM(金额) FROM 凭证"))).rawCurrency(), 12000);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT SUM(数) FROM 凭证")).toDouble(), 21474836470.0);  // past 32 bits
  EXPECT_NEAR(Scalar(*connection, QStringLiteral("SELECT SUM(比) FROM 凭证")).toDouble(), 1.23456789, 1e-12);
  // A sum over no rows is Null, not 0, so a caller has to handle Null before using the total.
  EXPECT_TRUE(Scalar(*connection, QStringLiteral("SELECT SUM(金额) FROM 凭证 WHERE 金额 > 5")).isNull());
}

TEST(Connection, SeveralConnectionsShareOneFile) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("m.P16"));
  auto first = NewAccountSet(path);
  first->Execute(QStringLiteral("CREATE TABLE t (a LONG)"));
  Command window;
  // Given a string instead of a connection, the command opens a connection of its own to the same
  // file.
  window.SetActiveConnection(AccountSetConnectionString(path));
  window.ActiveConnection()->CursorLocation = adUseClient;
  first->Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
  // The insert went through the first connection outside a transaction, so the command's
  // connection must see it at once.
  EXPECT_EQ(Scalar(*window.ActiveConnection(), QStringLiteral("SELECT COUNT(*) FROM t")).toLong(), 1);
  window.CommandText = QStringLiteral("INSERT INTO t VALUES (2)");
  long affected = 0;
  window.Execute(&affected);
  EXPECT_EQ(affected, 1);
  // 1 from the first connection and 2 from the command make 3, read on the side that did not write
  // the second row.
  EXPECT_EQ(Scalar(*first, QStringLiteral("SELECT SUM(a) FROM t")).toLong(), 3);
}

TEST(Connection, ACopyOfTheFileAloneHoldsEveryCommittedChange) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("live.P16"));
  auto writer = NewAccountSet(path);
  auto reader = OpenConnection(AccountSetConnectionString(path));  // keeps the file in use, as open windows do
  writer->Execute(QStringLiteral("CREATE TABLE t (a LONG)"));
  writer->Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
  // Rows reach the table in three ways: a plain statement, a transaction and a recordset's batch.
  // They hold 1, 2 and 3, so a sum of 6 shows that none was lost.
  writer->BeginTrans();
  writer->Execute(QStringLiteral("INSERT INTO t VALUES (2)"));
  writer->CommitTrans();
  auto rs = Recordset::Create();
  rs->Open(QStringLiteral("SELECT * FROM t"), writer, adOpenStatic, adLockBatchOptimistic);
  rs->AddNew(QStringList{QStringLiteral("a")}, {Variant(int32_t(3))});
  // Under batch locking AddNew only holds the new row in the recordset; this call writes it to the
  // table.
  rs->UpdateBatch();
  EXPECT_EQ(Scalar(*reader, QStringLiteral("SELECT SUM(a) FROM t")).toLong(), 6);

  // Copied while both connections are open. SQLite folds its log back into the file when the last
  // connection closes, which has not happened yet, so the committed rows must already be in the
  // main file.
  const QString copy = folder.path(QStringLiteral("backup.P16"));
  ASSERT_TRUE(QFile::copy(path, copy));  // the file alone, without its -wal
  EXPECT_EQ(Scalar(*OpenConnection(AccountSetConnectionString(copy)), QStringLiteral("SELECT SUM(a) FROM t")).toLong(), 6);
}

TEST(Connection, TransactionsCommitAndRollBackAndNest) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("tx.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE t (a LONG)"));
  EXPECT_EQ(connection->BeginTrans(), 1);
  connection->Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
  EXPECT_EQ(connection->BeginTrans(), 2);
  connection->Execute(QStringLiteral("INSERT INTO t VALUES (2)"));
  // Undoes the inner level alone. The outer commit then keeps row 1, so the sum is 1; with row 2
  // kept it would be 3.
  connection->RollbackTrans();
  connection->CommitTrans();
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT SUM(a) FROM t")).toLong(), 1);
  connection->BeginTrans();
  // Jet's form with a star after DELETE, which SQLite's own grammar does not accept.
  connection->Execute(QStringLiteral("DELETE * FROM t"));
  connection->RollbackTrans();
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM t")).toLong(), 1);
  // No transaction is open any more, and a commit without one is an error, not a silent success.
  EXPECT_THROW(connection->CommitTrans(), DataError);
}

TEST(Connection, RelationsCascadeUpdatesAndDeletes) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("fk.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 票据模板表 (票据模板名称 TEXT(50) PRIMARY KEY)"));
  connection->Execute(QStringLiteral(
      "CREATE TABLE 模板明细表 (模板明细ID COUNTER, 票据模板名称 TEXT(50), 控件名称 TEXT(50), "
      "CONSTRAINT 关系 FOREIGN KEY (票据模板名称) REFERENCES 票据模板表 (票据模板名称) ON UPDATE CASCADE ON DELETE CASCADE)"));
  // The parent row goes in first, because the relation refuses a detail row whose name is not in
  // the parent table.
  connection->Execute(QStringLiteral("INSERT INTO 票据模板表 VALUES ('增值税')"));
  connection->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称) VALUES ('增值税', '金额')"));
  // Only the parent is renamed; the detail row is read next to show that the new name was carried
  // over.
  connection->Execute(QStringLiteral("UPDATE 票据模板表 SET 票据模板名称='普通' WHERE 票据模板名称='增值税'"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT 票据模板名称 FROM 模板明细表")).toString(), QStringLiteral("普通"));
  connection->Execute(QStringLiteral("DELETE * FROM 票据模板表 WHERE 票据模板名称='普通'"));
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM 模板明细表")).toLong(), 0);
  // The name is in no parent row, so the relation must reject the insert. This shows that foreign
  // keys are enforced, which SQLite leaves off by default.
  EXPECT_THROW(connection->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称) VALUES ('无')")), DataError);
}

TEST(Connection, SchemaRowsetsListTablesAndColumnsButNotTheLayersOwn) {
  ScratchFolder folder;
  auto connection = NewAccountSet(folder.path(QStringLiteral("s.P16")));
  connection->Execute(QStringLiteral("CREATE TABLE 账套设置 (单位名称 TEXT(100), 备份周期 LONG, 退出提醒备份 BIT, 最后备份日期 DATETIME)"));
  connection->Execute(QStringLiteral("CREATE TABLE 打印方案表 (打印机名称 TEXT(50))"));
  auto tables = connection->OpenSchema(adSchemaTables);
  QStringList names;
  for (; !tables->Eof(); tables->MoveNext()) names << tables->Fields()[QStringLiteral("TABLE_NAME")].Value().toString();
  // The tables were created the other way round, so the list comes in order of name, not of
  // creation.
  EXPECT_EQ(names, QStringList({"打印方案表", "账套设置"}));
  // The layer keeps a table of its own in the account set; callers that list tables must not see
  // it.
  EXPECT_FALSE(names.contains(QLatin1String(kSecurityTable)));

  // The restrictions go by position: catalog, schema, table, column. An empty Variant leaves its
  // place unrestricted, so this asks for the columns of one table.
  auto columns = connection->OpenSchema(adSchemaColumns, {Variant(), Variant(), Variant("账套设置")});
  // Keyed by column name, so the check does not depend on the order in which the columns are
  // listed.
  std::map<QString, int> types;
  for (; !columns->Eof(); columns->MoveNext()) {
    EXPECT_EQ(columns->Fields()[QStringLiteral("TABLE_NAME")].Value().toString(), QStringLiteral("账套设置"));
    types[columns->Fields()[QStringLiteral("COLUMN_NAME")].Value().toString()] =
        columns->Fields()[QStringLiteral("DATA_TYPE")].Value().toLong();
  }
  // The numbers are ADO's type codes: 202 for variable-length text, 3 for a long, 11 for Yes/No
  // and 7 for a date.
  EXPECT_EQ(types, (std::map<QString, int>{{"单位名称", 202}, {"备份周期", 3}, {"退出提醒备份", 11}, {"最后备份日期", 7}}));
  // With the fourth place filled as well, the rowset narrows to a single column, whose declared
  // length of 100 is then read from it.
  auto one = connection->OpenSchema(adSchemaColumns, {Variant(), Variant(), Variant("账套设置"), Variant("单位名称")});
  EXPECT_EQ(one->RecordCount(), 1);
  EXPECT_EQ(one->Fields()[QStringLiteral("CHARACTER_MAXIMUM_LENGTH")].Value().toLong(), 100);
}

}  // namespace
}  // namespace data
