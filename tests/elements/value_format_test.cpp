#include "elements/value_format.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

FormatSettings Settings(int code, const QString& proFix = kNoPrefix, bool zeroStyle = false) {
  FormatSettings s;
  s.FormatType = code;
  s.ProFix = proFix;
  s.ZeroStyle = zeroStyle;
  return s;
}

QString Shown(const QString& value, const FormatSettings& s) {
  const FormatResult r = FormatValue(value, s);
  EXPECT_EQ(r.outcome, FormatResult::Shown) << value.toStdString() << " code " << s.FormatType;
  return r.text;
}

struct ChineseRow {
  const char* amount;
  const char* code[5];  // codes 1 to 5
};

// The worked results of the Chinese capital amounts (ProFix "<无>", ZeroStyle False).
const ChineseRow kChineseRows[] = {
    {"1234.05",
     {"壹仟贰佰叁拾肆元零伍分", "壹仟贰佰叁拾肆元零伍分", "壹仟贰佰叁拾肆圆零伍分", "壹仟贰佰叁拾肆元零伍美分",
      "壹仟贰佰叁拾肆元零伍分"}},
    {"0.5", {"伍角整", "伍角整", "伍角整", "伍拾美分", "伍角零分"}},
    {"0.05", {"零伍分", "零伍分", "零伍分", "零伍美分", "零伍分"}},
    {"0", {"零元整", "零元整", "零圆整", "零元整", "零元零角零分"}},
    {"20.5", {"贰拾元伍角整", "贰拾元零伍角整", "贰拾圆伍角整", "贰拾元伍拾美分", "贰拾元伍角零分"}},
    {"1201000",
     {"壹佰贰拾万零壹仟元整", "壹佰贰拾万壹仟元整", "壹佰贰拾万零壹仟圆整", "壹佰贰拾万零壹仟元整",
      "壹佰贰拾万零壹仟元零角零分"}},
    {"1000000000", {"壹拾亿元整", "壹拾亿元整", "壹拾亿圆整", "壹拾亿元整", "壹拾亿元零角零分"}},
    {"-1234.05",
     {"负壹仟贰佰叁拾肆元零伍分", "负壹仟贰佰叁拾肆元零伍分", "负壹仟贰佰叁拾肆圆零伍分",
      "负壹仟贰佰叁拾肆元零伍美分", "负壹仟贰佰叁拾肆元零伍分"}},
};

TEST(ChineseCapitals, WorkedTableOfAllFiveCodes) {
  for (const ChineseRow& row : kChineseRows)
    for (int code = 1; code <= 5; ++code)
      EXPECT_EQ(Shown(QString::fromUtf8(row.amount), Settings(code)), QString::fromUtf8(row.code[code - 1]))
          << row.amount << " code " << code;
}

TEST(ChineseCapitals, PrefixGoesInFront) {
  EXPECT_EQ(Shown("1234.05", Settings(1, "人民币")), "人民币壹仟贰佰叁拾肆元零伍分");
  EXPECT_EQ(Shown("1234.05", Settings(1, "")), "壹仟贰佰叁拾肆元零伍分");
}

