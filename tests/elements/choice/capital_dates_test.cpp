// The numeral methods of the date element, checked against the full month and day tables.
#include "elements/choice/capital_dates.h"

#include "platform/automation/error.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

const std::optional<QTime> kNoTime;

struct MonthRow {
  int month;
  const char* style0;
  const char* style1;
  const char* style2;
  const char* style3;
  const char* style6;
};

const MonthRow kMonths[] = {
    {1, "零壹", "零壹", "一", "01", "1"},         {2, "零贰", "零贰", "二", "02", "2"},
    {3, "零叁", "叁", "三", "03", "3"},           {4, "零肆", "肆", "四", "04", "4"},
    {5, "零伍", "伍", "五", "05", "5"},           {6, "零陆", "陆", "六", "06", "6"},
    {7, "零柒", "柒", "七", "07", "7"},           {8, "零捌", "捌", "八", "08", "8"},
    {9, "零玖", "玖", "九", "09", "9"},           {10, "零壹拾", "零壹拾", "十", "10", "10"},
    {11, "壹拾壹", "壹拾壹", "十一", "11", "11"}, {12, "壹拾贰", "壹拾贰", "十二", "12", "12"},
};

TEST(CapitalDates, EveryMonthInEveryStyle)
{
  for (const MonthRow& row : kMonths) {
    const std::pair<int, const char*> expected[] = {
        {0, row.style0}, {1, row.style1}, {2, row.style2}, {3, row.style3}, {6, row.style6}};
    for (const auto& [style, text] : expected) {
      QString m = QString::number(row.month);
      EXPECT_EQ(NumToMonth(style, m, kNoTime), QString::fromUtf8(text)) << "style " << style << " month " << row.month;
    }
  }
}

struct DayRow {
  int day;
  const char* capital;   // styles 0 and 1
  const char* ordinary;  // style 2
  const char* digits;    // styles 3 and 6
};

const DayRow kDays[] = {
    {1, "零壹", "一", "01"},      {2, "零贰", "二", "02"},      {3, "零叁", "三", "03"},
    {4, "零肆", "四", "04"},      {5, "零伍", "五", "05"},      {6, "零陆", "六", "06"},
    {7, "零柒", "七", "07"},      {8, "零捌", "八", "08"},      {9, "零玖", "九", "09"},
    {10, "零壹拾", "十", "10"},   {11, "壹拾壹", "十一", "11"}, {12, "壹拾贰", "十二", "12"},
    {13, "壹拾叁", "十三", "13"}, {14, "壹拾肆", "十四", "14"}, {15, "壹拾伍", "十五", "15"},
    {16, "壹拾陆", "十六", "16"}, {17, "壹拾柒", "十七", "17"}, {18, "壹拾捌", "十八", "18"},
    {19, "壹拾玖", "十九", "19"}, {20, "零贰拾", "二十", "20"}, {21, "贰拾壹", "二十一", "21"},
    {22, "贰拾贰", "二十二", "22"}, {23, "贰拾叁", "二十三", "23"}, {24, "贰拾肆", "二十四", "24"},
    {25, "贰拾伍", "二十五", "25"}, {26, "贰拾陆", "二十六", "26"}, {27, "贰拾柒", "二十七", "27"},
    {28, "贰拾捌", "二十八", "28"}, {29, "贰拾玖", "二十九", "29"}, {30, "零叁拾", "三十", "30"},
    {31, "叁拾壹", "三十一", "31"},
};

TEST(CapitalDates, EveryDayInEveryStyle)
{
  for (const DayRow& row : kDays) {
    const std::pair<int, const char*> expected[] = {
        {0, row.capital}, {1, row.capital}, {2, row.ordinary}, {3, row.digits}, {6, row.digits}};
    for (const auto& [style, text] : expected) {
      QString d = QString::number(row.day);
      EXPECT_EQ(NumToDay(style, d, kNoTime), QString::fromUtf8(text)) << "style " << style << " day " << row.day;
    }
  }
}

