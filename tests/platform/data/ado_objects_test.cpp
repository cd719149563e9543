// The data layer's objects as scripts reach them through CreateObject("ADODB.…").

#include "platform/data/ado_objects.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>

#include "platform/automation/byte_array.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/error.h"
#include "platform/data/ado_constants.h"
#include "platform/data/data_test_support.h"
#include "platform/data/recordset.h"
#include "platform/script/script_control.h"
#include "support/load_factor.h"

namespace data {
namespace {

using automation::Variant;
using testing::AccountSetConnectionString;
using testing::ScratchFolder;

// A script control with the ADO classes registered, and a fresh account set.
class AdoScript : public ::testing::Test {
 protected:
  AdoScript()
  {
    RegisterAdoClasses();
    path_ = folder_.path(QStringLiteral("脚本.P16"));
    CreateDatabase(path_, QString::fromLatin1(kAccountSetPassword));
    connectionString_ = AccountSetConnectionString(path_);
  }
  // Runs Function `name`(cs) of the code, cs being the account set's connection string.
  Variant Run(const QString& code, const QString& name = QStringLiteral("Test"))
  {
    sc_.AddCode(code);
    Variant arg(connectionString_);
    return sc_.Run(name, std::span<Variant>(&arg, 1));
  }
  std::shared_ptr<Connection> Direct() { return OpenConnection(connectionString_); }

  ScratchFolder folder_;
  QString path_;
  QString connectionString_;
  script::ScriptControl sc_;
};

TEST_F(AdoScript, ClassesAreRegistered)
{
  for (const char* id : {"ADODB.Connection", "ADODB.Recordset", "ADODB.Stream", "ADODB.Command", "adodb.recordset"})
    EXPECT_TRUE(automation::IsClassRegistered(QString::fromLatin1(id))) << id;
}

TEST_F(AdoScript, CreatesInsertsAndLoopsOverRows)
{
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn, rs, n, s, t
  Set cn = CreateObject("ADODB.Connection")
  t = cn.State
  cn.Open cs
  t = t & "," & cn.State
  cn.Execute "CREATE TABLE 客户 (编号 LONG, 名称 TEXT(50), 金额 CURRENCY)"
  cn.Execute "INSERT INTO 客户 VALUES (1, '张三', 10.5)"
  cn.Execute "INSERT INTO 客户 VALUES (2, '李四', 20)"
  cn.Execute "INSERT INTO 客户 VALUES (3, '王五', 30)", n
  t = t & "," & n
  cn.Execute "UPDATE 客户 SET 金额 = 金额 + 1 WHERE 编号 >= 2", n
  t = t & "," & n
  Set rs = CreateObject("ADODB.Recordset")
  rs.CursorLocation = 3
  rs.Open "SELECT * FROM 客户 ORDER BY 编号", cn, 3, 3
  t = t & "," & rs.State & "," & rs.RecordCount & "," & rs.Fields.Count
  s = ""
  Do Until rs.EOF
    s = s & rs("名称") & "=" & rs.Fields("金额").Value & ";"
    rs.MoveNext
  Loop
  t = t & "," & s & rs.EOF
  rs.Close
  cn.Close
  Test = t & "," & rs.State & "," & cn.State
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("0,1,1,2,1,3,3,张三=10.5;李四=21;王五=31;True,0,0"));
}

TEST_F(AdoScript, AddNewUpdateAndEditsThroughTheDefaultMember)
{
  Direct()->Execute(QStringLiteral("CREATE TABLE 物品 (ID COUNTER PRIMARY KEY, 名称 TEXT(20), 数量 LONG)"));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim rs, t
  Set rs = CreateObject("ADODB.Recordset")
  rs.CursorLocation = 3
  rs.Open "物品", cs, 3, 3
  t = rs.RecordCount & "," & rs.EOF & "," & rs.BOF
  rs.AddNew
  rs("名称") = "钢笔"
  rs("数量") = 5
  rs.Update
  rs.AddNew Array("名称", "数量"), Array("铅笔", 7)
  rs.AddNew
  rs.Fields("名称").Value = "橡皮"
  rs.Fields("数量") = 2
  rs.Update
  t = t & "," & rs.RecordCount
  rs.MoveFirst
  rs("数量") = rs("数量") + 10
  rs.Update
  rs.Close
  Test = t
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("0,True,True,3"));
  auto rs = Direct()->Execute(QStringLiteral("SELECT 名称, 数量 FROM 物品 ORDER BY ID"));
  QStringList rows;
  for (; !rs->Eof(); rs->MoveNext())
    rows << rs->Fields().Item(0).Value().toString() + QLatin1Char('=') + rs->Fields().Item(1).Value().toString();
  EXPECT_EQ(rows, QStringList({QStringLiteral("钢笔=15"), QStringLiteral("铅笔=7"), QStringLiteral("橡皮=2")}));
}

