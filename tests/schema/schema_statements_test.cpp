// The SQL of the first account set: how it is split into statements, that the program carries
// the files of schema/ unchanged, and that every statement is sound Jet SQL for the data layer.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "frame/account_schema.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"

namespace {

struct SplitCase {
  // Becomes the suffix of the generated test's name, so it must be unique among the cases and hold
  // only letters, digits and underscores, which googletest insists on.
  const char* name;
  const char* script;
  // Statements in script order, without the semicolon that closed them, the blanks around them or
  // the note lines between them.
  QStringList expected;
};

class SplitStatementsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStatementsTest, SplitsAtLineEndingSemicolons) {
  EXPECT_EQ(frame::SplitStatements(QString::fromUtf8(GetParam().script)), GetParam().expected);
}

// A semicolon closes a statement only outside quotes and brackets and with nothing but blanks
// after it on its line. In doubledQuote the pair '' keeps the text open, so the semicolon after s
// is content and the one after the closing quote ends the statement. In trailingBlank the lone
// semicolon yields no entry at all, not an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitStatementsTest,
    ::testing::Values(
        SplitCase{"one", "SELECT 1;\n", {"SELECT 1"}},
        SplitCase{"multiline", "CREATE TABLE a (\n  x LONG\n);\nDROP TABLE a;", {"CREATE TABLE a (\n  x LONG\n)", "DROP TABLE a"}},
        SplitCase{"notes", "-- a note;\n  -- another\nSELECT 1;\n", {"SELECT 1"}},
        SplitCase{"semicolonInsideLine", "SELECT ';' AS a, 2;\n", {"SELECT ';' AS a, 2"}},
        SplitCase{"semicolonEndingQuotedLine", "INSERT INTO t VALUES ('a;\nb;');\n", {"INSERT INTO t VALUES ('a;\nb;')"}},
        SplitCase{"noteInsideText", "INSERT INTO t VALUES ('x\n-- y');\n", {"INSERT INTO t VALUES ('x\n-- y')"}},
        SplitCase{"bracketedName", "SELECT [a;\nb] FROM t;\n", {"SELECT [a;\nb] FROM t"}},
        SplitCase{"doubledQuote", "SELECT 'it''s;';\nSELECT 2;\n", {"SELECT 'it''s;'", "SELECT 2"}},
        SplitCase{"crlf", "SELECT 1;\r\nSELECT 2;\r\n", {"SELECT 1", "SELECT 2"}},
        SplitCase{"trailingBlank", "SELECT 1;  \n\n;\n", {"SELECT 1"}},
        SplitCase{"lastWithoutSemicolon", "SELECT 1;\nSELECT 2\n", {"SELECT 1", "SELECT 2"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(FirstAccountSetScripts, AreTheFilesOfTheSchemaFolderInNameOrder) {
  const QDir folder(QStringLiteral(VD_SOURCE_DIR "/schema"));
  const QStringList files = folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  const auto& scripts = frame::FirstAccountSetScripts();
  // Has to stop the test on a mismatch: the loop below indexes scripts by the position in files
  // and would run past the end if fewer were carried.
  ASSERT_EQ(int(scripts.size()), files.size());
  for (int i = 0; i < files.size(); ++i) {
    EXPECT_EQ(QString::fromUtf8(scripts[i].name), files[i]);
    QFile file(folder.filePath(files[i]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares byte for byte, line endings included, since the file is opened without
    // QIODevice::Text.
    EXPECT_EQ(QByteArray(scripts[i].text, scripts[i].length), file.readAll()) << files[i].toStdString();
  }
}

TEST(FirstAccountSetStatements, EveryStatementIsJetSqlTheDataLayerTakes) {
  const QStringList statements = frame::FirstAccountSetStatements();
  ASSERT_FALSE(statements.isEmpty());
  QStringList tables;
  for (const QString& statement : statements) {
    // Caught per statement, so one run reports every refused statement with its text instead of
    // ending at the first.
    try {
      const data::JetStatement translated = data::TranslateJet(statement);
      if (translated.kind == data::JetStatement::CreateTable) tables << translated.table;
    } catch (const data::DataError& e) {
      ADD_FAILURE() << statement.toStdString() << "\n" << e.description().toStdString();
    }
  }
  // Sorting both lists frees the check from the order of creation, yet a table created twice still
  // fails it, as its name would appear twice.
  tables.sort();
  QStringList expected = {"账套设置", "系统登录表", "VER", "淘宝API参数", "票据管理", "票据种类表", "查询排序",
                          "资料排序", "过滤方案", "票据模板表", "模板明细表", "打印字体保留表", "打印方案表", "页面设置", "票据管理属性",
                          "多票联查", "汇总方案", "票据账户", "退回编号表", "打印认领表", "状态属性", "关联方案", "资料总表", "列属性",
                          "出纳凭证", "账户管理", "对账设置", "凭证字", "结算方式"};
  expected.sort();
  EXPECT_EQ(tables, expected);
}

}  // namespace
