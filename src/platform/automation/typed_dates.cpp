#include "platform/automation/typed_dates.h"

#include <QDateTime>
#include <QRegularExpression>

namespace automation {

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kDayAndTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct TypedDate {
  QDate day;
  std::optional<QTime> time;  // only when one was typed
};

std::optional<TypedDate> ReadDate(const QString& typed) {
  // The year always has four digits: a two-digit year or a day first would be a guess.
  static const QRegularExpression forms(QStringLiteral(
      "^(?:([0-9]{4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})"   // 2026-5-20, 2026/5/20, 2026.5.20
      "|([0-9]{4})年([0-9]{1,2})月([0-9]{1,2})日?"          // 2026年5月20日
      "|([0-9]{4})([0-9]{2})([0-9]{2}))"                    // 20260520
      "(?:\\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));  // 10:30 or 10:30:15
  const QRegularExpressionMatch match = forms.match(typed.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const int first = !match.captured(1).isEmpty() ? 1 : !match.captured(5).isEmpty() ? 5 : 8;
  const int month = first == 1 ? 3 : first + 1;
  TypedDate date;
  date.day = QDate(match.captured(first).toInt(), match.captured(month).toInt(), match.captured(month + 1).toInt());
  if (!date.day.isValid() || date.day.year() < 100) return std::nullopt;
  if (!match.captured(11).isEmpty()) {
    date.time = QTime(match.captured(11).toInt(), match.captured(12).toInt(), match.captured(13).toInt());
    if (!date.time->isValid()) return std::nullopt;
  }
  return date;
}

QString CellText(const TypedDate& date) {
  if (!date.time || *date.time == QTime(0, 0)) return date.day.toString(kDay);
  return QDateTime(date.day, *date.time).toString(kDayAndTime);
}

}  // namespace

std::optional<QString> TypedDateCellText(const QString& typed) {
  if (typed.trimmed().isEmpty()) return QString();
  const std::optional<TypedDate> date = ReadDate(typed);
  if (!date) return std::nullopt;
  return CellText(*date);
}

std::optional<QString> DateRefusal(const QString& typed, const QString& box) {
  if (TypedDateCellText(typed)) return std::nullopt;
  return QStringLiteral("“%1”须填日期（如 2026-05-20），“%2”不是日期。").arg(box, typed.trimmed());
}

BoxDate ReadBoxDate(const QString& typed, const QString& box) {
  if (typed.trimmed().isEmpty()) return {{}, QStringLiteral("“%1”须填日期（如 2026-05-20），不能空着。").arg(box)};
  const std::optional<TypedDate> date = ReadDate(typed);
  if (!date) return {{}, *DateRefusal(typed, box)};
  if (date->time) return {{}, QStringLiteral("“%1”只填日期（如 2026-05-20），不带时间。").arg(box)};
  return {date->day, {}};
}

QString StepDateText(const QString& text, int caret, int steps, const QString& today) {
  std::optional<TypedDate> date = ReadDate(text);
  if (!date) return today;
  // The part under the caret, counted on the text as the editor shows it: "yyyy-MM-dd HH:mm:ss".
  const QString shown = date->time ? QDateTime(date->day, *date->time).toString(kDayAndTime) : date->day.toString(kDay);
  // A date typed in another form has no parts where the caret could say which: it steps its day.
  const int at = shown == text ? caret : 10;
  if (at <= 4) date->day = date->day.addYears(steps);
  else if (at <= 7) date->day = date->day.addMonths(steps);
  else if (at <= 10 || !date->time) date->day = date->day.addDays(steps);
  else if (at <= 13) date->time = date->time->addSecs(3600 * steps);
  else if (at <= 16) date->time = date->time->addSecs(60 * steps);
  else date->time = date->time->addSecs(steps);
  if (!date->day.isValid()) return text;
  return date->time ? QDateTime(date->day, *date->time).toString(kDayAndTime) : date->day.toString(kDay);
}

namespace {

std::optional<QDate> ReadMonth(const QString& typed) {
  // A four-digit year first, as a day is typed; the month has one or two digits, except run on
  // after the year (201602), where it has two.
  static const QRegularExpression forms(QStringLiteral(
      "^([0-9]{4})(?:年([0-9]{1,2})月|[-/.]([0-9]{1,2})|([0-9]{2}))$"));
  const QRegularExpressionMatch match = forms.match(typed.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QString month = match.captured(2) + match.captured(3) + match.captured(4);
  const QDate first(match.captured(1).toInt(), month.toInt(), 1);
  if (!first.isValid() || first.year() < 100) return std::nullopt;
  return first;
}

}  // namespace

BoxMonth ReadBoxMonth(const QString& typed, const QString& box, const QDate& earliest) {
  if (typed.trimmed().isEmpty()) return {{}, QStringLiteral("“%1”须填月份（如 2016年02月），不能空着。").arg(box)};
  const std::optional<QDate> month = ReadMonth(typed);
  if (!month) return {{}, QStringLiteral("“%1”须填月份（如 2016年02月），“%2”不是月份。").arg(box, typed.trimmed())};
  if (earliest.isValid() && *month < QDate(earliest.year(), earliest.month(), 1))
    return {{}, QStringLiteral("“%1”不能早于 %2。").arg(box, MonthText(earliest))};
  return {*month, {}};
}

QString MonthText(const QDate& month) { return month.toString(QStringLiteral("yyyy年MM月")); }

std::optional<QString> StepMonthText(const QString& text, int caret, int steps) {
  const std::optional<QDate> month = ReadMonth(text);
  if (!month) return std::nullopt;
  // Only the shown form has a year the caret can be in; another form steps its month.
  const bool year = MonthText(*month) == text && caret <= 4;
  const QDate stepped = year ? month->addYears(steps) : month->addMonths(steps);
  return stepped.isValid() ? MonthText(stepped) : text;
}

}  // namespace automation