TEST_F(AdoScript, FieldsCollectionAndFieldProperties)
{
  Direct()->Execute(QStringLiteral("CREATE TABLE 表 (编号 LONG, 名称 TEXT(30), 日期 DATETIME)"));
  Direct()->Execute(QStringLiteral("INSERT INTO 表 VALUES (7, '甲', #2024-01-31#)"));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim rs, f, t
  Set rs = CreateObject("ADODB.Recordset")
  rs.Open "SELECT * FROM 表", cs
  For Each f In rs.Fields
    t = t & f.Name & ":" & f.Type & ";"
  Next
  t = t & rs.Fields(1).DefinedSize & "," & rs.Fields.Item("编号") & "," & rs(0).Value & "," & rs.Fields(2).Name
  t = t & "," & rs("名称").OriginalValue & "," & rs("名称").UnderlyingValue & "," & TypeName(rs.Fields) & "," & TypeName(rs("名称"))
  Test = t
End Function
)vb"));
  // adInteger 3, adVarWChar 202, adDate 7
  EXPECT_EQ(result.toString(), QStringLiteral("编号:3;名称:202;日期:7;30,7,7,日期,甲,甲,Fields,Field"));
}

TEST_F(AdoScript, NavigationFindFilterSortAndBookmarks)
{
  auto direct = Direct();
  direct->Execute(QStringLiteral("CREATE TABLE 数 (n LONG, 名 TEXT(10))"));
  for (int i = 1; i <= 5; ++i)
    direct->Execute(QStringLiteral("INSERT INTO 数 VALUES (%1, '第%1')").arg(i));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim rs, t, b
  Set rs = CreateObject("ADODB.Recordset")
  rs.CursorLocation = 3
  rs.Open "SELECT * FROM 数 ORDER BY n", cs, 3, 1
  rs.MoveLast
  t = rs("n") & "," & rs.AbsolutePosition
  rs.MovePrevious
  t = t & "," & rs("n")
  rs.Move -2
  t = t & "," & rs("n")
  b = rs.Bookmark
  rs.MoveFirst
  rs.Find "名 = '第4'"
  t = t & "," & rs("n")
  rs.Bookmark = b
  t = t & "," & rs("n")
  rs.Filter = "n > 2"
  t = t & "," & rs.RecordCount
  rs.Filter = ""
  rs.Sort = "n DESC"
  rs.MoveFirst
  t = t & "," & rs("n") & "," & rs.Sort
  rs.AbsolutePosition = 2
  t = t & "," & rs("n")
  rs.Find "n = 99"
  t = t & "," & rs.EOF
  Test = t
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("5,5,4,2,4,2,3,5,n DESC,4,True"));
}

TEST_F(AdoScript, GetRowsGivesFieldsByRows)
{
  auto direct = Direct();
  direct->Execute(QStringLiteral("CREATE TABLE 取 (n LONG, 名 TEXT(10))"));
  for (int i = 1; i <= 3; ++i) direct->Execute(QStringLiteral("INSERT INTO 取 VALUES (%1, '第%1')").arg(i));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim rs, a, b, t
  Set rs = CreateObject("ADODB.Recordset")
  rs.CursorLocation = 3
  rs.Open "SELECT * FROM 取 ORDER BY n", cs, 3, 1
  a = rs.GetRows(2)
  t = UBound(a, 1) & "," & UBound(a, 2) & "," & a(1, 0) & "," & a(0, 1) & "," & rs("n")
  rs.MoveFirst
  b = rs.GetRows(, , "名")
  Test = t & "," & UBound(b, 1) & "," & UBound(b, 2) & "," & b(0, 2) & "," & rs.EOF
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("1,1,第1,2,3,0,2,第3,True"));
}

