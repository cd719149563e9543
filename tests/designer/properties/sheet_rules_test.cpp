// The read-only rules of the kind sheets, one table row per stored value.

#include "sheet_test_support.h"

namespace designer::properties::testing {
namespace {

using automation::Variant;

// Which of the captions are read-only: "R" or "E" per caption, in order.
QString States(const SheetTest& test, std::initializer_list<const char16_t*> captions,
               std::function<ui::PropertyItem*(const QString&)> find) {
  QString states;
  for (const char16_t* caption : captions) {
    const ui::PropertyItem* item = find(QString::fromUtf16(caption));
    // A missing caption has already been reported by Item; the '?' avoids using the null pointer
    // and keeps the later letters in their places.
    states += item ? (item->ReadOnly() ? u'R' : u'E') : u'?';
  }
  (void)test;
  return states;
}

// The value goes into the rule column under test, expected holds one letter per caption in the
// order asked, and says is printed when the row fails.
struct Row {
  Variant value;
  const char* expected;
  const char* says;
};

// Item is a protected member of the fixture, which the free function States cannot call, so the
// lambda made inside this class hands it over.
class RuleTest : public SheetTest {
protected:
  QString StatesOf(std::initializer_list<const char16_t*> captions) {
    return States(*this, captions, [this](const QString& c) { return Item(c); });
  }
};

// MT1 holds the kind. "ERE" for kind 0 reads: 格式 editable, 前缀 read-only, 数值为零时清空 editable. Of the
// kinds tried only 12 leaves all three open.
TEST_F(RuleTest, TextBoxFormatPrefixAndZeroByKind) {
  const Row rows[] = {{"0", "ERE", "文本: 格式 only"},    {"11", "RRE", "数字: neither"},
                      {"1", "REE", "capitals take a prefix"}, {"5", "REE", "中文大写五"},
                      {"9", "REE", "英文大写"},           {"10", "RER", "连续编号: no zero blanking"},
                      {"12", "EEE", "自定义格式: all"},      {"13", "REE", "备注"}};
  for (const Row& row : rows) {
    Show(QStringLiteral("编辑框"), {{"MT1", row.value}});
    EXPECT_EQ(StatesOf({u"格式", u"前缀", u"数值为零时清空"}), row.expected) << row.says;
  }
}

TEST_F(RuleTest, LabelFormatAndPrefixByKind) {
  const Row rows[] = {{"0", "RR", "文本"}, {"11", "RR", "数字"}, {"3", "RE", "capitals"},
                      {"12", "EE", "自定义格式"}, {"13", "RE", "备注"}};
  for (const Row& row : rows) {
    Show(QStringLiteral("标签"), {{"MT1", row.value}});
    // On a label the third item stays editable for each kind tried, so the rows list two letters
    // and "E" is added: "RR" is compared as "RRE".
    EXPECT_EQ(StatesOf({u"格式", u"前缀", u"数值为零时清空"}), QString(row.expected) + "E") << row.says;
  }
}

// MT7 rules three spacings on a label but only the print spacing is checked on a text box, so the
// second check takes the first letter: "ERR" becomes "E". Each Show adds a new element, so the two
// kinds do not affect each other.
TEST_F(RuleTest, TextControlDecidesTheSpacings) {
  const Row rows[] = {{"0", "ERR", "wrapped: print spacing only"},
                      {"1", "RRR", "shrunk"},
                      {"2", "RRR", "wrapped and shrunk"},
                      {"4", "EEE", "spread: all three"}};
  for (const Row& row : rows) {
    Show(QStringLiteral("标签"), {{"MT7", row.value}});
    EXPECT_EQ(StatesOf({u"打印字符间隔", u"字符间距", u"字符行距"}), row.expected) << row.says;
    Show(QStringLiteral("编辑框"), {{"MT7", row.value}});
    EXPECT_EQ(StatesOf({u"打印字符间隔"}), QString(row.expected).left(1)) << row.says;
  }
}

// MT7 is 3 in each row and only MT11 varies: 2 makes both alignments read-only, while 0 and Null
// leave them editable. Null must therefore not be treated like 2.
TEST_F(RuleTest, LabelAlignmentsAreFixedOnlyByValuesTheSheetNeverStores) {
  const struct {
    Variant mt11;
    const char* expected;
  } rows[] = {{"2", "RR"}, {"0", "EE"}, {Variant::Null(), "EE"}};
  for (const auto& row : rows) {
    Show(QStringLiteral("标签"), {{"MT7", "3"}, {"MT11", row.mt11}});
    EXPECT_EQ(StatesOf({u"垂直对齐", u"水平对齐"}), row.expected);
  }
}

// The seventh letter, 实时更新时间, is editable for formats 4, 5 and 6, and the eighth, 日期按钮, for 5
// alone. Format 5 also swaps the first two: the list of date types closes and 自定义日期 opens.
TEST_F(RuleTest, DateItemsByFormat) {
  // 日期类型, 自定义日期, 标签格式, 日期间隔, 显示标签, 打印字符间隔, 实时更新时间, 日期按钮.
  const Row rows[] = {{"0", "EREEEERR", "capital dates"},     {"1", "EREEEERR", "capital dates"},
                      {"2", "EREEEERR", "lower-case dates"},  {"3", "EREEEERR", "digits"},
                      {"4", "RREEEEER", "time of day"},       {"5", "RERRRREE", "custom"},
                      {"6", "RRRRRRER", "6 follows the numeric rules, not its place in the list"}};
  for (const Row& row : rows) {
    Show(QStringLiteral("日期"), {{"MT1", row.value}});
    EXPECT_EQ(StatesOf({u"日期类型", u"自定义日期", u"标签格式", u"日期间隔", u"显示标签", u"打印字符间隔",
                        u"实时更新时间", u"日期按钮"}),
              row.expected)
        << row.says;
  }
}

// MT8 at 1 means the date comes from the system, so a preset cannot be edited; at 0 it can.
TEST_F(RuleTest, SystemTimeFixesThePreset) {
  Show(QStringLiteral("日期"), {{"MT8", "1"}});
  EXPECT_TRUE(Item("预置数据")->ReadOnly());
  Show(QStringLiteral("日期"), {{"MT8", "0"}});
  EXPECT_FALSE(Item("预置数据")->ReadOnly());
}

// MT1 splits the six items into two groups that are never editable together: at 1 only 列表项 is
// open, at 0 only the other five.
TEST_F(RuleTest, DropDownListKindStructureAndSaving) {
  Show(QStringLiteral("下拉框"), {{"MT1", "1"}});
  EXPECT_EQ(StatesOf({u"列表项", u"显示结构", u"下拉结构", u"关联表名", u"关联列名", u"默认分组"}), "ERRRRR");
  Show(QStringLiteral("下拉框"), {{"MT1", "0"}});
  EXPECT_EQ(StatesOf({u"列表项", u"显示结构", u"下拉结构", u"关联表名", u"关联列名", u"默认分组"}), "REEEEE");
  // MT9 works as a switch between two items: at 1 根目录 is editable and 按钮图像 is not, at 0 the
  // reverse.
  Show(QStringLiteral("下拉框"), {{"MT9", "1"}});
  EXPECT_EQ(StatesOf({u"按钮图像", u"根目录"}), "RE");
  Show(QStringLiteral("下拉框"), {{"MT9", "0"}});
  EXPECT_EQ(StatesOf({u"按钮图像", u"根目录"}), "ER");
  // 保存方式 needs a linked column. The entry <无> counts as none and makes it read-only, while a real
  // column name such as 名称 opens it.
  Show(QStringLiteral("下拉框"), {{"关联列名", "<无>"}});
  EXPECT_TRUE(Item("保存方式")->ReadOnly());
  Show(QStringLiteral("下拉框"), {{"关联表名", "客户"}, {"关联列名", "名称"}, {"MT10", "地区"}});
  EXPECT_FALSE(Item("保存方式")->ReadOnly());
  EXPECT_EQ(Item("关联表名")->ShownText(), "客户");
  EXPECT_EQ(Item("关联列名")->ShownText(), "名称");
  EXPECT_EQ(Item("根目录")->ShownText(), "地区");
}

// The limits are checked for each row, because -100 to 1000 must hold for the read-only values 1
// and 2 as well as for 0 and 4.
TEST_F(RuleTest, DropDownPrintSpacingByTextControl) {
  const Row rows[] = {{"0", "E", ""}, {"1", "R", ""}, {"2", "R", ""}, {"4", "E", ""}};
  for (const Row& row : rows) {
    Show(QStringLiteral("下拉框"), {{"MT7", row.value}});
    EXPECT_EQ(StatesOf({u"打印字符间隔"}), row.expected);
    EXPECT_EQ(Item("打印字符间隔")->LowerLimit(), -100);
    EXPECT_EQ(Item("打印字符间隔")->UpperLimit(), 1000);
  }
}

// Kind 0 opens everything but 编码个数, and the other kinds open 编码个数 instead. Kind 1 also keeps 显示边框
// editable but offers one background fewer, while kinds 2 and 3 keep 标签宽度.
TEST_F(RuleTest, CharacterBoxByKind) {
  // 编码个数, 最高位, 最低位, 前缀, 全封口, 标签宽度, 显示标签, 显示边框; then 背景样式's entries.
  const struct {
    const char* kind;
    const char* expected;
    int backgrounds;
  } rows[] = {{"0", "REEEEEEE", 3}, {"1", "ERRRRRRE", 2}, {"2", "ERRRRERR", 3}, {"3", "ERRRRERR", 3}};
  for (const auto& row : rows) {
    Show(QStringLiteral("间隔框"), {{"MT1", row.kind}});
    EXPECT_EQ(StatesOf({u"编码个数", u"最高位", u"最低位", u"前缀", u"全封口", u"标签宽度", u"显示标签", u"显示边框"}),
              row.expected)
        << "类型 " << row.kind;
    EXPECT_EQ(Item("背景样式")->Choices().size(), row.backgrounds) << "类型 " << row.kind;
  }
}

// The two lists are of equal length but shifted: 最高位 stops at 角, so 分 cannot be the highest digit,
// and 最低位 starts at 亿.
TEST_F(RuleTest, DigitPositionsNeverOfferTheOtherEnd) {
  Show(QStringLiteral("金额明细"));
  EXPECT_EQ(Item("最高位")->Choices().size(), 11);
  EXPECT_EQ(Item("最高位")->Choices().back().text, "角");
  EXPECT_EQ(Item("最低位")->Choices().size(), 11);
  EXPECT_EQ(Item("最低位")->Choices().front().text, "亿");
}

// MT2 at 0 opens both items, 1 closes both, and 2 leaves only 图片位置. MT6 separately opens or closes
// 查询实时显示.
TEST_F(RuleTest, PictureFormatAndQuerying) {
  const Row formats[] = {{"0", "EE", "缩放"}, {"1", "RR", "拉伸"}, {"2", "ER", "原始尺寸"}};
  for (const Row& row : formats) {
    Show(QStringLiteral("图片"), {{"MT2", row.value}});
    EXPECT_EQ(StatesOf({u"图片位置", u"缩放比例"}), row.expected) << row.says;
  }
  Show(QStringLiteral("图片"), {{"MT6", "0"}});
  EXPECT_TRUE(Item("查询实时显示")->ReadOnly());
  Show(QStringLiteral("图片"), {{"MT6", "1"}});
  EXPECT_FALSE(Item("查询实时显示")->ReadOnly());
}

// MT1 splits the items into two sets with no overlap, so the second expected string is the first
// with each letter swapped.
TEST_F(RuleTest, CodeItemsByKind) {
  Show(QStringLiteral("二维码"), {{"MT1", "0"}});
  EXPECT_EQ(StatesOf({u"样式", u"显示数据", u"版本", u"容错", u"掩码", u"编码", u"边距"}), "RREEEEE");
  Show(QStringLiteral("二维码"), {{"MT1", "1"}});
  EXPECT_EQ(StatesOf({u"样式", u"显示数据", u"版本", u"容错", u"掩码", u"编码", u"边距"}), "EERRRRR");
}

// MT1 of 2 on a line shows 虚线 and closes 粗细; MT1 of 1 on a rectangle leaves it open, with limits 1
// to 100.
TEST_F(RuleTest, LineThicknessOnlyForSolidLines) {
  Show(QStringLiteral("直线"), {{"MT1", "2"}});
  EXPECT_EQ(Item("线型")->ShownText(), "虚线");
  EXPECT_TRUE(Item("粗细")->ReadOnly());
  Show(QStringLiteral("矩形"), {{"MT1", "1"}});
  EXPECT_FALSE(Item("粗细")->ReadOnly());
  EXPECT_EQ(Item("粗细")->LowerLimit(), 1);
  EXPECT_EQ(Item("粗细")->UpperLimit(), 100);
}

TEST_F(RuleTest, GroupIsFixedWhileTheDefaultGroupIsTicked) {
  Show(QStringLiteral("编辑框"), {{"默认分组", int16_t(1)}});
  EXPECT_TRUE(Item("分组")->ReadOnly());
  Show(QStringLiteral("编辑框"), {{"默认分组", int16_t(0)}});
  EXPECT_FALSE(Item("分组")->ReadOnly());
}

// An empty MT1 must not be read as 0: the date rules make 实时更新时间 read-only for format "0", yet
// here it stays editable.
TEST_F(RuleTest, EmptyOrTextualRuleColumnsLeaveTheItemsEditable) {
  Show(QStringLiteral("日期"), {{"MT1", ""}});
  EXPECT_FALSE(Item("实时更新时间")->ReadOnly());  // not comparable: no rule applies
  Show(QStringLiteral("直线"), {{"MT1", Variant::Null()}});
  EXPECT_FALSE(Item("粗细")->ReadOnly());
}

}  // namespace
}  // namespace designer::properties::testing
