#pragma once
// The date element's value texts and its date arithmetic (spin steps, calendar months).

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace elements {

// The date a Value text holds, as an OLE date; nullopt for empty text and for text that is no date.
std::optional<double> DateOfValue(const QString& value);

// The element's own value form "YYYY-MM-DD hh:nn:ss".
QString ValueForm(double oleDate);
QString NowValueForm();
// The form a calendar pick writes: the system's short date, one blank, the time as hh:mm:ss.
QString CalendarPickForm(const QDate& date, const QTime& time);
// The system's general date form of now (the design-mode sample).
QString NowGeneralForm();

// Years a date may step to.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

// The date one unit of `selPart` ("yyyy", "m", "d", "h", "n", "s") later (direction +1) or earlier
// (-1), month ends clamped; nullopt when the result would leave the years 100 to 9999.
std::optional<double> StepDatePart(double oleDate, const QString& selPart, int direction);

// The month the calendar shows after one step of its previous (-1) or next (+1) button, by month or
// by year; the years stay within 100 to 9999.
struct YearMonth {
  int year = 0;
  int month = 0;
  bool operator==(const YearMonth&) const = default;
};
YearMonth StepCalendarMonth(YearMonth shown, bool byYear, int direction);

}  // namespace elements