TEST_F(AdoScript, RecordsetsMadeInMemoryAndReopenedOnTheirConnection)
{
  Direct()->Execute(QStringLiteral("CREATE TABLE 再 (v LONG)"));
  Direct()->Execute(QStringLiteral("INSERT INTO 再 VALUES (4)"));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim m, cn, rs, t
  Set m = CreateObject("ADODB.Recordset")
  m.Fields.Append "名", 200, 10
  m.Fields.Append "数", 3
  m.Open
  m.AddNew
  m("名") = "甲"
  m("数") = 1
  m.Update
  m.AddNew Array("名", "数"), Array("乙", 2)
  m.MoveFirst
  t = m.RecordCount & "," & m("名") & m("数") & "," & m.Fields(0).DefinedSize
  Set cn = CreateObject("ADODB.Connection")
  cn.Open cs
  Set rs = cn.Execute("SELECT v FROM 再")
  rs.Close
  rs.Open "SELECT v * 2 AS w FROM 再"
  Test = t & "," & rs("w") & "," & rs.ActiveConnection.State
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("2,甲1,10,8,1"));
}

TEST_F(AdoScript, DeleteAndBatchUpdates)
{
  auto direct = Direct();
  direct->Execute(QStringLiteral("CREATE TABLE 行 (ID COUNTER PRIMARY KEY, v LONG)"));
  for (int i = 1; i <= 4; ++i) direct->Execute(QStringLiteral("INSERT INTO 行 (v) VALUES (%1)").arg(i));
  Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn, rs
  Set cn = CreateObject("ADODB.Connection")
  cn.CursorLocation = 3
  cn.Open cs
  Set rs = CreateObject("ADODB.Recordset")
  rs.CursorLocation = 3
  rs.LockType = 4
  rs.CursorType = 3
  Set rs.ActiveConnection = cn
  rs.Open "SELECT * FROM 行 ORDER BY ID"
  rs.Delete
  rs.UpdateBatch
  rs.MoveFirst
  rs("v") = 20
  rs.MoveNext
  rs("v") = 30
  rs.CancelBatch
  rs.MoveLast
  rs("v") = 40
  rs.UpdateBatch
  rs.Close
End Function
)vb"));
  auto rs = direct->Execute(QStringLiteral("SELECT v FROM 行 ORDER BY ID"));
  QStringList values;
  for (; !rs->Eof(); rs->MoveNext()) values << rs->Fields().Item(0).Value().toString();
  EXPECT_EQ(values, QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("40")}));
}

TEST_F(AdoScript, TransactionsRollBackAndCommit)
{
  Direct()->Execute(QStringLiteral("CREATE TABLE 账 (v LONG)"));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn, rs, level
  Set cn = CreateObject("ADODB.Connection")
  cn.ConnectionString = cs
  cn.Open
  level = cn.BeginTrans
  cn.Execute "INSERT INTO 账 VALUES (1)"
  cn.RollbackTrans
  cn.BeginTrans
  cn.Execute "INSERT INTO 账 VALUES (2)"
  cn.CommitTrans
  Set rs = cn.Execute("SELECT COUNT(*) AS c, SUM(v) AS s FROM 账")
  Test = level & "," & rs("c") & "," & rs("s")
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("1,1,2"));
}

TEST_F(AdoScript, CommandRunsItsTextOnItsConnection)
{
  Direct()->Execute(QStringLiteral("CREATE TABLE 令 (v LONG)"));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cmd, n, rs
  Set cmd = CreateObject("ADODB.Command")
  cmd.ActiveConnection = cs
  cmd.CommandText = "INSERT INTO 令 VALUES (9)"
  cmd.Execute n
  cmd.CommandText = "SELECT v FROM 令"
  Set rs = cmd.Execute
  Test = n & "," & rs("v") & "," & cmd.ActiveConnection.State
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("1,9,1"));
}

