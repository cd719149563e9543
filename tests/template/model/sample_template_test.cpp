#include <gtest/gtest.h>

#include "account_fixture.h"
#include "library/sample_template.h"
#include "template/model/element_row.h"

namespace {

// The sample cheque is made of newly drawn elements with their print geometry derived from the
// picture (4 pixels a millimetre) and columns typed by the rule.
TEST(SampleTemplate, IsMadeOfNewElementsWithDerivedPrintGeometry) {
  template_test::AccountSet account;
  library::AddSampleTemplate(account.Db());
  const auto rows = template_model::ReadElementRows(account.Db(), QStringLiteral("银行支票"), template_model::ElementOrder::ById);
  ASSERT_EQ(rows.size(), 4u);
  const template_model::ElementRow& money = rows[3];
  EXPECT_EQ(money.Name(), QStringLiteral("金额"));
  EXPECT_EQ(money.Text(QStringLiteral("M边框颜色")), QStringLiteral("14001492"));
  EXPECT_EQ(money.Text(QStringLiteral("MT2")), QStringLiteral("15"));
  EXPECT_EQ(money.Text(QStringLiteral("p左边距")), QStringLiteral("150"));
  EXPECT_EQ(money.Text(QStringLiteral("p宽度")), QStringLiteral("82.5"));
  EXPECT_EQ(money.Text(QStringLiteral("p字符间隔")), QStringLiteral("7.5"));  // 82.5 mm over eleven places
  EXPECT_EQ(rows[0].Text(QStringLiteral("p字符间隔")), QStringLiteral("7.5,7.5,7.5"));
  EXPECT_EQ(account.ColumnsOf(QStringLiteral("票据查询_银行支票")),
            (QStringList{QStringLiteral("出票日期 DATETIME"), QStringLiteral("收款人 TEXT(255)"), QStringLiteral("大写金额 DOUBLE"),
                         QStringLiteral("金额 DOUBLE")}));
}

}  // namespace