TEST(ChineseCapitals, EdgeAmounts) {
  const struct {
    const char* value;
    int code;
    const char* shown;
  } rows[] = {
      {"0.10", 1, "零壹角整"},  // the leading 零 stays at exactly 0.1
      {"0.11", 1, "壹角壹分"},
      {"9999999999.99", 1, "玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
      {"0.10", 4, "零壹拾美分"},
      {"0.55", 4, "伍拾伍美分"},
      {"1,234.05", 1, "壹仟贰佰叁拾肆元零伍分"},  // grouping separators are numeric
      {"-999999999.99", 1, "负玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
      {"100000", 1, "壹拾万元整"},
      {"100000001", 1, "壹亿零壹元整"},
      // A negative amount below one yuan reads as its positive one with 负 in front.
      {"-0.5", 1, "负伍角整"},
      {"-0.55", 3, "负伍角伍分"},
      {"-0.5", 5, "负伍角零分"},
      {"-0.10", 1, "负零壹角整"},
      {"-0.05", 2, "负零伍分"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Shown(QString::fromUtf8(row.value), Settings(row.code)), QString::fromUtf8(row.shown)) << row.value;
}

TEST(ChineseCapitals, RejectionsCarryTheirMessages) {
  const struct {
    const char* value;
    const char* message;
    int icon;
  } rows[] = {
      {"10000000000", "只能转化百亿以下的金额！", ui::vbExclamation},
      {"-1000000000", "只能转化百亿以下的金额！", ui::vbExclamation},
      {"abc", "必须输入数字类型！", ui::vbInformation},
  };
  for (const auto& row : rows) {
    const FormatResult r = FormatValue(QString::fromUtf8(row.value), Settings(1));
    EXPECT_EQ(r.outcome, FormatResult::Rejected) << row.value;
    EXPECT_EQ(r.message, QString::fromUtf8(row.message)) << row.value;
    EXPECT_EQ(r.icon, row.icon) << row.value;
  }
}

TEST(ChineseCapitals, EmptyValueEmptiesTheText) { EXPECT_EQ(Shown("", Settings(2)), ""); }

TEST(ChineseCapitals, AmountRoundingToZeroShowsNothing) {
  EXPECT_EQ(Shown("0.001", Settings(1, kNoPrefix, true)), "");
}

TEST(EnglishWords, NumToHundredExamples) {
  const struct {
    double n;
    const char* words;
  } rows[] = {{12.34, "TWELVE"}, {0.5, ""}, {45, "FORTY FIVE"}, {40, "FORTY "}, {100, "ONE HUNDRED "},
              {101, "ONE HUNDRED ONE"}, {999, "NINE HUNDRED NINETY NINE"}, {19, "NINETEEN"}, {7, "SEVEN"}};
  for (const auto& row : rows) EXPECT_EQ(NumToHundred(row.n), QString::fromLatin1(row.words)) << row.n;
}

TEST(EnglishWords, WorkedTable) {
  const struct {
    const char* value;
    const char* plain;      // ProFix "<无>"
    const char* dollars;    // ProFix "US DOLLARS", nullptr when the table gives none
  } rows[] = {
      {"1234.05", "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND CENTS FIVE ONLY",
       "SAY US DOLLARS ONE THOUSAND TWO HUNDRED THIRTY FOUR AND CENTS FIVE ONLY"},
      {"0.5", " AND CENTS FIFTY ONLY", "SAY US DOLLARS AND CENTS FIFTY ONLY"},
      {"1215.10", "ONE THOUSAND TWO HUNDRED FIFTEEN AND CENTS TEN ONLY", nullptr},
      {"1001", "ONE THOUSAND ONE ONLY", nullptr},
      {"1000001", "ONE MILLION ONE ONLY", nullptr},
      {"2000000000", "TWO BILLION ONLY", nullptr},
      {"5000000123", "FIVE BILLION ONE HUNDRED TWENTY THREE ONLY", nullptr},
      {"0", " ONLY", "SAY US DOLLARS ONLY"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Shown(row.value, Settings(9)), QString::fromLatin1(row.plain)) << row.value;
    if (row.dollars) {
      EXPECT_EQ(Shown(row.value, Settings(9, "US DOLLARS")), QString::fromLatin1(row.dollars)) << row.value;
    }
  }
}

TEST(EnglishWords, EmptyPrefixStillSaysSay) {
  EXPECT_EQ(Shown("1001", Settings(9, "")), "SAY ONE THOUSAND ONE ONLY");
}

TEST(EnglishWords, Limits) {
  EXPECT_EQ(Shown("100000000000", Settings(9)), "ONE HUNDRED BILLION ONLY");
  const FormatResult over = FormatValue("100000000000.01", Settings(9));
  EXPECT_EQ(over.outcome, FormatResult::Rejected);
  EXPECT_EQ(over.message, "只能转化千亿以下的金额！");
  EXPECT_EQ(over.icon, ui::vbExclamation);
  const FormatResult text = FormatValue("x1", Settings(9));
  EXPECT_EQ(text.outcome, FormatResult::Rejected);
  EXPECT_EQ(text.message, "必须输入数字类型！");
  EXPECT_EQ(FormatValue("", Settings(9)).outcome, FormatResult::Unchanged);
}

TEST(EnglishWords, NegativeAmountsSayMinus) {
  EXPECT_EQ(Shown("-1234.05", Settings(9)), "MINUS ONE THOUSAND TWO HUNDRED THIRTY FOUR AND CENTS FIVE ONLY");
}

TEST(FormatValue, ZeroStyleBlanksEveryCodeOfTheTextBox) {
  for (int code : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14})
    for (const char* zero : {"0", "0.00", "-0"}) {
      const FormatResult r = FormatValue(zero, Settings(code, kNoPrefix, true));
      EXPECT_EQ(r.outcome, FormatResult::Shown) << zero << " code " << code;
      EXPECT_EQ(r.text, "") << zero << " code " << code;
    }
}

TEST(FormatValue, PlainCodes) {
  const struct {
    int code;
    const char* value;
    const char* shown;
  } rows[] = {
      {0, "abc 12", "abc 12"}, {10, "000123", "000123"}, {13, "备注", "备注"},
      {11, "12.5", "12.5"},    {11, "12a", ""},          {12, "x", ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Shown(QString::fromUtf8(row.value), Settings(row.code)), QString::fromUtf8(row.shown)) << row.value;
}

TEST(FormatValue, PatternWithPrefix) {
  FormatSettings s = Settings(12, "￥");
  s.FormatStr = "#,##0.00";
  EXPECT_EQ(Shown("1234.5", s), "￥1,234.50");
  s.ProFix = kNoPrefix;
  EXPECT_EQ(Shown("1234.5", s), "1,234.50");
}

TEST(FormatValue, CodesWithoutMeaningLeaveTheText) {
  for (int code : {6, 7, 8, 14, -1}) EXPECT_EQ(FormatValue("12", Settings(code)).outcome, FormatResult::Unchanged);
}

TEST(FormatValue, LabelBlanksOnlyTheLiteralZero) {
  const FormatSettings s = Settings(0, kNoPrefix, true);
  EXPECT_EQ(FormatValue("0", s, ZeroRule::LiteralZeroText).text, "");
  EXPECT_EQ(FormatValue("0.00", s, ZeroRule::LiteralZeroText).text, "0.00");
  EXPECT_EQ(FormatValue("0.00", Settings(11, kNoPrefix, true), ZeroRule::LiteralZeroText).text, "0.00");
}

TEST(FormatValue, DesignerLabels) {
  QStringList labels;
  for (int code : kTextBoxFormatCodes) labels << FormatTypeLabel(code);
  EXPECT_EQ(labels.join(","), "文本,数字,中文大写一,中文大写二,中文大写三,中文大写四,中文大写五,英文大写,连续编号,自定义格式,备注");
}

}  // namespace
}  // namespace elements
