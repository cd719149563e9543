#include "cashier/amounts.h"

#include "platform/automation/error.h"

namespace cashier {

std::optional<automation::Decimal> ReadNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  QString plain;
  plain.reserve(trimmed.size());
  bool digitBefore = false, inFraction = false, anyDigit = false;
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    const QChar c = trimmed.at(i);
    if (c.unicode() >= '0' && c.unicode() <= '9') {
      plain += c;
      digitBefore = anyDigit = true;
    } else if ((c == u'-' || c == u'+') && i == 0) {
      if (c == u'-') plain += c;
    } else if (c == u',' && digitBefore && !inFraction && i + 1 < trimmed.size() && trimmed.at(i + 1).isDigit()) {
      // a thousands separator: dropped
    } else if (c == u'.' && !inFraction) {
      plain += c;
      inFraction = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (plain.endsWith(QLatin1Char('.'))) plain.chop(1);
  if (plain.startsWith(QLatin1String("-."))) plain.insert(1, QLatin1Char('0'));
  if (plain.startsWith(QLatin1Char('.'))) plain.prepend(QLatin1Char('0'));
  try {
    return automation::Decimal::Parse(plain);
  } catch (const automation::VbError&) {
    return std::nullopt;  // beyond 96 bits
  }
}

std::optional<Money> ReadAmount(const QString& text) {
  const std::optional<automation::Decimal> number = ReadNumber(text);
  if (!number) return std::nullopt;
  try {
    return number->toCurrency();
  } catch (const automation::VbError&) {
    return std::nullopt;
  }
}

QString AmountText(Money amount) {
  const bool negative = amount < 0;
  // |amount| in hundredths, halves away from zero.
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(amount) : uint64_t(amount);
  const uint64_t cents = (magnitude + 50) / 100;
  const QString whole = QString::number(cents / 100);
  QString grouped;
  for (qsizetype i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += QLatin1Char(',');
    grouped += whole.at(i);
  }
  const QString text = grouped + QStringLiteral(".%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
  return negative && cents != 0 ? QLatin1Char('-') + text : text;
}

Money MoneyOf(const automation::Variant& value) {
  if (value.isNull() || value.isEmpty()) return 0;
  return value.toCurrency();
}

QString BalanceDirection(Money balance) {
  if (balance > 0) return QStringLiteral("借");
  if (balance < 0) return QStringLiteral("贷");
  return QStringLiteral("平");
}

}  // namespace cashier
