#include "platform/automation/vb_dates.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

struct DateCase {
  const char* what;
  Variant result;
  const char* text;  // CStr of the result, or "Null"
};

class DateFunction : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFunction, Gives) {
  const DateCase& c = GetParam();
  QString shown = c.result.isNull() ? QStringLiteral("Null") : c.result.toString();
  EXPECT_EQ(shown, QString::fromUtf8(c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    DateAddMonthEnds, DateFunction,
    ::testing::Values(
        DateCase{"Jan 31 + 1 month in a leap year", DateAdd(S("m"), I(1), Dt(2024, 1, 31)), "2024-2-29"},
        DateCase{"Jan 31 + 1 month", DateAdd(S("m"), I(1), Dt(2023, 1, 31)), "2023-2-28"},
        DateCase{"Mar 31 - 1 month", DateAdd(S("m"), I(-1), Dt(2024, 3, 31)), "2024-2-29"},
        DateCase{"Feb 29 + 1 year", DateAdd(S("yyyy"), I(1), Dt(2024, 2, 29)), "2025-2-28"},
        DateCase{"Feb 29 + 4 years", DateAdd(S("yyyy"), I(4), Dt(2024, 2, 29)), "2028-2-29"},
        DateCase{"Nov 30 + 1 quarter", DateAdd(S("q"), I(1), Dt(2024, 11, 30)), "2025-2-28"},
        DateCase{"Dec 15 + 1 month crosses the year", DateAdd(S("m"), I(1), Dt(2024, 12, 15)), "2025-1-15"},
        DateCase{"Feb 28 + 1 day in a leap year", DateAdd(S("d"), I(1), Dt(2024, 2, 28)), "2024-2-29"},
        DateCase{"y adds days", DateAdd(S("y"), I(2), Dt(2023, 2, 28)), "2023-3-2"},
        DateCase{"w adds days", DateAdd(S("w"), I(1), Dt(2024, 1, 5)), "2024-1-6"},
        DateCase{"ww adds weeks", DateAdd(S("ww"), I(2), Dt(2024, 1, 5)), "2024-1-19"},
        DateCase{"hours cross midnight", DateAdd(S("h"), I(25), Dt(2024, 1, 1)), "2024-1-2 1:00:00"},
        DateCase{"minutes back over midnight", DateAdd(S("n"), I(-1), Dt(2024, 1, 1)), "2023-12-31 23:59:00"},
        DateCase{"seconds", DateAdd(S("s"), I(61), Dt(2024, 1, 1, 12)), "2024-1-1 12:01:01"},
        DateCase{"time is kept by a month step", DateAdd(S("m"), I(1), Dt(2024, 1, 31, 8, 30)),
                 "2024-2-29 8:30:00"},
        DateCase{"interval is case-insensitive", DateAdd(S("M"), I(1), Dt(2024, 1, 31)), "2024-2-29"},
        DateCase{"number rounds half to even", DateAdd(S("d"), D(2.5), Dt(2024, 1, 1)), "2024-1-3"},
        DateCase{"date as text", DateAdd(S("d"), I(1), S("2024-2-28")), "2024-2-29"}));

INSTANTIATE_TEST_SUITE_P(
    DateDiffBoundaries, DateFunction,
    ::testing::Values(
        DateCase{"one day apart is one year", DateDiff(S("yyyy"), Dt(2023, 12, 31), Dt(2024, 1, 1)), "1"},
        DateCase{"same year", DateDiff(S("yyyy"), Dt(2024, 12, 31), Dt(2024, 1, 1)), "0"},
        DateCase{"month boundary", DateDiff(S("m"), Dt(2024, 1, 31), Dt(2024, 2, 1)), "1"},
        DateCase{"months backwards", DateDiff(S("m"), Dt(2024, 3, 15), Dt(2024, 1, 20)), "-2"},
        DateCase{"quarter boundary", DateDiff(S("q"), Dt(2024, 3, 31), Dt(2024, 4, 1)), "1"},
        DateCase{"days over Feb 29", DateDiff(S("d"), Dt(2024, 2, 28), Dt(2024, 3, 1)), "2"},
        DateCase{"days over Feb 28", DateDiff(S("d"), Dt(2023, 2, 28), Dt(2023, 3, 1)), "1"},
        DateCase{"days ignore the time", DateDiff(S("d"), Dt(2024, 1, 1, 23, 59), Dt(2024, 1, 2, 0, 1)), "1"},
        DateCase{"days over a leap year", DateDiff(S("d"), Dt(2024, 1, 1), Dt(2025, 1, 1)), "366"},
        DateCase{"w: six days are no week", DateDiff(S("w"), Dt(2024, 1, 1), Dt(2024, 1, 7)), "0"},
        DateCase{"w: seven days are a week", DateDiff(S("w"), Dt(2024, 1, 1), Dt(2024, 1, 8)), "1"},
        DateCase{"ww: Saturday to Sunday crosses a week", DateDiff(S("ww"), Dt(2024, 1, 6), Dt(2024, 1, 7)), "1"},
        DateCase{"ww: Sunday to Saturday does not", DateDiff(S("ww"), Dt(2024, 1, 7), Dt(2024, 1, 13)), "0"},
        DateCase{"ww with Monday first", DateDiff(S("ww"), Dt(2024, 1, 7), Dt(2024, 1, 8), I(2)), "1"},
        DateCase{"hour boundary", DateDiff(S("h"), Dt(2024, 1, 1, 10, 59), Dt(2024, 1, 1, 11, 0)), "1"},
        DateCase{"minutes", DateDiff(S("n"), Dt(2024, 1, 1, 10, 0, 59), Dt(2024, 1, 1, 10, 1, 0)), "1"},
        DateCase{"seconds", DateDiff(S("s"), Dt(2024, 1, 1), Dt(2024, 1, 2)), "86400"},
        DateCase{"Null date", DateDiff(S("d"), Null(), Dt(2024, 1, 2)), "Null"}));

INSTANTIATE_TEST_SUITE_P(
    SerialsAndParts, DateFunction,
    ::testing::Values(
        DateCase{"month 13 rolls into the next year", DateSerial(I(2024), I(13), I(1)), "2025-1-1"},
        DateCase{"day 0 is the last of the month before", DateSerial(I(2024), I(3), I(0)), "2024-2-29"},
        DateCase{"month 0 is December before", DateSerial(I(2024), I(0), I(1)), "2023-12-1"},
        DateCase{"negative day", DateSerial(I(2024), I(1), I(-1)), "2023-12-30"},
        DateCase{"1990 - 10, 8 - 2, 1 - 1", DateSerial(I(1980), I(6), I(0)), "1980-5-31"},
        DateCase{"two-digit year 99", DateSerial(I(99), I(1), I(1)), "1999-1-1"},
        DateCase{"two-digit year 29", DateSerial(I(29), I(1), I(1)), "2029-1-1"},
        DateCase{"TimeSerial(12 - 6, -15, 0)", TimeSerial(I(6), I(-15), I(0)), "5:45:00"},
        DateCase{"TimeSerial seconds overflow", TimeSerial(I(0), I(0), I(3661)), "1:01:01"},
        DateCase{"DateValue drops the time", DateValue(Dt(2024, 1, 5, 13)), "2024-1-5"},
        DateCase{"TimeValue drops the date", TimeValue(S("2024-1-5 13:05:09")), "13:05:09"},
        DateCase{"Year", Year(Dt(2024, 1, 5)), "2024"},
        DateCase{"Month", Month(Dt(2024, 1, 5)), "1"},
        DateCase{"Day", Day(Dt(2024, 1, 5)), "5"},
        DateCase{"Hour", Hour(Dt(2024, 1, 5, 13, 5, 9)), "13"},
        DateCase{"Minute", Minute(Dt(2024, 1, 5, 13, 5, 9)), "5"},
        DateCase{"Second", Second(Dt(2024, 1, 5, 13, 5, 9)), "9"},
        DateCase{"Year of text", Year(S("2024-1-5")), "2024"},
        DateCase{"Weekday Sunday is 1", Weekday(Dt(2024, 1, 7)), "1"},
        DateCase{"Weekday with Monday first", Weekday(Dt(2024, 1, 7), I(2)), "7"},
        DateCase{"Weekday with the system first day (Monday)", Weekday(Dt(2024, 1, 8), I(0)), "1"},
        DateCase{"WeekdayName", WeekdayName(I(2)), "星期一"},
        DateCase{"WeekdayName abbreviated", WeekdayName(I(1), B(true)), "周日"},
        DateCase{"WeekdayName with Monday first", WeekdayName(I(1), B(false), I(2)), "星期一"},
        DateCase{"MonthName", MonthName(I(1)), "一月"},
        DateCase{"MonthName December", MonthName(I(12)), "十二月"},
        DateCase{"DatePart day of year", DatePart(S("y"), Dt(2024, 12, 31)), "366"},
        DateCase{"DatePart quarter", DatePart(S("q"), Dt(2024, 5, 1)), "2"},
        DateCase{"DatePart week of Jan 1", DatePart(S("ww"), Dt(2024, 1, 1)), "1"},
        DateCase{"DatePart week after the first Sunday", DatePart(S("ww"), Dt(2024, 1, 7)), "2"},
        DateCase{"DatePart week, first four-day week", DatePart(S("ww"), Dt(2021, 1, 1), I(2), I(2)), "53"},
        DateCase{"DatePart weekday", DatePart(S("w"), Dt(2024, 1, 5)), "6"},
        DateCase{"Year(Null)", Year(Null()), "Null"}));

TEST(DateFunction, Errors) {
  EXPECT_EQ(ErrorOf([] { DateAdd(S("x"), I(1), Dt(2024, 1, 1)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { DateAdd(S("yyyy"), I(8000), Dt(2024, 1, 1)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { DateAdd(S("d"), I(1), S("abc")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { DateSerial(I(10000), I(1), I(1)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { MonthName(I(13)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { WeekdayName(I(0)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { Weekday(Dt(2024, 1, 1), I(8)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { DateSerial(Null(), I(1), I(1)); }), err::InvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { DateAdd(S("d"), D(1e300), Dt(2024, 1, 1)); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([] { Year(Variant::Date(1e9)); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { Variant::Date(std::nan("")).toString(); }), err::Overflow);
}

TEST(DateFunction, ResultSubtypes) {
  EXPECT_EQ(DateAdd(S("d"), I(1), Dt(2024, 1, 1)).type(), vbDate);
  EXPECT_EQ(DateDiff(S("d"), Dt(2024, 1, 1), Dt(2024, 1, 2)).type(), vbLong);
  EXPECT_EQ(Year(Dt(2024, 1, 1)).type(), vbInteger);
  EXPECT_EQ(Date().type(), vbDate);
  EXPECT_EQ(Date().rawDouble(), std::trunc(Now().rawDouble()));
  EXPECT_LT(Time().rawDouble(), 1.0);
}

TEST(OleDate, RoundTripsThroughQt) {
  QDateTime dt(QDate(2024, 2, 29), QTime(23, 59, 59));
  EXPECT_EQ(FromOleDate(ToOleDate(dt)), dt);
  EXPECT_EQ(ToOleDate(1899, 12, 30), 0.0);
  EXPECT_EQ(ToOleDate(2024, 1, 1), 45292.0);
  EXPECT_EQ(ToOleDate(1899, 12, 29, 6), -1.25);  // before the origin the time counts away from zero
}

}  // namespace
