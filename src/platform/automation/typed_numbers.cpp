#include "platform/automation/typed_numbers.h"

#include <QRegularExpression>

namespace automation {

namespace {

// A plain decimal split into its sign, its whole digits (no leading zeros) and its places (no
// trailing zeros).
struct Decimal {
  bool negative = false;
  QString whole, places;
};

// Digits are 0-9 only: a full-width or other script's digit is not what the database reads.
std::optional<Decimal> ParseDecimal(const QString& text) {
  static const QRegularExpression plain(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
  const QRegularExpressionMatch match = plain.match(text.trimmed());
  if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty())) return std::nullopt;
  Decimal number;
  number.whole = match.captured(2);
  while (number.whole.startsWith(QLatin1Char('0'))) number.whole.remove(0, 1);
  number.places = match.captured(3);
  while (number.places.endsWith(QLatin1Char('0'))) number.places.chop(1);
  number.negative = match.captured(1) == QStringLiteral("-") && !(number.whole.isEmpty() && number.places.isEmpty());
  return number;
}

// -1, 0, 1 as |a| is below, equal to or above |b|.
int CompareMagnitude(const Decimal& a, const Decimal& b) {
  if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
  if (const int whole = a.whole.compare(b.whole); whole != 0) return whole < 0 ? -1 : 1;
  const qsizetype length = std::max(a.places.size(), b.places.size());
  const int places = a.places.leftJustified(length, QLatin1Char('0')).compare(b.places.leftJustified(length, QLatin1Char('0')));
  return places == 0 ? 0 : places < 0 ? -1 : 1;
}

int Compare(const Decimal& a, const Decimal& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  const int magnitude = CompareMagnitude(a, b);
  return a.negative ? -magnitude : magnitude;
}

int SignificantDigits(const Decimal& number) {
  QString digits = number.whole + number.places;
  while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
  while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
  return int(digits.size());
}

// The bound nearer zero of two (for the maximum) or farther below (for the minimum).
QString Tighter(const QString& a, const QString& b, bool maximum) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  const int order = Compare(*ParseDecimal(a), *ParseDecimal(b));
  return (order < 0) == maximum ? a : b;
}

int TighterCount(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

}  // namespace

NumberRange Narrower(const NumberRange& a, const NumberRange& b) {
  return {Tighter(a.minimum, b.minimum, false), Tighter(a.maximum, b.maximum, true), TighterCount(a.places, b.places),
          TighterCount(a.digits, b.digits), a.money || b.money};
}

NumberRange WholeNumbers(qint64 minimum, qint64 maximum) {
  return {QString::number(minimum), QString::number(maximum), 0, -1, false};
}

NumberRange MoneyAmount() { return {{}, {}, 2, -1, true}; }

bool GroupsThousands(QStringView whole) {
  const auto digit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
  const qsizetype first = whole.indexOf(u',');
  if (first < 0) return true;
  if (first < 1 || first > 3 || (whole.size() - first) % 4 != 0) return false;
  for (qsizetype i = 0; i < first; ++i)
    if (!digit(whole[i])) return false;
  for (qsizetype i = first; i < whole.size(); i += 4)
    if (whole[i] != u',' || !digit(whole[i + 1]) || !digit(whole[i + 2]) || !digit(whole[i + 3])) return false;
  return true;
}

std::optional<QString> TypedNumberCellText(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return QString();
  QString plain = text;
  if (text.contains(u',')) {
    // Commas stand only in the whole part, between its thousands.
    const qsizetype start = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.indexOf(u',', point) >= 0) return std::nullopt;
    if (!GroupsThousands(QStringView(text).mid(start, (point < 0 ? text.size() : point) - start))) return std::nullopt;
    plain.remove(u',');
  }
  if (!ParseDecimal(plain)) return std::nullopt;
  return plain;
}

namespace {

// Why the box named `box` does not take `typed` (trimmed), read as `number`.
std::optional<QString> Refusal(const QString& typed, const std::optional<Decimal>& number, const NumberRange& range,
                               const QString& box) {
  // An amount says what it takes in one message, whatever is amiss with its form or its places.
  if (range.money && range.places == 2 && (!number || number->places.size() > 2))
    return QStringLiteral("“%1”是金额，须填写到分的数字（最多两位小数，如 1234.56），“%2”不行。").arg(box, typed);
  if (!number) {
    if (range.places == 0) return QStringLiteral("“%1”须填整数（如 12），“%2”不是整数。").arg(box, typed);
    return QStringLiteral("“%1”须填数字（如 1234.56），“%2”不是数字。").arg(box, typed);
  }
  const bool below = !range.minimum.isEmpty() && Compare(*number, *ParseDecimal(range.minimum)) < 0;
  const bool above = !range.maximum.isEmpty() && Compare(*number, *ParseDecimal(range.maximum)) > 0;
  if (below || above) {
    if (range.minimum.isEmpty()) return QStringLiteral("“%1”不能大于 %2。").arg(box, range.maximum);
    if (range.maximum.isEmpty()) return QStringLiteral("“%1”不能小于 %2。").arg(box, range.minimum);
    return QStringLiteral("“%1”须在 %2 到 %3 之间。").arg(box, range.minimum, range.maximum);
  }
  if (range.places >= 0 && number->places.size() > range.places) {
    if (range.places == 0) return QStringLiteral("“%1”须为整数。").arg(box);
    return QStringLiteral("“%1”最多保存 %2 位小数。").arg(box, QString::number(range.places));
  }
  if (range.digits >= 0 && SignificantDigits(*number) > range.digits)
    return QStringLiteral("“%1”最多保存 %2 位有效数字，%3 存不下。").arg(box, QString::number(range.digits), typed);
  return std::nullopt;
}

}  // namespace

std::optional<QString> NumberRefusal(const QString& text, const NumberRange& range, const QString& box) {
  return NumberRefusal(text, {NamedRange{range, box}});
}

std::optional<QString> NumberRefusal(const QString& text, std::initializer_list<NamedRange> ranges) {
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return std::nullopt;
  const std::optional<QString> plain = TypedNumberCellText(typed);
  const std::optional<Decimal> number = plain ? ParseDecimal(*plain) : std::nullopt;
  for (const NamedRange& named : ranges)
    if (std::optional<QString> refusal = Refusal(typed, number, named.range, named.box)) return refusal;
  return std::nullopt;
}

// A plain decimal may have no digit on one side of its point ("5.", ".5", "-.5").
double BoxNumber::toDouble() const {
  QString digits = plain;
  if (digits.endsWith(u'.')) digits.chop(1);
  const qsizetype point = digits.indexOf(u'.');
  if (point == 0 || (point == 1 && !digits[0].isDigit())) digits.insert(point, QLatin1Char('0'));
  return digits.toDouble();
}

qint64 BoxNumber::toWhole() const {
  const qsizetype point = plain.indexOf(u'.');
  return (point < 0 ? plain : plain.left(point)).toLongLong();
}

BoxNumber ReadBoxNumber(const QString& typed, const NumberRange& range, const QString& box) {
  if (typed.trimmed().isEmpty()) return {{}, QStringLiteral("“%1”须填数字，不能空着。").arg(box)};
  if (const std::optional<QString> refusal = NumberRefusal(typed, range, box)) return {{}, *refusal};
  return {*TypedNumberCellText(typed), {}};
}

}  // namespace automation
