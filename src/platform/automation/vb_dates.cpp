#include "platform/automation/vb_dates.h"

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/vb_calendar.h"

#include <QRegularExpression>
#include <cmath>

namespace automation {

using namespace calendar;

namespace {

// Interval names of DateAdd, DateDiff and DatePart.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval ParseInterval(const Variant& v) {
  QString s = v.toString().toLower();
  if (s == u"yyyy") return Interval::Year;
  if (s == u"q") return Interval::Quarter;
  if (s == u"m") return Interval::Month;
  if (s == u"y") return Interval::DayOfYear;
  if (s == u"d") return Interval::Day;
  if (s == u"w") return Interval::Weekday;
  if (s == u"ww") return Interval::Week;
  if (s == u"h") return Interval::Hour;
  if (s == u"n") return Interval::Minute;
  if (s == u"s") return Interval::Second;
  RaiseError(err::InvalidCall);
}

int OptionalInt(const Variant& v, int fallback) {
  return v.isMissing() || v.isEmpty() ? fallback : v.toLong();
}

// 0 (vbUseSystemDayOfWeek) is Monday in a Chinese system; otherwise 1 = Sunday … 7 = Saturday.
int FirstDay(const Variant& v) {
  int f = OptionalInt(v, 1);
  if (f == 0) return 2;
  if (f < 1 || f > 7) RaiseError(err::InvalidCall);
  return f;
}

// Week of the year: 1 week with January 1 (default), 2 first week with 4 days, 3 first full week.
int WeekOfYear(int64_t day, int firstDay, int firstWeek) {
  if (firstWeek == 0) firstWeek = 1;
  if (firstWeek < 1 || firstWeek > 3) RaiseError(err::InvalidCall);
  Civil c = FromDayNumber(day);
  auto weekStart = [firstDay](int64_t d) { return d - (WeekdayOf(d) - firstDay + 7) % 7; };
  auto firstWeekStart = [&](int year) {
    int64_t jan1 = DayNumber(year, 1, 1);
    int64_t start = weekStart(jan1);
    int daysInYear = int(start + 7 - jan1);  // days of that week falling in the new year
    if ((firstWeek == 2 && daysInYear < 4) || (firstWeek == 3 && daysInYear < 7)) start += 7;
    return start;
  };
  int64_t start = firstWeekStart(c.year);
  if (day < start) start = firstWeekStart(c.year - 1);
  return int((weekStart(day) - start) / 7) + 1;
}

}  // namespace

double ToOleDate(int year, int month, int day, int hour, int minute, int second) {
  return MakeOle(DayNumber(year, month, day), hour * 3600 + minute * 60 + second);
}

double ToOleDate(const QDateTime& dt) {
  QDate d = dt.date();
  QTime t = dt.time();
  return ToOleDate(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()) +
         (t.msec() ? t.msec() / 86400000.0 : 0);
}

