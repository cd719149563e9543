#pragma once
// VB's date and time functions. Dates are OLE dates: days since 1899-12-30, fraction = time of day.

#include "platform/automation/variant.h"

#include <QDateTime>

namespace automation {

// Plain conversions between OLE dates and Qt.
double ToOleDate(const QDateTime& dt);
double ToOleDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
QDateTime FromOleDate(double oleDate);
struct DateParts { int year, month, day, hour, minute, second, weekday; };  // weekday 1 = Sunday
DateParts SplitDate(double oleDate);

Variant Now();
Variant Date();
Variant Time();
Variant DateSerial(const Variant& year, const Variant& month, const Variant& day);
Variant TimeSerial(const Variant& hour, const Variant& minute, const Variant& second);
Variant DateValue(const Variant& v);
Variant TimeValue(const Variant& v);
Variant DateAdd(const Variant& interval, const Variant& number, const Variant& date);
Variant DateDiff(const Variant& interval, const Variant& date1, const Variant& date2,
                 const Variant& firstDayOfWeek = Variant::Missing(), const Variant& firstWeekOfYear = Variant::Missing());
Variant DatePart(const Variant& interval, const Variant& date, const Variant& firstDayOfWeek = Variant::Missing(),
                 const Variant& firstWeekOfYear = Variant::Missing());
Variant Year(const Variant& v);
Variant Month(const Variant& v);
Variant Day(const Variant& v);
Variant Hour(const Variant& v);
Variant Minute(const Variant& v);
Variant Second(const Variant& v);
Variant Weekday(const Variant& v, const Variant& firstDayOfWeek = Variant::Missing());
Variant WeekdayName(const Variant& weekday, const Variant& abbreviate = Variant::Missing(),
                    const Variant& firstDayOfWeek = Variant::Missing());
Variant MonthName(const Variant& month, const Variant& abbreviate = Variant::Missing());

}  // namespace automation
