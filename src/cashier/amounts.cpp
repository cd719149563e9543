/*
 * Turns typed text and database values into Money, a whole count of ten-thousandths, and turns
 * amounts back into text with grouped thousands. Reading tries a plain integer parse first and
 * falls back to a Decimal; the entry functions add the limits on places and size, and name the
 * fault when a text breaks them. Text that cannot be read gives nullopt, while a sum or difference
 * that overflows raises an error. The functions share no state, so they can be called in any
 * order.
 */
#include "cashier/amounts.h"

#include <iterator>

#include "platform/automation/error.h"
#include "platform/automation/typed_numbers.h"
#include "platform/data/sqlite_values.h"

namespace cashier {

namespace {

// ASCII digits only; QChar::isDigit would also let in the decimal digits of other scripts.
bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

}  // namespace

// Commas may stand only before the point, and a second point fails as a non-digit of the fraction.
// ".5" is read as 0.5 and "5." as 5, but a lone sign or point is no number.
std::optional<automation::Decimal> ReadNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  QStringView rest(trimmed);
  QString plain;
  if (!rest.isEmpty() && (rest[0] == u'-' || rest[0] == u'+')) {
    if (rest[0] == u'-') plain += QLatin1Char('-');
    rest = rest.mid(1);
  }
  const qsizetype point = rest.indexOf(u'.');
  const QStringView whole = point < 0 ? rest : rest.left(point);
  const QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
  for (QChar c : whole)
    if (!IsDigit(c) && c != u',') return std::nullopt;
  for (QChar c : fraction)
    if (!IsDigit(c)) return std::nullopt;
  // Grouping is judged while the commas are still there; once they are removed below, a misplaced
  // one could not be told.
  if (!automation::GroupsThousands(whole)) return std::nullopt;
  QString digits = whole.toString().remove(u',');
  if (digits.isEmpty() && fraction.isEmpty()) return std::nullopt;
  plain += digits.isEmpty() ? QStringLiteral("0") : digits;
  if (!fraction.isEmpty()) {
    plain += QLatin1Char('.');
    plain += fraction;
  }
  try {
    return automation::Decimal::Parse(plain);
  } catch (const automation::VbError&) {
    return std::nullopt;  // beyond 96 bits
  }
}

namespace {

// The amount of a text as AmountText and the statements write them, "-1,234.50": an optional
// minus, digits grouped by thousands, at most four decimals, at most fourteen digits
// before the point. nullopt for any other text, which ReadNumber then reads.
std::optional<Money> ReadPlainAmount(const QString& text) {
  const qsizetype size = text.size();
  qsizetype i = 0;
  const bool negative = size > 0 && text[0] == u'-';
  if (negative) ++i;
  Money whole = 0;
  int wholeDigits = 0;
  const qsizetype wholeStart = i;
  for (; i < size && text[i] != u'.'; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= u'0' && c <= u'9') {
      // Leading zeros count too. Fourteen digits and four decimals stay below 10^18, which a
      // 64-bit integer holds, so the arithmetic here needs no overflow test.
      if (++wholeDigits > 14) return std::nullopt;
      whole = whole * 10 + (c - u'0');
    } else if (c != u',') {
      return std::nullopt;
    }
  }
  if (!automation::GroupsThousands(QStringView(text).mid(wholeStart, i - wholeStart))) return std::nullopt;
  Money fraction = 0;
  int fractionDigits = 0;
  if (i < size) {  // at the point
    for (++i; i < size; ++i) {
      const char16_t c = text[i].unicode();
      if (c < u'0' || c > u'9' || ++fractionDigits > 4) return std::nullopt;
      fraction = fraction * 10 + (c - u'0');
    }
  }
  if (wholeDigits == 0 && fractionDigits == 0) return std::nullopt;
  // Pads the fraction to four places: the 50 of "1,234.50" becomes 5000 ten-thousandths.
  for (int k = fractionDigits; k < 4; ++k) fraction *= 10;
  const Money amount = whole * kMoneyUnit + fraction;
  return negative ? -amount : amount;
}

}  // namespace

// Spaces around the number, a plus sign or a fifth decimal fail the plain form and are left to
// ReadNumber.
std::optional<Money> ReadAmount(const QString& text) {
  // Reports read back every amount they wrote: the common form is read without a Decimal.
  if (const std::optional<Money> plain = ReadPlainAmount(text)) return plain;
  const std::optional<automation::Decimal> number = ReadNumber(text);
  if (!number) return std::nullopt;
  try {
    return number->toCurrency();
  } catch (const automation::VbError&) {
    return std::nullopt;
  }
}

std::optional<Money> ReadEntryAmount(const QString& text) {
  const std::optional<automation::Decimal> number = ReadNumber(text);
  if (!number) return std::nullopt;
  // Compares values, not digits typed: "1.500" passes, while "1.005" differs from its rounding and
  // is refused.
  if (automation::DecCompare(number->rounded(2), *number) != 0) return std::nullopt;
  try {
    const Money amount = number->toCurrency();
    if (amount > kMaxEntryAmount || amount < -kMaxEntryAmount) return std::nullopt;
    return amount;
  } catch (const automation::VbError&) {
    return std::nullopt;
  }
}

