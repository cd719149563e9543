// The category tree's nodes and the condition a value node sets.
#include <gtest/gtest.h>

#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "records/category_tree.h"
#include "records/record_source.h"
#include "records_fixture.h"

namespace {

namespace T = data::AdoType;

// One row of the table below: a node's text under a column of the given ADO type, and the
// condition expected back. The old condition passed in is the same for every row, [旧]=1, so a row
// that expects [旧]=1 proves the node was passed over and the former filter kept, not emptied.
struct ConditionCase {
  const char* what;
  const char* column;
  int type;
  const char* node;
  const char* condition;
};

class TreeCondition : public ::testing::TestWithParam<ConditionCase> {};

// The result replaces the old condition or is the old condition; the two are not joined with AND,
// since no expected text holds both.
TEST_P(TreeCondition, Restricts) {
  const ConditionCase& c = GetParam();
  EXPECT_EQ(records::TreeCondition(QString::fromUtf8(c.column), c.type, QString::fromUtf8(c.node), QStringLiteral("[旧]=1")),
            QString::fromUtf8(c.condition))
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, TreeCondition,
    ::testing::Values(
        ConditionCase{"a number value", "金额", T::Double, "100", "[金额]=100"},
        ConditionCase{"a number with decimals", "金额", T::Double, "1234.05", "[金额]=1234.05"},
        ConditionCase{"a non-numeric text under a number column keeps the old condition", "金额", T::Double, "abc", "[旧]=1"},
        ConditionCase{"a date matches the whole day, whatever the time stored", "出票日期", T::Date, "2026-03-01",
                      "[出票日期]>=#2026-03-01# AND [出票日期]<#2026-03-02#"},
        ConditionCase{"a non-date under a date column keeps the old condition", "出票日期", T::Date, "明天", "[旧]=1"},
        ConditionCase{"a text value", "收款人", T::VarWChar, "张三", "[收款人]='张三'"},
        ConditionCase{"a quote in the value is doubled, never ends the text", "收款人", T::LongVarWChar, "O'Neil' OR 1=1",
                      "[收款人]='O''Neil'' OR 1=1'"},
        ConditionCase{"a column of another type keeps the old condition", "图", T::LongVarBinary, "x", "[旧]=1"}));

class CategoryNodes : public records_test::AccountTest {};

// The four bills overlap on purpose: payee A twice, 1 March twice at different hours, the amount
// 100 twice. A node list that does not drop repeats, or that keeps the time of day, comes out too
// long.
TEST_F(CategoryNodes, DistinctNonNullValuesEachOnceDatesByDay) {
  EXPECT_TRUE(records::ReadNodeTexts(Db(), QStringLiteral("收款人"), QStringLiteral("银行支票")).empty()) << "an empty table: the root alone";
  AddCheque(QStringLiteral("A"), 100, QStringLiteral("2026-03-01 08:00:00"));
  AddCheque(QStringLiteral("B"), 100, QStringLiteral("2026-03-01 17:30:00"));
  AddCheque(QStringLiteral("A"), 250.5, QStringLiteral("2026-03-02"));
  // Only 金额 is filled, so payee and date are Null in this bill: it adds no node to those two lists
  // and a third amount, 7, to the last.
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (金额) VALUES (7)"));
  EXPECT_EQ(records::ReadNodeTexts(Db(), QStringLiteral("收款人"), QStringLiteral("银行支票")),
            (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(records::ReadNodeTexts(Db(), QStringLiteral("出票日期"), QStringLiteral("银行支票")),
            (std::vector<QString>{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")}));
  // The amounts are 100, 250.5 and 7; only their count and the text "100" are checked, so their
  // order stays open, unlike the two lists above.
  const std::vector<QString> amounts = records::ReadNodeTexts(Db(), QStringLiteral("金额"), QStringLiteral("银行支票"));
  EXPECT_EQ(amounts.size(), 3u);
  EXPECT_NE(std::find(amounts.begin(), amounts.end(), QStringLiteral("100")), amounts.end());

  // Both bills of 1 March are found by the day's node.
  const QString condition =
      records::TreeCondition(QStringLiteral("出票日期"), T::Date, QStringLiteral("2026-03-01"), QString());
  // 08:00 and 17:30 fall inside the half-open range from 1 March up to 2 March; the bill dated 2
  // March sits on the excluded bound.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票] WHERE ") + condition), QStringLiteral("2"));
}

// Each table gets a payee the other lacks, so the result shows which one was read: 存 is in
// 票据查询_银行支票, the other payee in 批量套打_银行支票 alone.
TEST_F(CategoryNodes, BatchWindowsListTheStoredBillsValues) {
  AddCheque(QStringLiteral("存"), 1, QStringLiteral("2026-03-01"));
  Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人) VALUES ('只在套打表')"));
  EXPECT_EQ(records::ReadNodeTexts(Db(), QStringLiteral("收款人"), QStringLiteral("银行支票")), (std::vector<QString>{QStringLiteral("存")}));
}

}  // namespace
