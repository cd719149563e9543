// Date patterns of Format: d dd ddd dddd ddddd dddddd aaaa w ww m mm mmm mmmm q y yy yyyy h hh n nn s ss
// ttttt c AM/PM am/pm A/P a/p AMPM, "/" and ":" as the locale separators, quoted and escaped literals.
#include "platform/automation/conversions.h"
#include "platform/automation/format_patterns.h"
#include "platform/automation/vb_calendar.h"
#include "platform/automation/vb_dates.h"

#include <QHash>

namespace automation::detail {

namespace {

using namespace calendar;

enum class Tok {
  Literal, General, Day, Day2, WeekdayShort, WeekdayLong, ShortDate, LongDate, WeekdayNumber, WeekOfYear,
  Month, Month2, MonthShort, MonthLong, Minute, Minute2, Quarter, DayOfYear, Year2, Year4, Hour, Hour2,
  Second, Second2, LongTime, AmPmUpper, AmPmLower, APUpper, APLower, AmPmLocale
};

struct Token {
  Tok tok;
  QString text;
};

int Run(const QString& s, int i, QChar c) {
  int n = 0;
  while (i + n < s.size() && s[i + n].toLower() == c) ++n;
  return n;
}

std::vector<Token> Tokenize(const QString& s) {
  std::vector<Token> out;
  auto literal = [&out](const QString& t) {
    if (!out.empty() && out.back().tok == Tok::Literal) out.back().text += t;
    else out.push_back({Tok::Literal, t});
  };
  for (int i = 0; i < s.size();) {
    QChar c = s[i], lc = c.toLower();
    auto starts = [&](const char* word) { return s.mid(i, int(strlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    if (c == u'"') {
      int end = int(s.indexOf(u'"', i + 1));
      if (end < 0) end = int(s.size());
      literal(s.mid(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == u'\\') {
      if (i + 1 < s.size()) literal(QString(s[i + 1]));
      i += 2;
    } else if (starts("am/pm")) {
      out.push_back({s[i] == u'a' ? Tok::AmPmLower : Tok::AmPmUpper, {}});
      i += 5;
    } else if (starts("a/p")) {
      out.push_back({s[i] == u'a' ? Tok::APLower : Tok::APUpper, {}});
      i += 3;
    } else if (starts("ampm")) {
      out.push_back({Tok::AmPmLocale, {}});
      i += 4;
    } else if (starts("aaaa")) {
      out.push_back({Tok::WeekdayLong, {}});
      i += Run(s, i, u'a');
    } else if (lc == u'c') {
      out.push_back({Tok::General, {}});
      ++i;
    } else if (lc == u'd') {
      int n = Run(s, i, u'd');
      static const Tok kinds[] = {Tok::Day, Tok::Day2, Tok::WeekdayShort, Tok::WeekdayLong, Tok::ShortDate, Tok::LongDate};
      out.push_back({kinds[std::min(n, 6) - 1], {}});
      i += n;
    } else if (lc == u'w') {
      int n = std::min(Run(s, i, u'w'), 2);
      out.push_back({n == 1 ? Tok::WeekdayNumber : Tok::WeekOfYear, {}});
      i += n;
    } else if (lc == u'm') {
      int n = Run(s, i, u'm');
      static const Tok kinds[] = {Tok::Month, Tok::Month2, Tok::MonthShort, Tok::MonthLong};
      out.push_back({kinds[std::min(n, 4) - 1], {}});
      i += n;
    } else if (lc == u'q') {
      out.push_back({Tok::Quarter, {}});
      ++i;
    } else if (lc == u'y') {
      int n = Run(s, i, u'y');
      if (n >= 3) {
        out.push_back({Tok::Year4, {}});
      } else {
        out.push_back({n == 1 ? Tok::DayOfYear : Tok::Year2, {}});
      }
      i += n;
    } else if (lc == u'h') {
      int n = std::min(Run(s, i, u'h'), 2);
      out.push_back({n == 1 ? Tok::Hour : Tok::Hour2, {}});
      i += n;
    } else if (lc == u'n') {
      int n = std::min(Run(s, i, u'n'), 2);
      out.push_back({n == 1 ? Tok::Minute : Tok::Minute2, {}});
      i += n;
    } else if (lc == u's') {
      int n = std::min(Run(s, i, u's'), 2);
      out.push_back({n == 1 ? Tok::Second : Tok::Second2, {}});
      i += n;
    } else if (starts("ttttt")) {
      out.push_back({Tok::LongTime, {}});
      i += 5;
    } else if (c == u'/') {
      literal(QStringLiteral("-"));  // the locale's date separator
      ++i;
    } else {
      literal(QString(c));
      ++i;
    }
  }
  // m right after an hour or right before a second means minutes.
  auto isMonth = [](Tok t) { return t == Tok::Month || t == Tok::Month2; };
  for (size_t k = 0; k < out.size(); ++k) {
    if (!isMonth(out[k].tok)) continue;
    size_t prev = k;
    while (prev > 0 && out[prev - 1].tok == Tok::Literal) --prev;
    bool afterHour = prev > 0 && (out[prev - 1].tok == Tok::Hour || out[prev - 1].tok == Tok::Hour2);
    size_t next = k + 1;
    while (next < out.size() && out[next].tok == Tok::Literal) ++next;
    bool beforeSecond = next < out.size() && (out[next].tok == Tok::Second || out[next].tok == Tok::Second2);
    if (afterHour || beforeSecond) out[k].tok = out[k].tok == Tok::Month ? Tok::Minute : Tok::Minute2;
  }
  return out;
}

// Patterns tokenized once per thread: a form formats the same few patterns over and over.
const std::vector<Token>& Tokens(const QString& pattern) {
  thread_local QHash<QString, std::vector<Token>> cache;
  auto it = cache.constFind(pattern);
  if (it != cache.constEnd()) return *it;
  if (cache.size() > 256) cache.clear();
  return *cache.insert(pattern, Tokenize(pattern));
}

QString Two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }

}  // namespace

bool IsDatePattern(const QString& pattern) {
  for (const Token& t : Tokens(pattern))
    if (t.tok != Tok::Literal) return true;
  return false;
}

QString FormatDatePattern(double oleDate, const QString& pattern) {
  const std::vector<Token>& tokens = Tokens(pattern);
  bool twelveHour = false;
  for (const Token& t : tokens)
    twelveHour = twelveHour || (t.tok >= Tok::AmPmUpper && t.tok <= Tok::AmPmLocale);
  int64_t day = SplitOle(oleDate).first;
  DateParts p = SplitDate(oleDate);
  int hour = p.hour;
  if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
  bool pm = p.hour >= 12;
  QString out;
  for (const Token& t : tokens) {
    switch (t.tok) {
      case Tok::Literal: out += t.text; break;
      case Tok::General: out += DateToString(oleDate); break;
      case Tok::Day: out += QString::number(p.day); break;
      case Tok::Day2: out += Two(p.day); break;
      case Tok::WeekdayShort: out += ShortWeekdayName(p.weekday); break;
      case Tok::WeekdayLong: out += LongWeekdayName(p.weekday); break;
      case Tok::ShortDate: out += QStringLiteral("%1-%2-%3").arg(p.year).arg(p.month).arg(p.day); break;
      case Tok::LongDate: out += QStringLiteral("%1年%2月%3日").arg(p.year).arg(p.month).arg(p.day); break;
      case Tok::WeekdayNumber: out += QString::number(p.weekday); break;
      case Tok::WeekOfYear:
        out += QString::number(DatePart(Variant(QStringLiteral("ww")), Variant::Date(oleDate)).toLong());
        break;
      case Tok::Month: out += QString::number(p.month); break;
      case Tok::Month2: out += Two(p.month); break;
      case Tok::MonthShort: case Tok::MonthLong: out += MonthName(p.month); break;
      case Tok::Quarter: out += QString::number((p.month - 1) / 3 + 1); break;
      case Tok::DayOfYear: out += QString::number(day - DayNumber(p.year, 1, 1) + 1); break;
      case Tok::Year2: out += Two(p.year % 100); break;
      case Tok::Year4: out += QString::number(p.year); break;
      case Tok::Hour: out += QString::number(hour); break;
      case Tok::Hour2: out += Two(hour); break;
      case Tok::Minute: out += QString::number(p.minute); break;
      case Tok::Minute2: out += Two(p.minute); break;
      case Tok::Second: out += QString::number(p.second); break;
      case Tok::Second2: out += Two(p.second); break;
      case Tok::LongTime: out += QStringLiteral("%1:%2:%3").arg(p.hour).arg(Two(p.minute), Two(p.second)); break;
      case Tok::AmPmUpper: out += pm ? QStringLiteral("PM") : QStringLiteral("AM"); break;
      case Tok::AmPmLower: out += pm ? QStringLiteral("pm") : QStringLiteral("am"); break;
      case Tok::APUpper: out += pm ? u'P' : u'A'; break;
      case Tok::APLower: out += pm ? u'p' : u'a'; break;
      case Tok::AmPmLocale: out += pm ? QStringLiteral("下午") : QStringLiteral("上午"); break;
    }
  }
  return out;
}

}  // namespace automation::detail
