/*
 * Converts months between dates, yyyy.MM numbers and "yyyy年MM月" texts, and names the range of
 * closed months an account's start falls in.
 */
#include "cashier/periods.h"

#include <algorithm>
#include <cmath>

namespace cashier {

double PeriodOfDate(const QDate& date) {
  // The text first, so that the number is exactly the literal a query compares it with.
  return date.toString(QStringLiteral("yyyy.MM")).toDouble();
}

QString PeriodText(double period) { return QString::number(period, 'f', 2); }

// Goes through the two-decimal text because October is stored as 2016.1: "2016.10" splits into
// 2016 and 10, where the bare number would read as month 1.
QDate FirstDayOfPeriod(double period) {
  const QString text = PeriodText(period);
  const int point = int(text.indexOf(QLatin1Char('.')));
  return QDate(text.left(point).toInt(), text.mid(point + 1, 2).toInt(), 1);
}

QString MonthText(const QDate& date) { return date.toString(QStringLiteral("yyyy年MM月")); }

std::optional<QDate> FirstDayOfMonthText(const QString& text) {
  bool yearOk = false, monthOk = false;
  const int year = text.left(4).toInt(&yearOk);
  const int month = text.mid(5, 2).toInt(&monthOk);
  const QDate day(year, month, 1);
  // The separators are not checked, but month 13 or a short text is rejected here.
  if (!yearOk || !monthOk || !day.isValid()) return std::nullopt;
  return day;
}

QDate LastDayOfMonth(const QDate& date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

QString ClosedMonthsFrom(const BookPeriods& periods, const QDate& start) {
  if (!periods.start.isValid() || !periods.current.isValid() || periods.current <= periods.start) return QString();
  const QDate first = start.isValid() ? std::max(periods.start, QDate(start.year(), start.month(), 1)) : periods.start;
  const QDate lastClosed = periods.current.addMonths(-1);
  // Book from January, open month March: a start in February gives first = lastClosed = February,
  // one month; a start in March gives an empty text.
  if (first > lastClosed) return QString();
  return first == lastClosed ? MonthText(first) : MonthText(first) + QStringLiteral("至") + MonthText(lastClosed);
}

}  // namespace cashier