TEST(CapitalDates, YearsAreReadDigitByDigit)
{
  const struct {
    int style;
    const char* year;
    const char* expected;
  } cases[] = {
      {0, "2013", "贰零壹叁"}, {1, "2013", "贰零壹叁"}, {0, "2000", "贰零零零"}, {1, "2000", "贰零零零"},
      {2, "2013", "二○一三"}, {2, "2000", "二○○○"},     {3, "2013", "2013"},     {6, "2013", "2013"},
      {0, "1987", "壹玖捌柒"}, {2, "1987", "一九八七"},
  };
  for (const auto& c : cases) {
    const QString y = QString::fromUtf8(c.year);
    EXPECT_EQ(NumToYear(c.style, y, kNoTime), QString::fromUtf8(c.expected)) << c.style << " " << c.year;
    EXPECT_EQ(y, QString::fromUtf8(c.year));
  }
}

TEST(CapitalDates, ChineseStylesStoreTheResultBackDigitStylesDoNot)
{
  QString m = QStringLiteral("1");
  EXPECT_EQ(NumToMonth(0, m, kNoTime), QStringLiteral("零壹"));
  EXPECT_EQ(m, QStringLiteral("零壹"));
  QString d = QStringLiteral("21");
  NumToDay(2, d, kNoTime);
  EXPECT_EQ(d, QStringLiteral("二十一"));
  QString m3 = QStringLiteral("3");
  EXPECT_EQ(NumToMonth(3, m3, kNoTime), QStringLiteral("03"));
  EXPECT_EQ(m3, QStringLiteral("3"));
  QString d6 = QStringLiteral("5");
  EXPECT_EQ(NumToDay(6, d6, kNoTime), QStringLiteral("05"));
  EXPECT_EQ(d6, QStringLiteral("5"));
}

TEST(CapitalDates, MonthsPastTwelveComeBackUnchanged)
{
  for (int style : {0, 1, 2}) {
    QString m = QStringLiteral("13");
    EXPECT_EQ(NumToMonth(style, m, kNoTime), QStringLiteral("13"));
    EXPECT_EQ(m, QStringLiteral("13"));
  }
}

TEST(CapitalDates, TimeStyleReadsTheValueAndIgnoresTheArgument)
{
  const std::optional<QTime> time = QTime(8, 5, 9);
  QString m = QStringLiteral("3");
  QString d = QStringLiteral("1");
  EXPECT_EQ(NumToYear(4, QStringLiteral("2013"), time), QStringLiteral("08"));
  EXPECT_EQ(NumToMonth(4, m, time), QStringLiteral("05"));
  EXPECT_EQ(NumToDay(4, d, time), QStringLiteral("09"));
  EXPECT_EQ(m, QStringLiteral("3"));
  EXPECT_EQ(NumToYear(4, QStringLiteral("2013"), QTime(17, 0, 0)), QStringLiteral("17"));
}

TEST(CapitalDates, CustomFormatAndUnknownStylesGiveEmptyText)
{
  for (int style : {5, 7, -1, 100}) {
    QString m = QStringLiteral("3");
    QString d = QStringLiteral("1");
    EXPECT_EQ(NumToYear(style, QStringLiteral("2013"), kNoTime), QString());
    EXPECT_EQ(NumToMonth(style, m, kNoTime), QString());
    EXPECT_EQ(NumToDay(style, d, kNoTime), QString());
    EXPECT_EQ(m, QStringLiteral("3"));
  }
}

TEST(CapitalDates, BadArgumentsRaiseTypeMismatchAndStoreNothing)
{
  auto expectMismatch = [](auto call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const automation::VbError& e) {
      EXPECT_EQ(e.number, automation::err::TypeMismatch);
    }
  };
  QString month = QStringLiteral("x");
  expectMismatch([&] { NumToMonth(0, month, kNoTime); });
  EXPECT_EQ(month, QStringLiteral("x"));
  QString negative = QStringLiteral("-3");
  expectMismatch([&] { NumToDay(1, negative, kNoTime); });
  QString fraction = QStringLiteral("2.5");
  expectMismatch([&] { NumToMonth(3, fraction, kNoTime); });
  expectMismatch([] { NumToYear(0, QStringLiteral("213"), kNoTime); });
  expectMismatch([] { NumToYear(2, QStringLiteral("2O13"), kNoTime); });
  QString day = QStringLiteral("1");
  expectMismatch([&] { NumToDay(4, day, kNoTime); });
}

}  // namespace
}  // namespace elements
