#include "platform/automation/vb_calendar.h"

#include "platform/automation/error.h"

#include <cmath>

namespace automation::calendar {

namespace {
// Days from 0000-03-01 based civil algorithm; the OLE origin 1899-12-30 is day 693899 in it.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}
const int64_t kOrigin = DaysFromCivil(1899, 12, 30);
}  // namespace

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t DayNumber(int year, int month, int day) { return DaysFromCivil(year, month, day) - kOrigin; }

Civil FromDayNumber(int64_t day) {
  int64_t z = day + kOrigin;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int d = int(doy - (153 * mp + 2) / 5 + 1);
  int m = int(mp < 10 ? mp + 3 : mp - 9);
  return Civil{int(yoe + era * 400 + (m <= 2)), m, d};
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int WeekdayOf(int64_t day) { return int(day + 6 - FloorDiv(day + 6, 7) * 7) + 1; }

void CheckDayInRange(int64_t day) {
  if (day < kMinDay || day > kMaxDay) RaiseError(err::InvalidCall);
}

double MakeOle(int64_t day, int64_t seconds) {
  double fraction = double(seconds) / 86400.0;
  return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

std::pair<int64_t, int64_t> SplitOle(double oleDate) {
  if (!(oleDate > -657435.0 && oleDate < 2958466.0)) RaiseError(err::Overflow);  // outside years 100..9999
  double whole = std::trunc(oleDate);
  int64_t day = int64_t(whole);
  int64_t secs = std::llround(std::fabs(oleDate - whole) * 86400.0);
  if (secs >= 86400) {  // rounding reached the next midnight
    secs -= 86400;
    day += oleDate < 0 ? -1 : 1;
  }
  return {day, secs};
}

QString MonthName(int month) {
  static const char16_t* names[] = {u"一月", u"二月", u"三月", u"四月", u"五月", u"六月",
                                    u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};
  return QString::fromUtf16(names[month - 1]);
}

QString LongWeekdayName(int weekday) {
  static const char16_t* names[] = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
  return QString::fromUtf16(names[weekday - 1]);
}

QString ShortWeekdayName(int weekday) {
  static const char16_t* names[] = {u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"};
  return QString::fromUtf16(names[weekday - 1]);
}

}  // namespace automation::calendar