// A script's statements reach the tables of the connections it holds only: one naming a table of
// another database file (Jet's [path].table, [;DATABASE=path].table or IN 'path') is refused,
// whichever object runs it, and that file is neither read nor changed. The program's own
// statements may still name one (a template's export writes its file so).
TEST_F(AdoScript, StatementsNamingAnotherFilesTablesAreRefused)
{
  const QString other = folder_.path(QStringLiteral("别的.T16"));
  CreateDatabase(other, QString());
  OpenConnection(ComposeConnectionString(other, QString()))->Execute(QStringLiteral("CREATE TABLE 外 (v LONG)"));
  OpenConnection(ComposeConnectionString(other, QString()))->Execute(QStringLiteral("INSERT INTO 外 VALUES (5)"));
  Direct()->Execute(QStringLiteral("CREATE TABLE 令 (v LONG)"));
  const char* statements[] = {
      R"vb(Set rs = cn.Execute("SELECT * FROM [%1].外"))vb",
      R"vb(cn.Execute "INSERT INTO [;DATABASE=%1].外 VALUES (1)")vb",
      R"vb(cn.Execute "SELECT * INTO [;DATABASE=%1].副本 FROM 令")vb",
      R"vb(cn.Execute "INSERT INTO 外 IN '%1' SELECT v FROM 令")vb",
      R"vb(rs.Open "SELECT * FROM [%1].外", cn)vb",
      R"vb(rs.Open "DELETE FROM [%1].外", cn)vb",
      R"vb(Set cmd = CreateObject("ADODB.Command") : Set cmd.ActiveConnection = cn : cmd.CommandText = "DELETE FROM [%1].外" : cmd.Execute)vb",
  };
  for (const char* statement : statements) {
    SCOPED_TRACE(statement);
    const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn, rs, cmd
  On Error Resume Next
  Set cn = CreateObject("ADODB.Connection")
  cn.Open cs
  Set rs = CreateObject("ADODB.Recordset")
  %1
  Test = Err.Description
End Function
)vb").arg(QString::fromUtf8(statement).arg(other)));
    EXPECT_EQ(result.toString(), QStringLiteral("脚本中的SQL语句不能读写其他数据库文件中的表。"));
  }
  const auto otherFile = OpenConnection(ComposeConnectionString(other, QString()));
  EXPECT_EQ(testing::Scalar(*otherFile, QStringLiteral("SELECT COUNT(*) FROM 外")).toLong(), 1);
  EXPECT_EQ(testing::Scalar(*otherFile, QStringLiteral("SELECT COUNT(*) FROM 外 WHERE v=5")).toLong(), 1);
  EXPECT_TRUE(otherFile->OpenSchema(adSchemaTables, {Variant(), Variant(), Variant(QStringLiteral("副本"))})->Eof());
  EXPECT_EQ(testing::Scalar(*Direct(), QStringLiteral("SELECT COUNT(*) FROM 令")).toLong(), 0);
  // The program's own statement on the same account set still reaches the file.
  EXPECT_EQ(testing::Scalar(*Direct(), QStringLiteral("SELECT v FROM [%1].外").arg(other)).toLong(), 5);
}

// Errors of the data layer reach the script as run-time errors with their numbers.
struct ErrorCase {
  const char* statement;
  long number;
  const char* descriptionPart;
};

class AdoScriptErrors : public AdoScript, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(AdoScriptErrors, ReachOnErrorResumeNextWithNumberAndDescription)
{
  Direct()->Execute(QStringLiteral("CREATE TABLE 有 (v LONG)"));
  const ErrorCase& c = GetParam();
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn, rs
  On Error Resume Next
  Set cn = CreateObject("ADODB.Connection")
  cn.Open cs
  Set rs = CreateObject("ADODB.Recordset")
  %1
  Test = Err.Number & "|" & Err.Description
End Function
)vb").arg(QString::fromUtf8(c.statement)));
  const QStringList parts = result.toString().split(QLatin1Char('|'));
  ASSERT_EQ(parts.size(), 2) << result.toString().toStdString();
  EXPECT_EQ(parts[0], QString::number(c.number));
  EXPECT_TRUE(parts[1].contains(QString::fromUtf8(c.descriptionPart))) << parts[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdoScriptErrors,
    ::testing::Values(
        ErrorCase{"cn.Execute \"SELECT * FROM 没有的表\"", ErrorNumber::NoSuchTable, "没有的表"},
        ErrorCase{"rs.Open \"SELECT * FROM 没有的表\", cn", ErrorNumber::NoSuchTable, "没有的表"},
        ErrorCase{"rs.Open \"SELECT * FROM 有\", cn : x = rs(\"无此列\")", ErrorNumber::ItemNotFound, ""},
        ErrorCase{"rs.Open \"SELECT * FROM 有\", cn : x = rs(\"v\")", ErrorNumber::NoCurrentRecord, ""},
        ErrorCase{"x = rs.EOF", ErrorNumber::ObjectClosed, ""},
        ErrorCase{"cn.Open", ErrorNumber::ObjectOpen, ""},
        ErrorCase{"rs.Open \"SELECT * FROM 有\", cn : Set f = rs(\"v\") : rs.Close : x = f.Name", ErrorNumber::ItemNotFound, ""},
        ErrorCase{"cn.Frobnicate", automation::err::NoSuchMember, ""}));

