// ColStyle: the reading rule, the code table's default blocks and the writers.

#include "elements/grid/model/col_style.h"
#include "elements/grid/model/column_codes.h"
#include "platform/automation/error.h"

#include <gtest/gtest.h>

using namespace elements;

namespace {

// A 12-column text in which several columns share codes with different values; column 11's
// items stand before column 1's.
const QString kTwelve = [] {
  QStringList items;
  for (int c = 11; c <= 12; ++c) items << QString("%1;1:10|%1;12:v%1").arg(c);
  for (int c = 1; c <= 10; ++c) items << QString("%1;1:10|%1;12:v%1").arg(c);
  items << "10;12:later" << "3;11:08:30" << "4;2A:upper" << "4;2a:lower" << "5;2:金额明细";
  return items.join('|');
}();

struct ReadCase {
  const char* what;
  int col;
  const char* code;
  std::optional<QString> value;
};

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, TakesTheFirstMatchingItem) {
  const ReadCase& c = GetParam();
  const ColStyleReader reader(kTwelve);
  EXPECT_EQ(reader.Value(c.col, QString::fromUtf8(c.code)), c.value) << c.what;
  EXPECT_EQ(ColStyleValue(kTwelve, c.col, QString::fromUtf8(c.code)), c.value.value_or(QString())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reading,
    ::testing::Values(
        ReadCase{"column 10 reads its own value, not column 1's nor one starting with \":\"", 10, "12", "v10"},
        ReadCase{"column 1 reads its own value although column 11 comes earlier", 1, "12", "v1"},
        ReadCase{"a value holding \":\" is returned whole", 3, "11", "08:30"},
        ReadCase{"\"2A\" is matched as text", 4, "2A", "upper"},
        ReadCase{"\"2a\" does not match \"2A\"", 4, "2a", "lower"},
        ReadCase{"code \"2\" is not a prefix of \"2A\"", 4, "2", std::nullopt},
        ReadCase{"CJK value", 5, "2", "金额明细"},
        ReadCase{"a key the column lacks", 7, "13", std::nullopt},
        ReadCase{"a column beyond the text", 13, "1", std::nullopt}));

TEST(ColStyleReader, WalksAColumnsItemsInTextOrderAndSkipsMalformedOnes) {
  const ColStyleReader r("2;1:50|1;1:40|x|1:2;3|01;1:9|1;2:编辑框|1;11:a|b");
  std::vector<QString> codes;
  for (const ColStyleItem* item : r.ItemsOf(1)) codes.push_back(item->code + "=" + item->value);
  EXPECT_EQ(codes, (std::vector<QString>{"1=40", "2=编辑框", "11=a"}));
  EXPECT_EQ(r.Value(1, "1"), "40") << "\"01\" is not column 1 written in decimal";
  EXPECT_TRUE(ColStyleReader("").IsEmpty());
}

TEST(ColumnCodes, DefaultBlocksOfTheThreeTypes) {
  using Block = std::vector<std::pair<QString, QString>>;
  EXPECT_EQ(DefaultColumnBlock(kEditColumn),
            (Block{{"11", ""}, {"12", "0"}, {"13", "2"}, {"14", "0"}, {"15", "0"}, {"16", "#,##0.00"}}));
  EXPECT_EQ(DefaultColumnBlock(kDropDownColumn),
            (Block{{"21", ""}, {"22", "0"}, {"23", "2"}, {"24", "0"}, {"25", "0"}, {"26", "0"}, {"27", ""},
                   {"28", "0"}, {"29", "<无>"}, {"2A", "<无>"}, {"2B", "<无>"}}));
  EXPECT_EQ(DefaultColumnBlock(kMoneyColumn), (Block{{"31", ""}, {"32", "￥"}, {"33", "2"}, {"34", "11"}}));
  EXPECT_TRUE(DefaultColumnBlock("文本").empty());
}

const QString kEditBlock = "11:|%1;12:0|%1;13:2|%1;14:0|%1;15:0|%1;16:#,##0.00";

QString EditColumn(int col, int width) {
  return QString("%1;1:%2|%1;2:编辑框|%1;").arg(col).arg(width) + kEditBlock.arg(col);
}

TEST(ColStyleWriters, ANewGridIsThreeEditColumnsOnePixelShort) {
  EXPECT_EQ(NewGridColStyle(100), EditColumn(1, 33) + "|" + EditColumn(2, 33) + "|" + EditColumn(3, 33));
  EXPECT_EQ(NewGridColStyle(101), EditColumn(1, 33) + "|" + EditColumn(2, 33) + "|" + EditColumn(3, 34));
}

TEST(ColStyleWriters, AColumnCountRebuildsEditColumns) {
  EXPECT_EQ(ColStyleForColumnCount(2, 150), EditColumn(1, 75) + "|" + EditColumn(2, 74));
  EXPECT_EQ(ColStyleForColumnCount(0, 150), "");
  // A narrow grid: no column below one pixel (2 px would give 0, 0, 1; 0 px 0, 0, -1).
  EXPECT_EQ(NewGridColStyle(2), EditColumn(1, 1) + "|" + EditColumn(2, 1) + "|" + EditColumn(3, 1));
  EXPECT_EQ(NewGridColStyle(10), EditColumn(1, 3) + "|" + EditColumn(2, 3) + "|" + EditColumn(3, 3));
  for (int bad : {-1, 501}) {
    try {
      ColStyleForColumnCount(bad, 150);
      ADD_FAILURE() << bad;
    } catch (const automation::VbError& e) {
      EXPECT_EQ(e.number, 380);
    }
  }
}

TEST(ColStyleWriters, ATypeChangeKeepsCode1AndTakesTheNewBlock) {
  const QString grid = NewGridColStyle(100);
  const QString changed = ChangeColumnType(grid, 2, kMoneyColumn);
  EXPECT_EQ(changed, EditColumn(1, 33) + "|2;1:33|2;2:金额明细|2;31:|2;32:￥|2;33:2|2;34:11|" + EditColumn(3, 33));
  // And back: the money keys go, the edit block returns with its defaults.
  EXPECT_EQ(ChangeColumnType(changed, 2, kEditColumn), grid);
  EXPECT_EQ(ChangeColumnType(grid, 2, "文本"), grid) << "an unknown type changes nothing";
  EXPECT_EQ(ChangeColumnType(grid, 4, kMoneyColumn), grid) << "a column the text lacks changes nothing";
}

TEST(ColStyleWriters, OneKeyIsReplacedInPlace) {
  const QString grid = NewGridColStyle(100);
  const QString set = SetColStyleKey(grid, 2, "12", "1");
  EXPECT_EQ(ColStyleValue(set, 2, "12"), "1");
  EXPECT_EQ(set.size(), grid.size());
  EXPECT_EQ(set.indexOf("2;12:1"), grid.indexOf("2;12:0"));
  EXPECT_EQ(SetColStyleKey(grid, 2, "33", "5"), grid) << "a missing key stays missing";
  EXPECT_EQ(ColStyleValue(SetColStyleKey(grid, 1, "11", "a|b"), 1, "11"), "a｜b") << "a bar keeps the item whole";
  EXPECT_EQ(ColStyleValue(SetColStyleKey(grid, 3, "1", "40"), 3, "1"), "40");
}

}  // namespace