// Gives nullopt exactly when ReadEntryAmount accepts the text. SaveAccount relies on this: it
// dereferences ReadAmount of the journal opening once the check has passed.
std::optional<AmountFault> EntryAmountFault(const QString& text) {
  if (ReadEntryAmount(text)) return std::nullopt;
  const std::optional<QString> plain = automation::TypedNumberCellText(text);
  if (!plain || plain->isEmpty())
    return text.contains(u',') && ReadEntryAmount(QString(text).remove(u',')) ? AmountFault::LoneComma : AmountFault::NoNumber;
  const std::optional<automation::Decimal> number = ReadNumber(*plain);
  if (!number) return AmountFault::TooLarge;  // more digits than a Decimal holds
  const automation::Decimal largest = automation::Decimal::FromCurrency(kMaxEntryAmount);
  // Size is tested before places, so an amount that is too large and also has three decimals is
  // reported as TooLarge.
  if (automation::DecCompare(*number, largest) > 0 || automation::DecCompare(*number, largest.negated()) < 0) return AmountFault::TooLarge;
  return AmountFault::Places;
}

Money AddMoney(Money a, Money b) {
  Money sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) automation::RaiseError(automation::err::Overflow);
  return sum;
}

Money SubtractMoney(Money a, Money b) {
  Money difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) automation::RaiseError(automation::err::Overflow);
  return difference;
}

QString WideAmountText(__int128 amount) {
  const bool negative = amount < 0;
  // |amount| in hundredths, halves away from zero.
  const unsigned __int128 magnitude = negative ? 0 - static_cast<unsigned __int128>(amount) : static_cast<unsigned __int128>(amount);
  // 12345650 (1234.5650) gives 123457 cents, written "1,234.57". The largest 128-bit amount takes
  // about 50 characters, within the buffer.
  const unsigned __int128 cents = (magnitude + 50) / 100;
  // Written from the right: two decimals, the point, the whole part in groups of three.
  char text[64];
  char* p = std::end(text);
  *--p = char('0' + int(cents % 10));
  *--p = char('0' + int(cents / 10 % 10));
  *--p = '.';
  unsigned __int128 whole = cents / 100;
  // The first pass runs even when the whole part is 0, so that 0 is written "0.00".
  for (int digits = 0; digits == 0 || whole != 0; ++digits, whole /= 10) {
    if (digits > 0 && digits % 3 == 0) *--p = ',';
    *--p = char('0' + int(whole % 10));
  }
  // An amount that rounds to nothing loses its minus: -49 is written "0.00", -50 "-0.01".
  if (negative && cents != 0) *--p = '-';
  return QString::fromLatin1(p, std::end(text) - p);
}

QString AmountText(Money amount) { return WideAmountText(amount); }

QString StoredAmountText(Money amount) {
  if (IsWholeCents(amount)) return AmountText(amount);
  QString digits = automation::Decimal::FromCurrency(amount).toString();  // "-1234.5678": places past the cents
  const bool negative = digits.startsWith(u'-');
  // The minus is taken off before grouping; otherwise "-123.4567" would get a comma right after
  // its sign.
  if (negative) digits.remove(0, 1);
  const qsizetype point = digits.indexOf(u'.');
  QString whole = digits.left(point);
  // Works from the right, so each insertion leaves the positions still to come unchanged.
  for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char(','));
  return (negative ? QStringLiteral("-") : QString()) + whole + digits.mid(point);
}

QString AmountTextOf(const automation::Variant& number) {
  // A number the database gives stands for the decimal it reads as (a total of large amounts
  // keeps its cents, and one past Currency's range is shown whole).
  if (number.rawType() == automation::vbDouble)
    if (const std::optional<__int128> exact = data::ExactOfStored(number.rawDouble())) return WideAmountText(*exact);
  // A value outside Currency's range raises VbError, and the empty handler lets it go on to the
  // Decimal path below.
  try {
    return AmountText(number.toCurrency());
  } catch (const automation::VbError&) {
  }
  // Past the range: the Decimal's digits in whole cents, halves away from zero, then grouped.
  automation::Decimal value = number.toDecimal();
  const bool negative = value.sign() < 0;
  if (negative) value = value.negated();
  const automation::Decimal cents =
      automation::DecAdd(automation::DecMul(value, automation::Decimal::FromInt64(100)), *automation::Decimal::Parse(QStringLiteral("0.5")))
          .truncated();
  // Padding to three digits keeps a digit before the point: 5 cents become "005" and so "0.05".
  QString digits = cents.toString().rightJustified(3, QLatin1Char('0'));
  const QString fraction = digits.right(2);
  QString whole = digits.left(digits.size() - 2);
  for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char(','));
  return (negative && cents.sign() != 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + fraction;
}

// NULL and Empty count as 0, so LoadAccount reads an opening balance never filled in as zero.
Money MoneyOf(const automation::Variant& value) {
  if (value.isNull() || value.isEmpty()) return 0;
  if (value.rawType() == automation::vbDouble) return data::CurrencyFromStored(value.rawDouble());
  return value.toCurrency();
}

// Goes by the unrounded amount: 0.0001 is still 借, though AmountText writes it "0.00".
QString BalanceDirection(Money balance) {
  if (balance > 0) return QStringLiteral("借");
  if (balance < 0) return QStringLiteral("贷");
  return QStringLiteral("平");
}

}  // namespace cashier
