// Dates and times written as CStr shows them ("yyyy-M-d H:mm:ss") and read from text as a Chinese
// system accepts them:
// "2024-1-5", "2024/01/05", "2024.1.5", "2024年1月5日", "1/5/2024", "2024-1" (first of the month),
// "1-5" (this year), each optionally followed by "13:05[:09]", "1:05 PM" or "下午 1:05"; or a time alone.
#include "platform/automation/conversions.h"
#include "platform/automation/vb_calendar.h"
#include "platform/automation/vb_dates.h"

#include <QDate>
#include <QRegularExpression>

namespace automation {

namespace {

using namespace calendar;

int ExpandYear(const QString& digits) {
  int y = digits.toInt();
  if (digits.size() <= 2) y += y < 30 ? 2000 : 1900;
  return y;
}

// Date part: y, m, d with validation; the year may come first, or last when it has 3-4 digits.
std::optional<int64_t> DateFromNumbers(const QStringList& parts) {
  int y, m, d;
  if (parts.size() == 3) {
    if (parts[0].size() >= 3 || parts[0].toInt() > 31 || parts[2].size() <= 2) {
      y = ExpandYear(parts[0]);
      m = parts[1].toInt();
      d = parts[2].toInt();
    } else {
      y = ExpandYear(parts[2]);
      m = parts[0].toInt();
      d = parts[1].toInt();
      if (m > 12 && d <= 12) std::swap(m, d);
    }
  } else if (parts[0].size() >= 3 || parts[0].toInt() > 31) {
    y = ExpandYear(parts[0]);
    m = parts[1].toInt();
    d = 1;
  } else {
    y = QDate::currentDate().year();
    m = parts[0].toInt();
    d = parts[1].toInt();
  }
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return DayNumber(y, m, d);
}

std::optional<int64_t> TimeFromMatch(const QRegularExpressionMatch& t) {
  int h = t.captured(u"h").toInt(), n = t.captured(u"n").toInt(), s = t.captured(u"s").toInt();
  QString marker = t.captured(u"pre").isEmpty() ? t.captured(u"post").toUpper() : t.captured(u"pre");
  if (!marker.isEmpty()) {
    bool pm = marker.startsWith(u'P') || marker == u"下午";
    if (h > 12) return std::nullopt;
    if (h == 12) h = 0;
    if (pm) h += 12;
  }
  if (h > 23 || n > 59 || s > 59) return std::nullopt;
  return h * 3600 + n * 60 + s;
}

}  // namespace

std::optional<double> ParseDate(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral(R"re(^\s*(?:(?<date>(?<d1>\d{1,4})\s*(?<sep>[-/.])\s*(?<d2>\d{1,2})(?:\s*[-/.]\s*(?<d3>\d{1,4}))?))re"
                     R"re(|(?<cy>\d{2,4})\s*年\s*(?<cm>\d{1,2})\s*月\s*(?:(?<cd>\d{1,2})\s*日)?)?)re"
                     R"re(\s*(?<time>(?<pre>上午|下午)?\s*(?<h>\d{1,2})\s*:\s*(?<n>\d{1,2})(?:\s*:\s*(?<s>\d{1,2}))?)re"
                     R"re(\s*(?<post>AM|PM|A|P)?)?\s*$)re"),
      QRegularExpression::CaseInsensitiveOption);
  QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;
  bool hasDate = m.capturedLength(u"date") > 0 || m.capturedLength(u"cy") > 0;
  bool hasTime = m.capturedLength(u"time") > 0;
  if (!hasDate && !hasTime) return std::nullopt;
  int64_t day = 0, seconds = 0;
  if (m.capturedLength(u"date") > 0) {
    QStringList parts{m.captured(u"d1"), m.captured(u"d2")};
    if (m.capturedLength(u"d3") > 0)
      parts << m.captured(u"d3");
    else if (m.captured(u"sep") == u".")
      return std::nullopt;  // "1.5" is a number, not a date
    auto d = DateFromNumbers(parts);
    if (!d) return std::nullopt;
    day = *d;
  } else if (m.capturedLength(u"cy") > 0) {
    QStringList parts{m.captured(u"cy"), m.captured(u"cm"), m.capturedLength(u"cd") ? m.captured(u"cd") : QStringLiteral("1")};
    if (parts[0].size() <= 2) parts[0] = QString::number(ExpandYear(parts[0]));
    auto d = DateFromNumbers(parts);
    if (!d) return std::nullopt;
    day = *d;
  }
  if (hasTime) {
    auto t = TimeFromMatch(m);
    if (!t) return std::nullopt;
    seconds = *t;
  }
  return MakeOle(day, seconds);
}

QString DateToString(double oleDate) {
  DateParts p = SplitDate(oleDate);
  bool dateless = calendar::SplitOle(oleDate).first == 0;  // the day after rounding to the second
  bool hasTime = p.hour || p.minute || p.second;
  QString date = QStringLiteral("%1-%2-%3").arg(p.year).arg(p.month).arg(p.day);
  QString time = QStringLiteral("%1:%2:%3").arg(p.hour).arg(p.minute, 2, 10, QChar(u'0')).arg(p.second, 2, 10, QChar(u'0'));
  if (dateless) return time;  // "0:00:00" for the zero date itself
  return hasTime ? date + u' ' + time : date;
}

}  // namespace automation
