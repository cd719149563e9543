// Periods: every month of two years, October included, as the rows store them and the
// readers show them.

#include <gtest/gtest.h>

#include "cashier/periods.h"

namespace {

using cashier::BookPeriods;

// Checks the conversions between a date, the period number stored for its month, and the two texts
// shown for it, then the rule for which days count as closed. The table feeds one parameterized
// test that takes each month through the conversions in both directions. The plain tests after it
// cover October's number, month texts that must be refused, and the edges of the closed range.
struct MonthCase {
  int year, month, lastDay;
  // Compared with EXPECT_EQ, so exactly and without tolerance: PeriodOfDate must return the very
  // double this literal gives, not one a rounding step away.
  double period;      // the number 会计期间 holds
  const char* text;   // as "##0.00" shows it
  const char* month_text;
};

// Two years in a row bring in both lengths of February, 29 days in 2016 and 28 in 2017, and two
// Octobers, whose number drops its final zero.
const MonthCase kMonths[] = {
    {2016, 1, 31, 2016.01, "2016.01", "2016年01月"},
    {2016, 2, 29, 2016.02, "2016.02", "2016年02月"},
    {2016, 3, 31, 2016.03, "2016.03", "2016年03月"},
    {2016, 4, 30, 2016.04, "2016.04", "2016年04月"},
    {2016, 5, 31, 2016.05, "2016.05", "2016年05月"},
    {2016, 6, 30, 2016.06, "2016.06", "2016年06月"},
    {2016, 7, 31, 2016.07, "2016.07", "2016年07月"},
    {2016, 8, 31, 2016.08, "2016.08", "2016年08月"},
    {2016, 9, 30, 2016.09, "2016.09", "2016年09月"},
    {2016, 10, 31, 2016.1, "2016.10", "2016年10月"},
    {2016, 11, 30, 2016.11, "2016.11", "2016年11月"},
    {2016, 12, 31, 2016.12, "2016.12", "2016年12月"},
    {2017, 1, 31, 2017.01, "2017.01", "2017年01月"},
    {2017, 2, 28, 2017.02, "2017.02", "2017年02月"},
    {2017, 3, 31, 2017.03, "2017.03", "2017年03月"},
    {2017, 4, 30, 2017.04, "2017.04", "2017年04月"},
    {2017, 5, 31, 2017.05, "2017.05", "2017年05月"},
    {2017, 6, 30, 2017.06, "2017.06", "2017年06月"},
    {2017, 7, 31, 2017.07, "2017.07", "2017年07月"},
    {2017, 8, 31, 2017.08, "2017.08", "2017年08月"},
    {2017, 9, 30, 2017.09, "2017.09", "2017年09月"},
    {2017, 10, 31, 2017.1, "2017.10", "2017年10月"},
    {2017, 11, 30, 2017.11, "2017.11", "2017年11月"},
    {2017, 12, 31, 2017.12, "2017.12", "2017年12月"},
};

class PeriodsTable : public ::testing::TestWithParam<MonthCase> {};

TEST_P(PeriodsTable, EveryDayOfTheMonthHasThePeriodAndThePeriodGivesTheMonthBack) {
  const MonthCase& c = GetParam();
  // Samples the first, a middle and the last day, where a slip into the neighbouring month would
  // show.
  for (int day : {1, 15, c.lastDay}) {
    const QDate date(c.year, c.month, day);
    EXPECT_EQ(cashier::PeriodOfDate(date), c.period) << date.toString(Qt::ISODate).toStdString();
  }
  EXPECT_EQ(cashier::PeriodText(c.period), QString::fromLatin1(c.text));
  EXPECT_EQ(cashier::FirstDayOfPeriod(c.period), QDate(c.year, c.month, 1));
  // The 9th here and the 3rd below are arbitrary days: the result must depend on the month alone.
  // The text holds 年 and 月, hence fromUtf8, while the period text is plain ASCII.
  EXPECT_EQ(cashier::MonthText(QDate(c.year, c.month, 9)), QString::fromUtf8(c.month_text));
  EXPECT_EQ(cashier::FirstDayOfMonthText(QString::fromUtf8(c.month_text)), QDate(c.year, c.month, 1));
  EXPECT_EQ(cashier::LastDayOfMonth(QDate(c.year, c.month, 3)), QDate(c.year, c.month, c.lastDay));
}

INSTANTIATE_TEST_SUITE_P(TwoYears, PeriodsTable, ::testing::ValuesIn(kMonths));

TEST(Periods, OctoberIsStoredAsYearPointOneAndFoundAsYearPointTen) {
  // A row dated 31 October 2016 is stored as 2016.1 and a query's literal 2016.10 is that number.
  EXPECT_EQ(cashier::PeriodOfDate(QDate(2016, 10, 31)), 2016.10);
  // Two decimals are needed in the text, or October would read "2016.1".
  EXPECT_EQ(cashier::PeriodText(2016.1), QStringLiteral("2016.10"));
  // January of the next year belongs to its own period whatever month is open.
  EXPECT_EQ(cashier::PeriodOfDate(QDate(2017, 1, 1)), 2017.01);
}

TEST(Periods, MonthTextsThatNameNoMonthAreRefused) {
  // Empty text, a year alone, months 13 and 00, and a year that is not a number must each give a
  // result that tests false.
  for (const char* text : {"", "2016", "2016年13月", "abcd年01月", "2016年00月"})
    EXPECT_FALSE(cashier::FirstDayOfMonthText(QString::fromUtf8(text))) << text;
}

TEST(Periods, ClosedMonthsLieFromTheStartOfTheBookToBeforeTheOpenMonth) {
  // The first date is the start of the book and the second the first day of the open month. The
  // start is included and the open month is not, so January to April 2016 are closed: 30 April is,
  // 1 May is not.
  const BookPeriods periods{QDate(2016, 1, 1), QDate(2016, 5, 1)};
  EXPECT_FALSE(periods.Closed(QDate(2015, 12, 31))) << "an opening item before the book belongs to no period";
  EXPECT_TRUE(periods.Closed(QDate(2016, 1, 1)));
  EXPECT_TRUE(periods.Closed(QDate(2016, 4, 30)));
  EXPECT_FALSE(periods.Closed(QDate(2016, 5, 1)));
  EXPECT_FALSE(periods.Closed(QDate(2016, 12, 31))) << "later months are not closed yet";
  EXPECT_FALSE(BookPeriods{}.Closed(QDate(2016, 3, 1))) << "an account set without periods closes nothing";
}

}  // namespace
