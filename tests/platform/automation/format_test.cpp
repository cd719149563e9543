#include "platform/automation/format.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

struct FormatCase {
  Variant value;
  const char* pattern;
  const char* expected;
};

class FormatPattern : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatPattern, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(Format(c.value, S(c.pattern)).toString(), QString::fromUtf8(c.expected))
      << "Format(" << (c.value.isNull() ? "Null" : c.value.toString().toStdString()) << ", \"" << c.pattern << "\")";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatPattern,
    ::testing::Values(
        FormatCase{D(1234.5), "#,##0.00", "1,234.50"}, FormatCase{I(0), "#,##0.00", "0.00"},
        FormatCase{D(-1234.567), "#,##0.00", "-1,234.57"}, FormatCase{D(1234567.891), "#,##0.00", "1,234,567.89"},
        FormatCase{D(0.5), "#,##0.00", "0.50"}, FormatCase{I(5), "##0.00", "5.00"},
        FormatCase{D(1234.5), "##0.00", "1234.50"}, FormatCase{D(12.345), "0.00", "12.35"},
        FormatCase{D(2.5), "0", "3"}, FormatCase{D(0.5), "0", "1"}, FormatCase{D(-2.5), "0", "-3"},
        FormatCase{I(123), "00000", "00123"}, FormatCase{D(5), "#.##", "5."}, FormatCase{D(0.5), "#.00", ".50"},
        FormatCase{I(0), "#", ""}, FormatCase{D(123456789), "#,#", "123,456,789"},
        FormatCase{D(1234567), "#,##0,", "1,235"}, FormatCase{D(1234567), "0,.0", "1234.6"}, FormatCase{D(1234567), "0,,", "1"},
        FormatCase{D(0.5), "0%", "50%"}, FormatCase{D(0.1234), "0.00%", "12.34%"},
        FormatCase{D(1234), "0.00E+00", "1.23E+03"}, FormatCase{D(0.000123), "0.00E+00", "1.23E-04"},
        FormatCase{D(1234), "0.00E-00", "1.23E03"}, FormatCase{D(99999), "0.0E+0", "1.0E+5"},
        FormatCase{D(-5), "0;(0)", "(5)"}, FormatCase{I(5), "0;(0);\"zero\"", "5"},
        FormatCase{I(0), "0;(0);\"zero\"", "zero"}, FormatCase{D(-5), "0;;\"zero\"", "-5"},
        FormatCase{Null(), "0;(0);\"zero\";\"none\"", "none"}, FormatCase{Null(), "0.00", ""},
        FormatCase{D(12.3), "\"¥\"#,##0.00", "¥12.30"}, FormatCase{D(12.3), "\\$0.0", "$12.3"},
        FormatCase{D(3), "0 元", "3 元"}, FormatCase{D(3), "第0张", "第3张"},
        FormatCase{S("123.4"), "0.00", "123.40"}, FormatCase{S("abc"), "0.00", "abc"},
        FormatCase{Cur(1234.5), "#,##0.00", "1,234.50"}, FormatCase{Dec("0.005"), "0.00", "0.01"},
        FormatCase{Dec("12345678901234567890.5"), "0", "12345678901234567891"},
        FormatCase{L(1900000), "0,,", "2"}, FormatCase{L(1900000), "0,,.0", "1.9"},
        FormatCase{D(2.145), "#.00", "2.15"}, FormatCase{D(19.9), "###.##", "19.9"},
        FormatCase{I(19), "\\####\\#", "#19#"}, FormatCase{I(19), "\"##\"###\"##\"", "##19##"},
        FormatCase{I(10), "$#", "$10"}, FormatCase{D(0.075), "$#.##", "$.08"},
        FormatCase{D(-0.001), "0.00", "0.00"}, FormatCase{D(0.001), "0.00E+00", "1.00E-03"},
        FormatCase{I(0), "$#,##0;;\\Z\\e\\r\\o", "Zero"}, FormatCase{I(-5), "$#,##0;;\\Z\\e\\r\\o", "-$5"},
        FormatCase{B(true), "0", "-1"}, FormatCase{D(2024.1), "##0.00", "2024.10"},
        FormatCase{D(2024.01), "##0.00", "2024.01"}, FormatCase{Dt(2024, 1, 1), "0", "45292"}));

INSTANTIATE_TEST_SUITE_P(
    Dates, FormatPattern,
    ::testing::Values(
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "yyyy-mm-dd", "2024-01-05"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "yyyy年MM月", "2024年01月"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "yyyy年MM月dd日", "2024年01月05日"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "yyyy.MM", "2024.01"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "hh:nn:ss", "13:05:09"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "yyyy-mm-dd hh:mm:ss", "2024-01-05 13:05:09"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "h:mm", "13:05"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "mm:ss", "05:09"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "yyyy-m-d h:n:s", "2024-1-5 13:5:9"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "mm/dd/yy", "01-05-24"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "dddd", "星期五"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "ddd", "周五"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "mmmm", "一月"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "hh:nn AM/PM", "01:05 PM"},
        FormatCase{Dt(2024, 1, 5, 9, 5, 9), "h:nn am/pm", "9:05 am"},
        FormatCase{Dt(2024, 1, 5, 0, 5, 0), "h:nn A/P", "12:05 A"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "AMPM h:nn", "下午 1:05"},
        FormatCase{Dt(2024, 11, 5), "q", "4"}, FormatCase{Dt(2024, 2, 5), "y", "36"},
        FormatCase{Dt(2024, 1, 5), "w", "6"}, FormatCase{Dt(2024, 1, 8), "ww", "2"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "c", "2024-1-5 13:05:09"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "ddddd", "2024-1-5"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "dddddd", "2024年1月5日"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "ttttt", "13:05:09"},
        FormatCase{Dt(2024, 1, 5), "\"第\"q\"季度\"", "第1季度"},
        FormatCase{Dt(2024, 1, 5), "yyyy\\y", "2024y"},
        FormatCase{L(45296), "yyyy-mm-dd", "2024-01-05"},
        FormatCase{D(45296.5), "yyyy-mm-dd hh:nn", "2024-01-05 12:00"},
        FormatCase{S("2024-1-5"), "yyyy年MM月", "2024年01月"},
        FormatCase{S("abc"), "yyyy", "abc"},
        FormatCase{Null(), "yyyy-mm-dd", ""}));