TEST_F(AdoScript, ConnectionErrorsListTheLastFailure)
{
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn, e, t
  Set cn = CreateObject("ADODB.Connection")
  cn.Open cs
  On Error Resume Next
  cn.Execute "SELECT * FROM 无表"
  t = Err.Source & "," & cn.Errors.Count & "," & (cn.Errors(0).Number = Err.Number)
  For Each e In cn.Errors
    t = t & "," & (e.Description = Err.Description)
  Next
  cn.Errors.Clear
  Test = t & "," & cn.Errors.Count
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("数据库引擎,1,True,True,0"));
}

TEST_F(AdoScript, ProviderGivenApartAndSharedConnection)
{
  Direct()->Execute(QStringLiteral("CREATE TABLE 共 (v LONG)"));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn, rs, rest
  Set cn = CreateObject("ADODB.Connection")
  rest = Mid(cs, InStr(cs, ";") + 1)
  cn.Provider = Left(cs, InStr(cs, ";") - 1)
  cn.Provider = Mid(cn.Provider, InStr(cn.Provider, "=") + 1)
  cn.Open rest
  Set rs = CreateObject("ADODB.Recordset")
  Set rs.ActiveConnection = cn
  rs.Open "共"
  Test = cn.State & "," & (rs.ActiveConnection Is cn) & "," & (cn.Provider <> "") & "," & rs.Source
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("1,True,True,共"));
}

TEST_F(AdoScript, UncaughtErrorStopsTheScriptWithTheNumber)
{
  try {
    Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn
  Set cn = CreateObject("ADODB.Connection")
  cn.Open cs
  cn.Execute "SELECT * FROM 不存在"
End Function
)vb"));
    FAIL() << "no error";
  } catch (const automation::VbError& e) {
    EXPECT_EQ(e.number, int(ErrorNumber::NoSuchTable));
  }
  EXPECT_EQ(sc_.Error().Number, int(ErrorNumber::NoSuchTable));
}

