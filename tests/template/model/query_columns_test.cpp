/*
 * Checks how an element row is turned into a database column type and into the DDL text that
 * creates the query tables and their columns. A parameterised suite builds one row per case and
 * compares ColumnType and IsQueryable with a table of expected types. The plain tests then compare
 * the generated statements as text, and finally execute them in an account set. The columns read
 * back there tie the rule to what the database really holds.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"

using automation::Variant;
using template_model::ElementRow;

namespace {

// Settings are applied after NewElementRow has built the row, so a value given here replaces what
// the new row holds in that column. Without settings a test sees the type of a freshly placed
// element.
ElementRow Row(const QString& kind, const QString& name, std::vector<std::pair<const char16_t*, Variant>> settings = {}) {
  ElementRow row = template_model::NewElementRow(QStringLiteral("t"), name, kind, {0, 0}, {100, 20}, {});
  for (const auto& [column, value] : settings) row.Set(QString::fromUtf16(column), value);
  return row;
}

Variant S(const char* text) { return Variant(QString::fromUtf8(text)); }

struct TypeCase {
  const char* what;
  const char16_t* kind;
  std::vector<std::pair<const char16_t*, Variant>> settings;
  const char* type;  // nullptr: no column
};

class ColumnTypeRule : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ColumnTypeRule, GivesTheColumn) {
  const TypeCase& c = GetParam();
  const ElementRow row = Row(QString::fromUtf16(c.kind), QStringLiteral("B"), c.settings);
  const auto type = template_model::ColumnType(row);
  // IsQueryable and ColumnType have to agree: a row is queryable exactly when it has a column
  // type, so both are checked against the same null marker.
  EXPECT_EQ(template_model::IsQueryable(row), c.type != nullptr) << c.what;
  if (!c.type) {
    EXPECT_FALSE(type) << c.what;
    return;
  }
  // An ASSERT, because the next check dereferences the optional.
  ASSERT_TRUE(type) << c.what;
  EXPECT_EQ(template_model::ColumnTypeText(*type), QLatin1String(c.type)) << c.what;
}

// For labels and pictures one setting decides first whether there is a column, and a second one
// picks its type. A label with MT9 "0" has none; with MT9 "1" its MT1 counts, so "13" gives MEMO
// and "2" gives DOUBLE. A picture needs MT6 "1", then MT5 "1" gives OLEObject and "0" gives
// TEXT(255). The last two cases pin the fallback for values that are no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnTypeRule,
    ::testing::Values(
        TypeCase{"text box with format 0", u"编辑框", {{u"MT1", S("0")}}, "TEXT(255)"},
        TypeCase{"text box with serial numbers", u"编辑框", {{u"MT1", S("10")}}, "TEXT(255)"},
        TypeCase{"text box with remarks", u"编辑框", {{u"MT1", S("13")}}, "MEMO"},
        TypeCase{"text box with numbers", u"编辑框", {{u"MT1", S("1")}}, "DOUBLE"},
        TypeCase{"text box with capitals", u"编辑框", {{u"MT1", S("11")}}, "DOUBLE"},
        TypeCase{"label taking no part", u"标签", {{u"MT9", S("0")}}, nullptr},
        TypeCase{"label with an empty setting", u"标签", {{u"MT9", S("")}}, nullptr},
        TypeCase{"label of remarks", u"标签", {{u"MT9", S("1")}, {u"MT1", S("13")}}, "MEMO"},
        TypeCase{"label of text", u"标签", {{u"MT9", S("1")}, {u"MT1", S("0")}}, "TEXT(255)"},
        TypeCase{"label of numbers", u"标签", {{u"MT9", S("1")}, {u"MT1", S("2")}}, "DOUBLE"},
        TypeCase{"date of style 3", u"日期", {{u"MT1", S("3")}}, "Time"},
        TypeCase{"date of style 4", u"日期", {{u"MT1", S("4")}}, "TEXT(255)"},
        TypeCase{"picture taking no part, embedded", u"图片", {{u"MT6", S("0")}, {u"MT5", S("1")}}, nullptr},
        TypeCase{"picture embedded", u"图片", {{u"MT6", S("1")}, {u"MT5", S("1")}}, "OLEObject"},
        TypeCase{"picture by path", u"图片", {{u"MT6", S("1")}, {u"MT5", S("0")}}, "TEXT(255)"},
        TypeCase{"character boxes of money", u"间隔框", {{u"MT1", S("0")}}, "DOUBLE"},
        TypeCase{"character boxes of an identity number", u"间隔框", {{u"MT1", S("1")}}, "TEXT(255)"},
        TypeCase{"character boxes of a code", u"间隔框", {{u"MT1", S("3")}}, "TEXT(255)"},
        TypeCase{"money whatever MT1 holds", u"金额明细", {{u"MT1", S("13")}}, "DOUBLE"},
        TypeCase{"grid whatever MT1 holds", u"表格", {{u"MT1", S("0")}}, "MEMO"},
        TypeCase{"drop-down list", u"下拉框", {{u"MT1", S("13")}}, "TEXT(255)"},
        TypeCase{"check box", u"检查框", {}, "TEXT(255)"},
        TypeCase{"code", u"二维码", {{u"MT1", S("1")}}, "TEXT(255)"},
        TypeCase{"line", u"直线", {}, nullptr},
        TypeCase{"rectangle", u"矩形", {}, nullptr},
        TypeCase{"button", u"按钮", {}, nullptr},
        TypeCase{"a text box format that is no number counts as 0", u"编辑框", {{u"MT1", S("abc")}}, "TEXT(255)"},
        TypeCase{"a date style that is no number counts as 3", u"日期", {{u"MT1", Variant::Null()}}, "Time"}));

TEST(QueryColumns, TheStatementOfAMoneyElement) {
  EXPECT_EQ(template_model::AddQueryColumnStatement(QStringLiteral("票据查询"), QStringLiteral("A"), Row(QStringLiteral("金额明细"), QStringLiteral("B"))),
            QStringLiteral("ALTER TABLE [票据查询_A] ADD COLUMN [B] DOUBLE"));
  // A kind without a column yields an empty statement instead of an error; callers have to test
  // for that before executing it.
  EXPECT_EQ(template_model::AddQueryColumnStatement(QStringLiteral("批量套打"), QStringLiteral("A"), Row(QStringLiteral("按钮"), QStringLiteral("B"))),
            QString());
}

TEST(QueryColumns, NewTablesAndTheirColumnsInARealAccountSet) {
  template_test::AccountSet account;
  // The space in the name makes the brackets around the table name necessary once the statements
  // are executed.
  const QString name = QStringLiteral("转账 支票");
  const QStringList creates = template_model::CreateQueryTableStatements(name);
  ASSERT_EQ(creates.size(), 2);
  EXPECT_EQ(creates[0], QStringLiteral("CREATE TABLE [票据查询_转账 支票] (ID AUTOINCREMENT,PRIMARY KEY (ID))"));
  EXPECT_EQ(creates[1], QStringLiteral("CREATE TABLE [批量套打_转账 支票] (ID AUTOINCREMENT,PRIMARY KEY (ID))"));
  for (const QString& statement : creates) account.Db().Execute(statement);
  const std::vector<ElementRow> rows{
      Row(QStringLiteral("日期"), QStringLiteral("日期0")),
      Row(QStringLiteral("编辑框"), QStringLiteral("备注"), {{u"MT1", S("13")}}),
      Row(QStringLiteral("金额明细"), QStringLiteral("金额")),
      Row(QStringLiteral("图片"), QStringLiteral("印章"), {{u"MT6", S("1")}, {u"MT5", S("1")}}),
      Row(QStringLiteral("下拉框"), QStringLiteral("用途")),
      Row(QStringLiteral("直线"), QStringLiteral("直线0"))};
  // Both tables get the same columns from the same rows. The line element produces an empty string
  // and is skipped.
  for (const QString& prefix : {template_model::kRecordPrefix, template_model::kBatchPrefix})
    for (const ElementRow& row : rows)
      if (const QString sql = template_model::AddQueryColumnStatement(prefix, name, row); !sql.isEmpty()) account.Db().Execute(sql);
  // The types read back carry other names than those written: Time returns as DATETIME, MEMO as
  // LONGTEXT and OLEObject as LONGBINARY. Six rows give five columns, in the order they were
  // added, and ColumnsOf leaves out the ID key.
  const QStringList expected{QStringLiteral("日期0 DATETIME"), QStringLiteral("备注 LONGTEXT"), QStringLiteral("金额 DOUBLE"),
                             QStringLiteral("印章 LONGBINARY"), QStringLiteral("用途 TEXT(255)")};
  EXPECT_EQ(account.ColumnsOf(QStringLiteral("票据查询_转账 支票")), expected);
  EXPECT_EQ(account.ColumnsOf(QStringLiteral("批量套打_转账 支票")), expected);
}

}  // namespace