INSTANTIATE_TEST_SUITE_P(
    Named, FormatPattern,
    ::testing::Values(
        FormatCase{D(1234.5), "Currency", "¥1,234.50"}, FormatCase{D(-1234.5), "Currency", "¥-1,234.50"},
        FormatCase{D(1234.5), "Fixed", "1234.50"}, FormatCase{D(0.5), "Fixed", "0.50"},
        FormatCase{D(1234.5), "Standard", "1,234.50"}, FormatCase{D(0.25), "Percent", "25.00%"},
        FormatCase{D(1234.5), "Scientific", "1.23E+03"}, FormatCase{D(1234.5), "General Number", "1234.5"},
        FormatCase{I(3), "Yes/No", "Yes"}, FormatCase{I(0), "Yes/No", "No"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "General Date", "2024-1-5 13:05:09"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "Long Date", "2024年1月5日"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "short date", "2024-1-5"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "Long Time", "13:05:09"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "Short Time", "13:05"},
        FormatCase{Dt(2024, 1, 5, 13, 5, 9), "Medium Time", "01:05 下午"}));

INSTANTIATE_TEST_SUITE_P(
    Text, FormatPattern,
    ::testing::Values(FormatCase{S("abc"), ">", "ABC"}, FormatCase{S("ABC"), "<", "abc"},
                      FormatCase{S("abc"), "@@@@@", "  abc"}, FormatCase{S("abc"), "!@@@@@", "abc  "},
                      FormatCase{S("abc"), "&&&&&", "abc"}, FormatCase{S("abcdef"), "@@@", "abcdef"},
                      FormatCase{S("1234"), "@@-@@", "12-34"}));

TEST(Format, WithoutPattern) {
  EXPECT_EQ(Format(D(1234.5)).toString(), u"1234.5");
  EXPECT_EQ(Format(Dt(2024, 1, 5)).toString(), u"2024-1-5");
  EXPECT_EQ(Format(S("abc")).toString(), u"abc");
  EXPECT_EQ(Format(Null()).toString(), u"");
  EXPECT_EQ(Format(Empty(), S("0.00")).toString(), u"");
  EXPECT_EQ(Format(D(1.5), S("")).toString(), u"1.5");
}

struct FixedCase {
  const char* what;
  Variant result;
  const char* expected;
};

class FormatFunctions : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFunctions, Format) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(c.result.toString(), QString::fromUtf8(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    All, FormatFunctions,
    ::testing::Values(
        FixedCase{"FormatNumber default", FormatNumber(D(1234.567)), "1,234.57"},
        FixedCase{"FormatNumber no digits", FormatNumber(D(1234.5), I(0)), "1,235"},
        FixedCase{"FormatNumber no leading zero", FormatNumber(D(0.5), I(2), I(0)), ".50"},
        FixedCase{"FormatNumber parentheses", FormatNumber(D(-5), I(2), I(-2), I(-1)), "(5.00)"},
        FixedCase{"FormatNumber negative", FormatNumber(D(-5)), "-5.00"},
        FixedCase{"FormatNumber no grouping", FormatNumber(D(1234.5), I(2), I(-2), I(-2), I(0)), "1234.50"},
        FixedCase{"FormatNumber of text", FormatNumber(S("1234")), "1,234.00"},
        FixedCase{"FormatCurrency", FormatCurrency(D(1234.5)), "¥1,234.50"},
        FixedCase{"FormatCurrency negative", FormatCurrency(D(-1234.5)), "¥-1,234.50"},
        FixedCase{"FormatCurrency parentheses", FormatCurrency(D(-1), I(0), I(-2), I(-1)), "(¥1)"},
        FixedCase{"FormatPercent", FormatPercent(D(0.256)), "25.60%"},
        FixedCase{"FormatPercent no digits", FormatPercent(D(0.256), I(0)), "26%"},
        FixedCase{"FormatDateTime general", FormatDateTime(Dt(2024, 1, 5, 13, 5, 9)), "2024-1-5 13:05:09"},
        FixedCase{"FormatDateTime long date", FormatDateTime(Dt(2024, 1, 5, 13, 5, 9), I(1)), "2024年1月5日"},
        FixedCase{"FormatDateTime short date", FormatDateTime(Dt(2024, 1, 5, 13, 5, 9), I(2)), "2024-1-5"},
        FixedCase{"FormatDateTime long time", FormatDateTime(Dt(2024, 1, 5, 13, 5, 9), I(3)), "13:05:09"},
        FixedCase{"FormatDateTime short time", FormatDateTime(Dt(2024, 1, 5, 9, 5, 9), I(4)), "09:05"}));

TEST(FormatFunctions, Errors) {
  EXPECT_EQ(ErrorOf([] { FormatNumber(S("abc")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { FormatDateTime(Dt(2024, 1, 1), I(7)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { FormatDateTime(S("abc")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { Format(D(4e6), S("yyyy")); }), err::Overflow);
  EXPECT_TRUE(FormatNumber(Null()).isNull());
}

}  // namespace
