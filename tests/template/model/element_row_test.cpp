#include "template/model/element_row.h"

#include <gtest/gtest.h>

using automation::Variant;
using template_model::ElementRow;

namespace {

// Stored columns keep their spelling; any other spelling of the same name reads and writes the
// same column (the print columns are spelled p左边距 and P字体颜色 alike).
TEST(ElementRow, ColumnsAreMatchedWithoutCaseWhateverTheSpelling) {
  ElementRow row;
  row.Set(QStringLiteral("P字体颜色"), Variant(int32_t(255)));
  row.Set(QStringLiteral("MT4"), Variant(QStringLiteral("2")));

  struct Case {
    const char* column;
    const char* expected;  // the value as text; nullptr for no such column
  };
  const Case cases[] = {{"P字体颜色", "255"}, {"p字体颜色", "255"}, {"MT4", "2"}, {"mt4", "2"}, {"Mt4", "2"}, {"MT5", nullptr}};
  for (const Case& c : cases) {
    const QString column = QString::fromUtf8(c.column);
    EXPECT_EQ(row.Has(column), c.expected != nullptr) << c.column;
    EXPECT_EQ(row.Text(column), c.expected ? QString::fromUtf8(c.expected) : QString()) << c.column;
  }

  row.Set(QStringLiteral("mt4"), Variant(QStringLiteral("0")));  // the stored column, not a new one
  EXPECT_EQ(row.Columns(), (QStringList{QStringLiteral("P字体颜色"), QStringLiteral("MT4")}));
  EXPECT_EQ(row.Text(QStringLiteral("MT4")), QStringLiteral("0"));
  EXPECT_EQ(row.Number(QStringLiteral("p字体颜色")), 255);
}

}  // namespace
