// The template formula over one record of the list, as bill entry runs it over the bill the record
// holds: values set as variables (never pasted into the code), each element in the form bill entry
// gives it, a 表格's cells unpacked from its column, and only what the formula changed written back.
#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/data/recordset.h"
#include "platform/script/script_control.h"
#include "entry/stored_bill_formula.h"
#include "records/row_formula.h"
#include "records_fixture.h"
#include "support/element_rows.h"
#include "template/model/element_kinds.h"

namespace records_test {
namespace {

using automation::Variant;
using template_model::ElementRow;
using test_support::ElementOf;


// Three number columns of two places (数量, 单价, 金额) and a text column (品名).
const QString kLineColumns = QStringLiteral(
    "1;1:80|1;2:编辑框|1;11:|1;12:0|1;13:2|1;14:0|1;15:0|1;16:#,##0.00|"
    "2;1:60|2;2:编辑框|2;11:|2;12:1|2;13:2|2;14:0|2;15:1|2;16:#,##0.00|"
    "3;1:60|3;2:编辑框|3;11:|3;12:1|3;13:2|3;14:0|3;15:1|3;16:#,##0.00|"
    "4;1:80|4;2:编辑框|4;11:|4;12:1|4;13:2|4;14:0|4;15:1|4;16:#,##0.00");

class RowFormulaTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    Db().Execute(QStringLiteral(
        "CREATE TABLE [票据查询_收据] (ID COUNTER PRIMARY KEY, 收款人 TEXT(255), 备注 MEMO, 单价 DOUBLE, 数量 DOUBLE, "
        "金额 DOUBLE, 大写 DOUBLE, 合计 DOUBLE, 明细 MEMO, 开票日期 DATETIME, 图 LONGBINARY)"));
    elements_ = {
        ElementOf(QStringLiteral("收款人"), template_model::k编辑框, {{"MT1", QStringLiteral("0")}}),
        ElementOf(QStringLiteral("备注"), template_model::k编辑框, {{"MT1", QStringLiteral("13")}}),
        ElementOf(QStringLiteral("单价"), template_model::k编辑框, {{"MT1", QStringLiteral("11")}}),
        ElementOf(QStringLiteral("数量"), template_model::k编辑框, {{"MT1", QStringLiteral("11")}}),
        ElementOf(QStringLiteral("金额"), template_model::k金额明细),
        ElementOf(QStringLiteral("大写"), template_model::k编辑框, {{"MT1", QStringLiteral("1")}}),
        ElementOf(QStringLiteral("合计"), template_model::k编辑框, {{"MT1", QStringLiteral("11")}}),
        ElementOf(QStringLiteral("明细"), template_model::k表格,
                {{"MT1", QStringLiteral("3")}, {"MT2", QStringLiteral("4")}, {"Mmemo", kLineColumns}}),
        ElementOf(QStringLiteral("开票日期"), template_model::k日期, {{"MT1", QStringLiteral("0")}}),
        ElementOf(QStringLiteral("税率"), template_model::k标签, {{"MT1", QStringLiteral("11")}, {"M预置数据", QStringLiteral("0.13")}}),
        ElementOf(QStringLiteral("图"), template_model::k图片, {{"MT6", QStringLiteral("1")}}),
    };
  }

  // The bill stored with `values` (column, SQL literal), opened as the list holds it.
  std::shared_ptr<data::Recordset> Bill(const QStringList& columns, const QStringList& values) {
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (%1) VALUES (%2)").arg(columns.join(u','), values.join(u',')));
    auto rs = data::Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM [票据查询_收据] ORDER BY ID"), Db().shared_from_this(), data::adOpenStatic,
             data::adLockBatchOptimistic);
    rs->MoveLast();
    return rs;
  }
  QString Field(data::Recordset& rs, const QString& name) {
    const Variant value = rs.Fields().Item(name).Value();
    return value.isNull() ? QStringLiteral("<Null>") : value.toString();
  }

  // The formula over the record, as the list runs it.
  void Run(const QString& formula, data::Recordset& rs) {
    records::RunRecordFormula(engine_, *records::RecordFormulaOf(formula, elements_), rs);
  }

  script::ScriptControl engine_;
  std::vector<ElementRow> elements_;
};

TEST_F(RowFormulaTest, ComputesFromTheValuesAsVariablesAndKeepsQuotesAndLineBreaks) {
  auto rs = Bill({"单价", "数量", "备注"}, {"12.5", "4", "'第一行' & Chr(13) & Chr(10) & '\"引号\"行'"});
  Run(QStringLiteral("[合计]=[单价]*[数量]\n[备注]=[备注] & \"!\""), *rs);
  EXPECT_EQ(Field(*rs, QStringLiteral("合计")), QStringLiteral("50"));
  EXPECT_EQ(Field(*rs, QStringLiteral("备注")), QStringLiteral("第一行\r\n\"引号\"行!")) << "a quote and a line break survive";
  EXPECT_EQ(Field(*rs, QStringLiteral("图")), QStringLiteral("<Null>")) << "a picture takes no part";
}

