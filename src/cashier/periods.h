#pragma once
// The cashier's periods. A row's period is the calendar month of its date written as the number
// yyyy.MM (2016.07), so October is stored as yyyy.1 and reads back as "yyyy.10" with two
// decimals. The account set's start and open months are texts "yyyy年MM月".

#include <QDate>
#include <QString>
#include <optional>

namespace cashier {

// The period number of a date: Format(date, "yyyy.MM") read as a number.
double PeriodOfDate(const QDate& date);
// The period as the readers show it ("##0.00"): 2016.1 gives "2016.10".
QString PeriodText(double period);
// The first day of a period's month.
QDate FirstDayOfPeriod(double period);

// "yyyy年MM月" of a date.
QString MonthText(const QDate& date);
// The first day of the month a "yyyy年MM月" text names (characters 1-4 the year, 6-7 the month);
// nullopt when the text names no month.
std::optional<QDate> FirstDayOfMonthText(const QString& text);
// The last day of a date's month.
QDate LastDayOfMonth(const QDate& date);

// The book's start and open months, as 账套设置 holds them.
struct BookPeriods {
  QDate start;    // first day of 启用期间
  QDate current;  // first day of 当前期间
  // A date in a month that period closing has already closed: on or after the start of the book
  // and before the open month. Dates before the book's start are opening items and belong to no
  // period.
  bool Closed(const QDate& date) const { return start.isValid() && current.isValid() && date >= start && date < current; }
};

// The closed months an account started on `start` stands in, "2023年01月" or "2023年01月至2023年02月":
// from its start's month (the book's first month when it started earlier, or has no start) to the
// month before the open one. Empty when none: nothing is closed, or it starts in the open month or
// later.
QString ClosedMonthsFrom(const BookPeriods& periods, const QDate& start);

}  // namespace cashier
