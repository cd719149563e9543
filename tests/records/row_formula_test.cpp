// The template formula over one grid row.
#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/data/jet_types.h"
#include "platform/script/script_control.h"
#include "records/row_formula.h"

namespace {

namespace T = data::AdoType;
using records::RowFormulaField;

QString ValueOf(const std::vector<records::RowFormulaValue>& values, const QString& name) {
  for (const auto& v : values)
    if (v.name == name) return v.value.isNull() ? QStringLiteral("<Null>") : v.value.toString();
  return QStringLiteral("<none>");
}

TEST(RowFormula, ComputesTheRowFromVariablesNotFromPastedText) {
  script::ScriptControl engine;
  const std::vector<RowFormulaField> row{{QStringLiteral("单价"), T::Double, QStringLiteral("12.5"), false},
                                         {QStringLiteral("数量"), T::Double, QStringLiteral("4"), false},
                                         {QStringLiteral("金额"), T::Double, QString(), false},
                                         {QStringLiteral("备注"), T::LongVarWChar, QStringLiteral("第一行\r\n\"引号\"行"), false},
                                         {QStringLiteral("图"), T::LongVarBinary, QString(), false}};
  const auto values = records::RunRowFormula(engine, QStringLiteral("[金额]=[单价]*[数量]"), row);
  EXPECT_EQ(ValueOf(values, QStringLiteral("金额")), QStringLiteral("50"));
  EXPECT_EQ(ValueOf(values, QStringLiteral("备注")), QStringLiteral("第一行\r\n\"引号\"行")) << "a quote and a line break survive";
  EXPECT_EQ(ValueOf(values, QStringLiteral("图")), QStringLiteral("<none>")) << "pictures are never written back";
}

TEST(RowFormula, EmptyNumbersAndBadDatesAreNullAndHiddenColumnsAreNotWrittenBack) {
  script::ScriptControl engine;
  const std::vector<RowFormulaField> row{{QStringLiteral("单价"), T::Double, QString(), false},
                                         {QStringLiteral("数量"), T::Double, QStringLiteral("3"), false},
                                         {QStringLiteral("金额"), T::Double, QStringLiteral("9"), false},
                                         {QStringLiteral("日期"), T::Date, QStringLiteral("不是日期"), false},
                                         {QStringLiteral("隐藏"), T::VarWChar, QStringLiteral("旧"), true}};
  const auto values = records::RunRowFormula(engine, QStringLiteral("[金额]=[单价]*[数量]\n[隐藏]=\"新\""), row);
  EXPECT_EQ(ValueOf(values, QStringLiteral("金额")), QStringLiteral("<Null>"));
  EXPECT_EQ(ValueOf(values, QStringLiteral("日期")), QStringLiteral("<Null>"));
  EXPECT_EQ(ValueOf(values, QStringLiteral("隐藏")), QStringLiteral("<none>"));
}

TEST(RowFormula, AFailingFormulaThrowsAndNamesItsLine) {
  script::ScriptControl engine;
  const std::vector<RowFormulaField> row{{QStringLiteral("金额"), T::Double, QStringLiteral("1"), false}};
  EXPECT_THROW(records::RunRowFormula(engine, QStringLiteral("[金额]=1\n[金额]=(("), row), std::exception);
  EXPECT_TRUE(records::FormulaErrorText(engine).startsWith(QStringLiteral("模板公式第2行语法错误，错误类型为：")))
      << records::FormulaErrorText(engine).toStdString();
  EXPECT_TRUE(records::FormulaErrorText(engine).endsWith(QStringLiteral(",请检查！")));
}

}  // namespace
