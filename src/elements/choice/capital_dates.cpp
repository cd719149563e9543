#include "elements/choice/capital_dates.h"

#include "platform/automation/error.h"

namespace elements {
namespace {

const QString kCapitalDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kOrdinaryDigits = QStringLiteral("○一二三四五六七八九");

[[noreturn]] void Mismatch() { automation::RaiseError(automation::err::TypeMismatch); }

// The whole number a month or day argument holds; anything else is a conversion error.
int WholeNumber(const QString& text)
{
  const QString t = text.trimmed();
  bool ok = false;
  const int n = t.toInt(&ok);
  if (!ok || n < 0 || t.startsWith(QLatin1Char('+'))) Mismatch();
  return n;
}

// The digit table entry of one decimal digit character.
QString DigitOf(const QString& digits, QChar c)
{
  if (!c.isDigit() || c.unicode() > '9') Mismatch();
  return digits.mid(c.unicode() - '0', 1);
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString TimePart(const std::optional<QTime>& valueTime, int which)
{
  if (!valueTime) Mismatch();
  const int parts[] = {valueTime->hour(), valueTime->minute(), valueTime->second()};
  return TwoDigits(parts[which]);
}

// 10, 11, 12 in capitals, shared by styles 0 and 1.
QString CapitalTenToTwelve(int n)
{
  switch (n) {
    case 10: return QStringLiteral("零壹拾");
    case 11: return QStringLiteral("壹拾壹");
    default: return QStringLiteral("壹拾贰");
  }
}

}  // namespace

QString NumToYear(int dateStyle, const QString& y, const std::optional<QTime>& valueTime)
{
  switch (dateStyle) {
    case kCapitalMonthZero:
    case kCapital:
    case kOrdinary: {
      if (y.size() < 4) Mismatch();
      const QString& digits = dateStyle == kOrdinary ? kOrdinaryDigits : kCapitalDigits;
      QString out;
      for (int i = 0; i < 4; ++i) out += DigitOf(digits, y[i]);
      return out;
    }
    case kDigits:
    case kDigitsShortMonth: return y;
    case kTime: return TimePart(valueTime, 0);
    default: return {};
  }
}

QString NumToMonth(int dateStyle, QString& m, const std::optional<QTime>& valueTime)
{
  switch (dateStyle) {
    case kCapitalMonthZero:
    case kCapital:
    case kOrdinary: {
      const int n = WholeNumber(m);
      QString out;
      if (n > 12) {
        out = m;
      } else if (dateStyle == kOrdinary) {
        if (n < 10) out = kOrdinaryDigits.mid(n, 1);
        else out = n == 10 ? QStringLiteral("十") : n == 11 ? QStringLiteral("十一") : QStringLiteral("十二");
      } else if (n >= 10) {
        out = CapitalTenToTwelve(n);
      } else {
        const bool leadingZero = dateStyle == kCapitalMonthZero || n < 3;
        out = (leadingZero ? QStringLiteral("零") : QString()) + kCapitalDigits.mid(n, 1);
      }
      m = out;
      return out;
    }
    case kDigits: return TwoDigits(WholeNumber(m));
    case kDigitsShortMonth: return QString::number(WholeNumber(m));
    case kTime: return TimePart(valueTime, 1);
    default: return {};
  }
}

QString NumToDay(int dateStyle, QString& d, const std::optional<QTime>& valueTime)
{
  switch (dateStyle) {
    case kCapitalMonthZero:
    case kCapital:
    case kOrdinary: {
      const int n = WholeNumber(d);
      const QString t = d.trimmed();
      const bool capital = dateStyle != kOrdinary;
      const QString& digits = capital ? kCapitalDigits : kOrdinaryDigits;
      const QString ten = capital ? QStringLiteral("拾") : QStringLiteral("十");
      QString out;
      if (n <= 9) {
        out = (capital ? QStringLiteral("零") : QString()) + digits.mid(n, 1);
      } else if (n % 10 == 0 && n <= 30) {
        // 10, 20, 30: capitals keep a leading 零, ordinary numerals drop the one of ten.
        if (capital) out = QStringLiteral("零") + digits.mid(n / 10, 1) + ten;
        else out = (n == 10 ? QString() : digits.mid(n / 10, 1)) + ten;
      } else if (!capital && n < 20) {
        out = ten + DigitOf(digits, t[1]);
      } else {
        out = DigitOf(digits, t[0]) + ten + DigitOf(digits, t[1]);
      }
      d = out;
      return out;
    }
    case kDigits:
    case kDigitsShortMonth: return TwoDigits(WholeNumber(d));
    case kTime: return TimePart(valueTime, 2);
    default: return {};
  }
}

}  // namespace elements
