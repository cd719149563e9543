#pragma once
// Calendar arithmetic on day numbers (days since 1899-12-30, the OLE date origin) and the names
// a Chinese system gives months and weekdays.

#include <QString>
#include <cstdint>
#include <utility>

namespace automation::calendar {

struct Civil {
  int year, month, day;
};

inline constexpr int64_t kMinDay = -657434;  // 100-01-01
inline constexpr int64_t kMaxDay = 2958465;  // 9999-12-31

int64_t FloorDiv(int64_t a, int64_t b);
int64_t DayNumber(int year, int month, int day);  // proleptic Gregorian
Civil FromDayNumber(int64_t day);
int DaysInMonth(int year, int month);
bool IsLeapYear(int year);
int WeekdayOf(int64_t day);  // 1 = Sunday … 7 = Saturday
void CheckDayInRange(int64_t day);  // raises 5 outside years 100..9999

// An OLE date from a day and the seconds into it: before the origin the time counts away from zero.
double MakeOle(int64_t day, int64_t secondsOfDay);
// The day and the seconds into it (rounded to the second).
std::pair<int64_t, int64_t> SplitOle(double oleDate);

QString MonthName(int month);          // 1 -> "一月"
QString LongWeekdayName(int weekday);  // 1 (Sunday) -> "星期日"
QString ShortWeekdayName(int weekday); // 1 (Sunday) -> "周日"

}  // namespace automation::calendar