// A template's background scanned at 300 dpi as BMP (26 MB) is read and assigned by a script as
// any picture is: into a variable, its bounds and bytes read, then into another row's column.
TEST_F(AdoScript, AScriptCopiesAScannedPageFromOnePictureColumnToAnother)
{
  QByteArray page(26'099'574, '\xff');
  page[0] = 'B', page[1] = 'M', page[26'099'573] = '\x11';
  {
    const auto cn = Direct();
    cn->Execute(QStringLiteral("CREATE TABLE 底图 (编号 LONG, 背景图片 LONGBINARY)"));
    cn->Execute(QStringLiteral("INSERT INTO 底图 (编号) VALUES (1)"));
    cn->Execute(QStringLiteral("INSERT INTO 底图 (编号) VALUES (2)"));
    const auto rs = Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM 底图 WHERE 编号=1"), cn, adOpenStatic, adLockOptimistic);
    rs->Fields().Item(QStringLiteral("背景图片")).SetBytes(page);
    rs->Update();
  }
  // The script is right: its time limit only guards against a runaway, far above the few seconds
  // the copy takes.
  sc_.SetTimeout(int(test_support::LoadStretched(120000)));
  const Variant result = Run(QString::fromUtf8(R"vb(
Function Test(cs)
  Dim cn, rs, pic, t
  Set cn = CreateObject("ADODB.Connection")
  cn.Open cs
  Set rs = CreateObject("ADODB.Recordset")
  rs.Open "SELECT * FROM 底图 ORDER BY 编号", cn, 1, 3
  pic = rs("背景图片").Value
  t = IsArray(pic) & "," & LBound(pic) & "," & UBound(pic) & "," & pic(0) & "," & pic(UBound(pic))
  rs.MoveNext
  rs("背景图片") = pic
  rs.Update
  Test = t
End Function
)vb"));
  EXPECT_EQ(result.toString(), QStringLiteral("True,0,26099573,66,17"));
  const auto rs = Direct()->Execute(QStringLiteral("SELECT 背景图片 FROM 底图 WHERE 编号=2"));
  EXPECT_EQ(rs->Fields().Item(0).Bytes(), page);
}

TEST_F(AdoScript, StreamCarriesBytesThroughAFile)
{
  const QString source = folder_.path(QStringLiteral("源.bin"));
  const QString target = folder_.path(QStringLiteral("目标.bin"));
  const QByteArray bytes("\x00\x01\xfe\xff" "ABC", 7);
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  sc_.AddCode(QString::fromUtf8(R"vb(
Function Copy(src, dst)
  Dim st, b, t
  Set st = CreateObject("ADODB.Stream")
  st.Type = 1
  st.Open
  st.LoadFromFile src
  t = st.Size & "," & st.Position
  b = st.Read
  t = t & "," & (UBound(b) + 1) & "," & st.Position
  st.Close
  st.Open
  st.Write b
  st.Write b
  t = t & "," & st.Size
  st.Position = 7
  st.SetEOS
  st.SaveToFile dst, 2
  st.Position = 1
  b = st.Read(1)
  t = t & "," & b(0) & "," & st.Position & "," & st.State
  st.Close
  Copy = t & "," & st.State
End Function
)vb"));
  Variant args[] = {Variant(source), Variant(target)};
  EXPECT_EQ(sc_.Run(QStringLiteral("Copy"), args).toString(), QStringLiteral("7,0,7,7,14,1,2,1,0"));
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
}

TEST_F(AdoScript, ScriptsSeeStreamErrors)
{
  sc_.AddCode(QString::fromUtf8(R"vb(
Function Test(p)
  Dim st
  On Error Resume Next
  Set st = CreateObject("ADODB.Stream")
  st.Open
  st.LoadFromFile p
  Test = (Err.Number <> 0) & "," & (Len(Err.Description) > 0)
End Function
)vb"));
  Variant arg(folder_.path(QStringLiteral("没有.bin")));
  EXPECT_EQ(sc_.Run(QStringLiteral("Test"), std::span<Variant>(&arg, 1)).toString(), QStringLiteral("True,True"));
}

// A script may connect to the open account set and to files of other passwords (a template file),
// never to another account set, whose password is the same.
TEST(ScriptConnections, AnotherAccountSetIsRefused) {
  ScratchFolder folder;
  const QString open = folder.path(QStringLiteral("当前.P16")), other = folder.path(QStringLiteral("其他.P16"));
  const QString templateFile = folder.path(QStringLiteral("模板.T16"));
  testing::NewAccountSet(open)->Close();
  testing::NewAccountSet(other)->Close();
  CreateDatabase(templateFile, QString());
  RegisterAdoClasses();  // this test may run first in its process
  SetScriptAccountSet(open);
  // The account set is the process's: left set by a failure here, every later test's own account
  // set would be refused to its scripts.
  const auto forget = qScopeGuard([] { SetScriptAccountSet(QString()); });
  script::ScriptControl sc;
  sc.SetVariable(QStringLiteral("当前"), Variant(AccountSetConnectionString(open)));
  sc.SetVariable(QStringLiteral("其他"), Variant(AccountSetConnectionString(other)));
  sc.SetVariable(QStringLiteral("模板"), Variant(ComposeConnectionString(templateFile, QString())));
  sc.AddCode(QStringLiteral("Set c = CreateObject(\"ADODB.Connection\")\nc.Open 当前\nc.Close\nc.Open 模板\nc.Close"));
  const char16_t* refused[] = {
      u"Set c = CreateObject(\"ADODB.Connection\")\nc.Open 其他",
      u"Set c = CreateObject(\"ADODB.Connection\")\nc.ConnectionString = 其他\nc.Open",
      u"Set r = CreateObject(\"ADODB.Recordset\")\nr.Open \"SELECT 1\", 其他",
      u"Set m = CreateObject(\"ADODB.Command\")\nm.ActiveConnection = 其他",
  };
  for (const char16_t* code : refused) {
    SCOPED_TRACE(QString::fromUtf16(code).toStdString());
    EXPECT_THROW(sc.AddCode(QString::fromUtf16(code)), automation::VbError);
    EXPECT_EQ(sc.Error().Description, QStringLiteral("脚本不能连接当前账套以外的账套。"));
  }
  SetScriptAccountSet(QString());
  sc.AddCode(QStringLiteral("Set c = CreateObject(\"ADODB.Connection\")\nc.Open 其他\nc.Close"));
}

}  // namespace
}  // namespace data