TEST_F(RowFormulaTest, TakesEachElementInTheFormBillEntryGivesIt) {
  // An empty number reads 0 and an empty text box reads 0, as in bill entry; a label without a
  // column reads its preset; the date is the element's text.
  auto rs = Bill({"数量", "开票日期"}, {"3", "#2026-12-15#"});
  Run(QStringLiteral("[合计]=[单价]*[数量]+[收款人]\n[备注]=[开票日期] & \"/\" & [税率]"), *rs);
  EXPECT_EQ(Field(*rs, QStringLiteral("合计")), QStringLiteral("0"));
  EXPECT_EQ(Field(*rs, QStringLiteral("单价")), QStringLiteral("<Null>")) << "an empty number the formula only reads stays empty";
  EXPECT_EQ(Field(*rs, QStringLiteral("备注")), QStringLiteral("2026-12-15/0.13"));
  EXPECT_EQ(Field(*rs, QStringLiteral("开票日期")), QStringLiteral("2026-12-15")) << "what the formula left alone stays";
}

TEST_F(RowFormulaTest, ATotalOfThe表格StaysWhenAnotherColumnChanges) {
  // The total and its words worked from the 表格's lines: a change of the payee leaves them as they
  // are, the 表格 is read from its column.
  const QString formula = QStringLiteral(
      "[明细.(1,4)]=[明细.(1,2)]*[明细.(1,3)]\n[明细.(2,4)]=[明细.(2,2)]*[明细.(2,3)]\n"
      "[合计]=[明细.(1,4)]+[明细.(2,4)]+[明细.(3,4)]\n[大写]=[合计]");
  auto rs = Bill({"收款人", "明细", "合计", "大写"},
                 {"'Grid Co'", "'1;1:笔|1;2:2|1;3:80.2|1;4:160.4|2;1:本|2;2:3|2;3:5|2;4:15'", "175.4", "175.4"});
  rs->Fields().Item(QStringLiteral("收款人")).SetValue(Variant(QStringLiteral("Grid Co2")));
  Run(formula, *rs);
  EXPECT_EQ(Field(*rs, QStringLiteral("合计")), QStringLiteral("175.4"));
  EXPECT_EQ(Field(*rs, QStringLiteral("大写")), QStringLiteral("175.4"));
  EXPECT_EQ(Field(*rs, QStringLiteral("明细")), QStringLiteral("1;1:笔|1;2:2|1;3:80.2|1;4:160.4|2;1:本|2;2:3|2;3:5|2;4:15"))
      << "lines the formula did not change are written as they stand";

  // A line changed in the 表格 column moves its amount, the total and the words, each to the fen.
  rs->Fields().Item(QStringLiteral("明细")).SetValue(Variant(QStringLiteral("1;1:笔|1;2:0.5|1;3:12.35|2;1:本|2;2:3|2;3:5|2;4:15")));
  Run(formula, *rs);
  EXPECT_EQ(Field(*rs, QStringLiteral("明细")),
            QStringLiteral("1;1:笔|1;2:0.5|1;3:12.35|1;4:6.18|2;1:本|2;2:3|2;3:5|2;4:15|3;1:|3;2:|3;3:|3;4:"));
  EXPECT_EQ(Field(*rs, QStringLiteral("合计")), QStringLiteral("21.18"));
  EXPECT_EQ(Field(*rs, QStringLiteral("大写")), QStringLiteral("21.18"));
}

// What the formula assigns is no typing: an amount it works out past the fen is kept to the fen
// (half a fen away from zero), as bill entry keeps it, never refused; a figure that is no amount
// (a quantity, which no total adds and no words read) keeps its places.
TEST_F(RowFormulaTest, AnAmountTheFormulaAssignsIsKeptToTheFenAsBillEntryKeepsIt) {
  const QString formula = QStringLiteral("[合计]=[单价]*[数量]\n[大写]=[合计]\n[金额]=[合计]/4");
  struct Case {
    const char* price;
    const char* quantity;
    const char* total;   // 合计 and 大写: price × quantity to the fen
    const char* amount;  // 金额 (金额明细): a quarter of the total, to the fen
  };
  for (const Case& c : {Case{"12.345", "1", "12.35", "3.09"}, Case{"0.335", "-3", "-1.01", "-0.25"},
                        Case{"1.005", "1", "1.01", "0.25"}, Case{"87.7", "2", "175.4", "43.85"}}) {
    SCOPED_TRACE(std::string(c.price) + " × " + c.quantity);
    auto rs = Bill({"单价", "数量"}, {QString::fromUtf8(c.price), QString::fromUtf8(c.quantity)});
    Run(formula, *rs);
    EXPECT_EQ(Field(*rs, QStringLiteral("合计")), QString::fromUtf8(c.total));
    EXPECT_EQ(Field(*rs, QStringLiteral("大写")), QString::fromUtf8(c.total));
    EXPECT_EQ(Field(*rs, QStringLiteral("金额")), QString::fromUtf8(c.amount));
  }
  auto rs = Bill({"单价"}, {"1"});
  Run(QStringLiteral("[数量]=[单价]/8"), *rs);
  EXPECT_EQ(Field(*rs, QStringLiteral("数量")), QStringLiteral("0.125")) << "a quantity is no amount";
}

TEST_F(RowFormulaTest, AFailingFormulaThrowsAndNamesItsLine) {
  auto rs = Bill({"合计"}, {"1"});
  EXPECT_THROW(Run(QStringLiteral("[合计]=1\n[合计]=(("), *rs), std::exception);
  EXPECT_TRUE(records::FormulaErrorText(engine_).startsWith(QStringLiteral("模板公式第2行语法错误，错误类型为：")))
      << records::FormulaErrorText(engine_).toStdString();
  EXPECT_TRUE(records::FormulaErrorText(engine_).endsWith(QStringLiteral(",请检查！")));
}

}  // namespace
}  // namespace records_test
