// Value texts of the date element and its stepping by date part and by calendar month.
#include "elements/choice/date_value.h"

#include "platform/automation/vb_dates.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

QString Stepped(const char* value, const char* part, int direction)
{
  const std::optional<double> date = DateOfValue(QString::fromUtf8(value));
  if (!date) return QStringLiteral("<no date>");
  const std::optional<double> next = StepDatePart(*date, QString::fromUtf8(part), direction);
  return next ? ValueForm(*next) : QStringLiteral("<unchanged>");
}

TEST(DateValue, SpinStepsAcrossMonthEndsAndLeapYears)
{
  const struct {
    const char* value;
    const char* part;
    int direction;
    const char* expected;
  } cases[] = {
      {"2024-01-31", "m", 1, "2024-02-29 00:00:00"},
      {"2024-02-29", "m", 1, "2024-03-29 00:00:00"},
      {"2023-01-31", "m", 1, "2023-02-28 00:00:00"},
      {"2024-03-31", "m", -1, "2024-02-29 00:00:00"},
      {"2023-08-31", "m", 1, "2023-09-30 00:00:00"},
      {"2023-12-15", "m", 1, "2024-01-15 00:00:00"},
      {"2024-02-29", "yyyy", 1, "2025-02-28 00:00:00"},
      {"2024-02-29", "yyyy", -1, "2023-02-28 00:00:00"},
      {"2023-12-31 23:59:59", "s", 1, "2024-01-01 00:00:00"},
      {"2024-03-01", "d", -1, "2024-02-29 00:00:00"},
      {"2023-03-01", "d", -1, "2023-02-28 00:00:00"},
      {"2013-03-01 08:59:00", "n", 1, "2013-03-01 09:00:00"},
      {"2013-03-01 23:00:00", "h", 1, "2013-03-02 00:00:00"},
      {"2013/3/1 8:05:09", "h", -1, "2013-03-01 07:05:09"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Stepped(c.value, c.part, c.direction), QString::fromUtf8(c.expected))
        << c.value << " " << c.part << " " << c.direction;
}

TEST(DateValue, YearsStayWithinOneHundredAndNineThousandNineHundredNinetyNine)
{
  EXPECT_EQ(Stepped("9999-06-01", "yyyy", 1), QStringLiteral("<unchanged>"));
  EXPECT_EQ(Stepped("9999-12-31 23:59:59", "s", 1), QStringLiteral("<unchanged>"));
  EXPECT_EQ(Stepped("9999-12-15", "m", 1), QStringLiteral("<unchanged>"));
  EXPECT_EQ(Stepped("0100-01-01", "d", -1), QStringLiteral("<unchanged>"));
  EXPECT_EQ(Stepped("0100-06-01", "yyyy", -1), QStringLiteral("<unchanged>"));
  EXPECT_EQ(Stepped("9998-06-01", "yyyy", 1), QStringLiteral("9999-06-01 00:00:00"));
}

TEST(DateValue, WhatCountsAsADate)
{
  EXPECT_FALSE(DateOfValue(QString()));
  EXPECT_FALSE(DateOfValue(QStringLiteral("abc")));
  EXPECT_FALSE(DateOfValue(QStringLiteral("   ")));
  for (const char* text : {"2013-03-01", "2013-3-1", "2013/03/01", "2013-3-1 8:05:09", "2013-03-01 08:05:09"}) {
    const std::optional<double> date = DateOfValue(QString::fromUtf8(text));
    ASSERT_TRUE(date) << text;
    EXPECT_EQ(ValueForm(*date).left(10), QStringLiteral("2013-03-01")) << text;
  }
}

TEST(DateValue, CalendarPickWritesTheShortDateAndTheTime)
{
  EXPECT_EQ(CalendarPickForm(QDate(2013, 3, 5), QTime(8, 5, 9)), QStringLiteral("2013-3-5 08:05:09"));
  EXPECT_TRUE(DateOfValue(CalendarPickForm(QDate(2013, 12, 25), QTime(23, 0, 1))));
}

TEST(DateValue, CalendarMonthStepping)
{
  const struct {
    YearMonth shown;
    bool byYear;
    int direction;
    YearMonth expected;
  } cases[] = {
      {{2024, 1}, false, -1, {2023, 12}},   {{2023, 12}, false, 1, {2024, 1}}, {{2024, 5}, false, 1, {2024, 6}},
      {{2024, 5}, true, 1, {2025, 5}},      {{2024, 5}, true, -1, {2023, 5}},  {{9999, 3}, true, 1, {9999, 3}},
      {{9999, 12}, false, 1, {9999, 12}},   {{100, 1}, false, -1, {100, 1}},   {{100, 7}, true, -1, {100, 7}},
  };
  for (const auto& c : cases) {
    const YearMonth got = StepCalendarMonth(c.shown, c.byYear, c.direction);
    EXPECT_EQ(got, c.expected) << c.shown.year << "-" << c.shown.month << (c.byYear ? " year " : " month ")
                               << c.direction;
  }
}

}  // namespace
}  // namespace elements