QDateTime FromOleDate(double oleDate) {
  DateParts p = SplitDate(oleDate);
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

DateParts SplitDate(double oleDate) {
  auto [day, secs] = SplitOle(oleDate);
  Civil c = FromDayNumber(day);
  return DateParts{c.year, c.month, c.day, int(secs / 3600), int(secs / 60 % 60), int(secs % 60), WeekdayOf(day)};
}

Variant Now() { return Variant::Date(ToOleDate(QDateTime::currentDateTime())); }
Variant Date() { return Variant::Date(std::trunc(ToOleDate(QDateTime::currentDateTime()))); }
Variant Time() {
  QTime t = QTime::currentTime();
  return Variant::Date((t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0);
}

Variant DateSerial(const Variant& year, const Variant& month, const Variant& day) {
  if (year.isNull() || month.isNull() || day.isNull()) RaiseError(err::InvalidUseOfNull);
  int y = year.toInt16();
  if (y >= 0 && y <= 29) y += 2000;
  else if (y >= 30 && y <= 99) y += 1900;
  int64_t m = int64_t(y) * 12 + (month.toInt16() - 1);
  int64_t first = DayNumber(int(FloorDiv(m, 12)), int(m - FloorDiv(m, 12) * 12) + 1, 1);
  int64_t d = first + day.toInt16() - 1;
  CheckDayInRange(d);
  return Variant::Date(MakeOle(d, 0));
}

Variant TimeSerial(const Variant& hour, const Variant& minute, const Variant& second) {
  if (hour.isNull() || minute.isNull() || second.isNull()) RaiseError(err::InvalidUseOfNull);
  int64_t total = int64_t(hour.toInt16()) * 3600 + int64_t(minute.toInt16()) * 60 + second.toInt16();
  int64_t day = FloorDiv(total, 86400);
  return Variant::Date(MakeOle(day, total - day * 86400));
}

Variant DateValue(const Variant& v) {
  if (v.isNull()) return Variant::Null();
  return Variant::Date(MakeOle(SplitOle(v.toDate()).first, 0));
}

Variant TimeValue(const Variant& v) {
  if (v.isNull()) return Variant::Null();
  return Variant::Date(SplitOle(v.toDate()).second / 86400.0);
}

Variant DateAdd(const Variant& interval, const Variant& number, const Variant& date) {
  Interval iv = ParseInterval(interval);
  if (date.isNull()) return Variant::Null();
  if (number.isNull()) RaiseError(err::InvalidUseOfNull);
  double start = date.toDate();
  auto [day, secs] = SplitOle(start);
  double rounded = RoundHalfEven(number.toDouble());
  if (!(std::fabs(rounded) < 1e10)) RaiseError(err::InvalidCall);  // far beyond any calendar
  int64_t n = int64_t(rounded);
  auto addMonths = [&, day = day, secs = secs](int64_t months) {
    Civil c = FromDayNumber(day);
    int64_t m = int64_t(c.year) * 12 + (c.month - 1) + months;
    int y = int(FloorDiv(m, 12)), mo = int(m - FloorDiv(m, 12) * 12) + 1;
    if (y < 100 || y > 9999) RaiseError(err::InvalidCall);
    int d = std::min(c.day, DaysInMonth(y, mo));  // Jan 31 + 1 month is the last day of February
    return MakeOle(DayNumber(y, mo, d), secs);
  };
  int64_t seconds = 0;
  switch (iv) {
    case Interval::Year: return Variant::Date(addMonths(n * 12));
    case Interval::Quarter: return Variant::Date(addMonths(n * 3));
    case Interval::Month: return Variant::Date(addMonths(n));
    case Interval::DayOfYear: case Interval::Day: case Interval::Weekday: seconds = n * 86400; break;
    case Interval::Week: seconds = n * 7 * 86400; break;
    case Interval::Hour: seconds = n * 3600; break;
    case Interval::Minute: seconds = n * 60; break;
    case Interval::Second: seconds = n; break;
  }
  int64_t total = day * 86400 + secs + seconds;
  int64_t newDay = FloorDiv(total, 86400);
  if (newDay < kMinDay || newDay > kMaxDay) RaiseError(err::InvalidCall);
  return Variant::Date(MakeOle(newDay, total - newDay * 86400));
}

Variant DateDiff(const Variant& interval, const Variant& date1, const Variant& date2, const Variant& firstDayOfWeek,
                 const Variant& firstWeekOfYear) {
  Interval iv = ParseInterval(interval);
  if (date1.isNull() || date2.isNull()) return Variant::Null();
  int firstDay = FirstDay(firstDayOfWeek);
  (void)firstWeekOfYear;  // only DatePart's week numbers depend on it
  auto [d1, s1] = SplitOle(date1.toDate());
  auto [d2, s2] = SplitOle(date2.toDate());
  Civil c1 = FromDayNumber(d1), c2 = FromDayNumber(d2);
  int64_t t1 = d1 * 86400 + s1, t2 = d2 * 86400 + s2;
  int64_t r = 0;
  switch (iv) {
    case Interval::Year: r = c2.year - c1.year; break;
    case Interval::Quarter: r = (c2.year * 4 + (c2.month - 1) / 3) - (c1.year * 4 + (c1.month - 1) / 3); break;
    case Interval::Month: r = (c2.year * 12 + c2.month) - (c1.year * 12 + c1.month); break;
    case Interval::DayOfYear: case Interval::Day: r = d2 - d1; break;
    case Interval::Weekday: r = (d2 - d1) / 7; break;  // whole weeks, truncated toward zero
    case Interval::Week: {
      // Calendar weeks: how many first-days-of-week lie after date1 up to date2.
      auto weekStart = [firstDay](int64_t d) { return d - (WeekdayOf(d) - firstDay + 7) % 7; };
      r = (weekStart(d2) - weekStart(d1)) / 7;
      break;
    }
    case Interval::Hour: r = FloorDiv(t2, 3600) - FloorDiv(t1, 3600); break;
    case Interval::Minute: r = FloorDiv(t2, 60) - FloorDiv(t1, 60); break;
    case Interval::Second: r = t2 - t1; break;
  }
  if (r >= INT32_MIN && r <= INT32_MAX) return Variant(int32_t(r));
  return Variant(double(r));
}

Variant DatePart(const Variant& interval, const Variant& date, const Variant& firstDayOfWeek,
                 const Variant& firstWeekOfYear) {
  Interval iv = ParseInterval(interval);
  if (date.isNull()) return Variant::Null();
  int firstDay = FirstDay(firstDayOfWeek);
  auto [day, secs] = SplitOle(date.toDate());
  Civil c = FromDayNumber(day);
  int r = 0;
  switch (iv) {
    case Interval::Year: r = c.year; break;
    case Interval::Quarter: r = (c.month - 1) / 3 + 1; break;
    case Interval::Month: r = c.month; break;
    case Interval::DayOfYear: r = int(day - DayNumber(c.year, 1, 1)) + 1; break;
    case Interval::Day: r = c.day; break;
    case Interval::Weekday: r = (WeekdayOf(day) - firstDay + 7) % 7 + 1; break;
    case Interval::Week: r = WeekOfYear(day, firstDay, OptionalInt(firstWeekOfYear, 1)); break;
    case Interval::Hour: r = int(secs / 3600); break;
    case Interval::Minute: r = int(secs / 60 % 60); break;
    case Interval::Second: r = int(secs % 60); break;
  }
  return Variant(int32_t(r));
}

namespace {
Variant DateField(const Variant& v, int DateParts::*field) {
  if (v.isNull()) return Variant::Null();
  return Variant(int16_t(SplitDate(v.toDate()).*field));
}
}  // namespace

Variant Year(const Variant& v) { return DateField(v, &DateParts::year); }
Variant Month(const Variant& v) { return DateField(v, &DateParts::month); }
Variant Day(const Variant& v) { return DateField(v, &DateParts::day); }
Variant Hour(const Variant& v) { return DateField(v, &DateParts::hour); }
Variant Minute(const Variant& v) { return DateField(v, &DateParts::minute); }
Variant Second(const Variant& v) { return DateField(v, &DateParts::second); }

Variant Weekday(const Variant& v, const Variant& firstDayOfWeek) {
  if (v.isNull()) return Variant::Null();
  int firstDay = FirstDay(firstDayOfWeek);
  return Variant(int16_t((SplitDate(v.toDate()).weekday - firstDay + 7) % 7 + 1));
}

Variant WeekdayName(const Variant& weekday, const Variant& abbreviate, const Variant& firstDayOfWeek) {
  int n = weekday.toLong();
  if (n < 1 || n > 7) RaiseError(err::InvalidCall);
  bool abbr = !abbreviate.isMissing() && abbreviate.toBool();
  int day = (n - 1 + FirstDay(firstDayOfWeek) - 1) % 7 + 1;  // 1 = Sunday
  return Variant(abbr ? ShortWeekdayName(day) : LongWeekdayName(day));
}

Variant MonthName(const Variant& month, const Variant& abbreviate) {
  int n = month.toLong();
  if (n < 1 || n > 12) RaiseError(err::InvalidCall);
  (void)abbreviate;  // a Chinese system writes the month the same way either way
  return Variant(calendar::MonthName(n));
}

}  // namespace automation
