#include "elements/choice/date_value.h"

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/user_locale.h"
#include "platform/automation/vb_dates.h"

namespace elements {

std::optional<double> DateOfValue(const QString& value)
{
  if (value.trimmed().isEmpty()) return std::nullopt;
  return automation::ParseDate(value);
}

QString ValueForm(double oleDate)
{
  return automation::FromOleDate(oleDate).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString NowValueForm() { return ValueForm(automation::Now().toDate()); }

QString CalendarPickForm(const QDate& date, const QTime& time)
{
  return date.toString(automation::locale::kShortDate) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

QString NowGeneralForm() { return automation::DateToString(automation::Now().toDate()); }

std::optional<double> StepDatePart(double oleDate, const QString& selPart, int direction)
{
  try {
    const double stepped =
        automation::DateAdd(automation::Variant(selPart), automation::Variant(int32_t(direction)),
                            automation::Variant::Date(oleDate))
            .toDate();
    const int year = automation::SplitDate(stepped).year;
    if (year < kFirstYear || year > kLastYear) return std::nullopt;
    return stepped;
  } catch (const automation::VbError&) {
    return std::nullopt;  // past the range of dates
  }
}

YearMonth StepCalendarMonth(YearMonth shown, bool byYear, int direction)
{
  YearMonth next = shown;
  if (byYear) {
    next.year += direction;
  } else {
    next.month += direction;
    if (next.month < 1) next = {next.year - 1, 12};
    if (next.month > 12) next = {next.year + 1, 1};
  }
  if (next.year < kFirstYear || next.year > kLastYear) return shown;
  return next;
}

}  // namespace elements
