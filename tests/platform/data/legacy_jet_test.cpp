/*
 * Reads Jet database files through the same connection and recordset calls that serve the
 * program's own account sets. A path is put into a connection string and opened; tables and
 * columns then come from OpenSchema, rows from Execute, and refusals arrive as DataError. Such a
 * file can be read but not changed, either opened directly or named in brackets as an external
 * table in an account set's statement. The sample files come from the fixtures folder, and
 * whatever a test writes goes into a scratch folder of its own.
 */
#include "platform/data/legacy_jet.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/automation/vb_dates.h"
#include "platform/data/jet_types.h"
#include "platform/data/data_test_support.h"

namespace data {
namespace {

using automation::Variant;
using testing::Scalar;
using testing::ScratchFolder;

// VD_FIXTURES_DIR has to be defined by the build as a string literal, because it is joined to the
// next literal at compile time.
QString Fixture(const char* name) { return QStringLiteral(VD_FIXTURES_DIR "/jet/") + QString::fromLatin1(name); }

// The string carries no password; tests that need one use ComposeConnectionString instead.
std::shared_ptr<Connection> OpenJet(const QString& path) {
  return OpenConnection(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
}

TEST(LegacyJet, ListsTablesAndColumnsOfATemplateFile) {
  auto connection = OpenJet(Fixture("data-V2000-test.mdb"));
  EXPECT_TRUE(connection->readOnly());
  auto tables = connection->OpenSchema(adSchemaTables);
  QStringList names;
  for (; !tables->Eof(); tables->MoveNext()) names << tables->Fields()[QStringLiteral("TABLE_NAME")].Value().toString();
  // A list is compared, so the order in which the tables are reported counts as well.
  EXPECT_EQ(names, QStringList({"Table1", "Table2", "Table3", "Table4"}));

  // The restrictions go by position: catalog, schema, table name. The two empty Variants leave the
  // first two open, so only the columns of Table1 come back.
  auto columns = connection->OpenSchema(adSchemaColumns, {Variant(), Variant(), Variant("Table1")});
  // Keyed by column name, so the order in which the schema rows arrive does not matter.
  std::map<QString, int> types;
  for (; !columns->Eof(); columns->MoveNext())
    types[columns->Fields()[QStringLiteral("COLUMN_NAME")].Value().toString()] = columns->Fields()[QStringLiteral("DATA_TYPE")].Value().toLong();
  EXPECT_EQ(types, (std::map<QString, int>{{"A", AdoType::VarWChar}, {"B", AdoType::VarWChar}, {"C", AdoType::UnsignedTinyInt},
                                           {"D", AdoType::SmallInt}, {"E", AdoType::Integer}, {"F", AdoType::Double},
                                           {"G", AdoType::Date}, {"H", AdoType::Currency}, {"I", AdoType::Boolean}}));
}

TEST(LegacyJet, ReadsRowsWithTheirTypes) {
  auto connection = OpenJet(Fixture("data-V2000-test.mdb"));
  auto rs = connection->Execute(QStringLiteral("SELECT * FROM Table1 WHERE A='abcdefg'"));
  ASSERT_EQ(rs->RecordCount(), 1);
  // The size the column was declared with, not the length of the seven letters stored in it.
  EXPECT_EQ(rs->Fields()[QStringLiteral("A")].DefinedSize(), 50);
  EXPECT_EQ(rs->Fields()[QStringLiteral("B")].Value().toString(), QStringLiteral("hijklmnop"));
  EXPECT_EQ(rs->Fields()[QStringLiteral("C")].Value().toLong(), 2);
  EXPECT_EQ(rs->Fields()[QStringLiteral("D")].Value().toLong(), 222);
  EXPECT_EQ(rs->Fields()[QStringLiteral("E")].Value().toLong(), 333333333);
  EXPECT_DOUBLE_EQ(rs->Fields()[QStringLiteral("F")].Value().toDouble(), 444.555);
  // A date is held as a count of days from 1899-12-30, so the raw number must match exactly.
  EXPECT_DOUBLE_EQ(rs->Fields()[QStringLiteral("G")].Value().rawDouble(), automation::ToOleDate(1974, 9, 21));
  // Currency is a whole number of ten-thousandths: 35000 stands for 3.5.
  EXPECT_EQ(rs->Fields()[QStringLiteral("H")].Value().rawCurrency(), 35000);
  EXPECT_EQ(rs->Fields()[QStringLiteral("I")].Value().type(), automation::vbBoolean);
  // The type is checked before the raw value, because True has to come back as a VB Boolean of -1
  // and not as the number 1.
  EXPECT_EQ(rs->Fields()[QStringLiteral("I")].Value().rawInt16(), -1);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM Table1 WHERE I=False")).toLong(), 1);
}

// The count afterwards shows that the refused DELETE took no row with it.
TEST(LegacyJet, IsReadOnly) {
  auto connection = OpenJet(Fixture("data-V2000-test.mdb"));
  EXPECT_THROW(connection->Execute(QStringLiteral("DELETE * FROM Table1")), DataError);
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM Table1")).toLong(), 2);
}

// The password is asked for on each way in: a string with a wrong one, a string with none, and an
// external table in a statement run on another connection.
TEST(LegacyJet, AsksForTheDatabasePasswordOfAProtectedFile) {
  EXPECT_EQ(JetDatabasePassword(Fixture("password-V2000_with-password.mdb")), QStringLiteral("password"));
  EXPECT_EQ(JetDatabasePassword(Fixture("password-V2000_no-password.mdb")), QString());
  EXPECT_EQ(JetDatabasePassword(Fixture("data-V2000-test.mdb")), QString());

  const QString locked = Fixture("password-V2000_with-password.mdb");
  // An empty password, one differing only in the case of a letter, and an unrelated one: all must
  // fail alike, with the same number and message.
  for (const QString& wrong : {QStringLiteral(""), QStringLiteral("Password"), QStringLiteral("x")}) {
    try {
      OpenConnection(data::ComposeConnectionString(locked, wrong));
      ADD_FAILURE() << wrong.toStdString();
    } catch (const DataError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::WrongPassword);
      EXPECT_EQ(e.description(), QStringLiteral("不是有效的密码。"));
    }
  }
  EXPECT_THROW(OpenJet(locked), DataError);
  auto opened = OpenConnection(data::ComposeConnectionString(locked, QStringLiteral("password")));
  auto plain = OpenJet(Fixture("password-V2000_no-password.mdb"));
  // The same table with and without the password.
  EXPECT_EQ(opened->OpenSchema(adSchemaTables)->RecordCount(), plain->OpenSchema(adSchemaTables)->RecordCount());
  // A file without a password opens whatever password the string carries, as Jet does.
  EXPECT_NO_THROW(OpenConnection(data::ComposeConnectionString(Fixture("password-V2000_no-password.mdb"), QStringLiteral("x"))));

  // An external table of a protected file: the statement names no password.
  ScratchFolder folder;
  auto connection = testing::NewAccountSet(folder.path(QStringLiteral("a.P16")));
  auto tables = opened->OpenSchema(adSchemaTables);
  // The name comes from the connection opened with the password, so the statement below names a
  // table that exists and can fail only over the password.
  const QString table = tables->Fields()[QStringLiteral("TABLE_NAME")].Value().toString();
  try {
    connection->Execute(QStringLiteral("SELECT * FROM [%1].[%2]").arg(locked, table));
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::WrongPassword);
  }
  const QString protectedSet = folder.path(QStringLiteral("b.P16"));
  // The returned connection is let go at the end of this statement, before the set is read as an
  // external table.
  testing::NewAccountSet(protectedSet)->Execute(QStringLiteral("CREATE TABLE t (a LONG)"));
  EXPECT_THROW(connection->Execute(QStringLiteral("SELECT * FROM [%1].t").arg(protectedSet)), DataError);
}

TEST(LegacyJet, ReadsNumericTypes) {
  auto numeric = OpenJet(Fixture("data-V2000-numeric.mdb"));
  auto tables = numeric->OpenSchema(adSchemaTables);
  // The next line reads the first row, so an empty list has to stop the test here.
  ASSERT_FALSE(tables->Eof());
  const QString table = tables->Fields()[QStringLiteral("TABLE_NAME")].Value().toString();
  auto rs = numeric->Execute(QStringLiteral("SELECT * FROM [%1]").arg(table));
  EXPECT_GT(rs->Fields().Count(), 0);
}

TEST(LegacyJet, ServesAsAnExternalSourceForTheAccountSet) {
  ScratchFolder folder;
  auto connection = testing::NewAccountSet(folder.path(QStringLiteral("import.P16")));
  long affected = 0;
  // SELECT INTO creates 导入 in the account set and copies the rows over from the Jet file; affected
  // receives the number copied, both rows of Table1.
  connection->Execute(QStringLiteral("SELECT A, E INTO 导入 FROM [%1].Table1").arg(Fixture("data-V2000-test.mdb")), &affected);
  EXPECT_EQ(affected, 2);
  // The sum equals the E of the row read in ReadsRowsWithTheirTypes, so the other row adds nothing
  // to it.
  EXPECT_EQ(Scalar(*connection, QStringLiteral("SELECT SUM(E) FROM 导入")).toLong(), 333333333);
}

TEST(LegacyJet, RefusesAFileThatIsNoJetDatabase) {
  ScratchFolder folder;
  const QString path = folder.path(QStringLiteral("bad.T16"));
  {
    // The inner block closes the file, which writes out its buffered bytes before OpenJet reads
    // them.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray bytes(4096, '\0');
    // Puts the Jet signature at offset 4 and replaces 15 bytes with 15, so the size stays 4096.
    // The file looks like Jet at its start but has nothing usable behind it, so recognising the
    // signature alone is not enough to open it.
    bytes.replace(4, 15, "Standard Jet DB");
    file.write(bytes);
  }
  try {
    OpenJet(path);
    ADD_FAILURE();
  } catch (const DataError& e) {
    // The message must be the one NotADatabaseText builds for this path, not an error from deeper
    // in the reader.
    EXPECT_EQ(e.description(), NotADatabaseText(path));
  }
}

}  // namespace
}  // namespace data
