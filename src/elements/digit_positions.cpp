#include "elements/digit_positions.h"

#include "elements/value_format.h"
#include "platform/automation/conversions.h"

#include <cmath>

namespace elements {

const QStringList& PositionNames() {
  static const QStringList names = QStringLiteral("十亿,亿,千万,百万,十万,万,千,百,十,元,角,分").split(u',');
  return names;
}

QChar PositionCaption(int position) {
  return position >= 0 && position < kPositionCaptions.size() ? kPositionCaptions[position] : QChar(u' ');
}

int BoxCount(int max, int min) { return min - max + 1; }

QString SignText(const QString& sign) {
  QString s = sign;
  return s.remove(kNoPrefix);
}

std::optional<Amount> SplitAmount(const QString& valueText) {
  const auto number = automation::ParseNumber(valueText);
  if (!number) return std::nullopt;
  Amount a;
  a.value = TwoDecimalText(*number);
  a.negative = automation::Val(a.value) < 0;
  a.digits = a.value;
  a.digits.remove(u'-').remove(u'.');
  return a;
}

std::optional<QString> AlignOnBoxes(const QString& t, int max, int min) {
  const int l = int(t.size());
  if (min < kFenPosition && l <= kFenPosition - min) return std::nullopt;
  const int n = BoxCount(max, min);
  QString boxes(qMax(n, 0), u' ');
  for (int k = 1; k <= l; ++k) {
    const int position = kFenPosition - (l - k);
    if (position >= max && position <= min) boxes[position - max] = t[k - 1];
  }
  return boxes;
}

bool DigitsOverflow(const QString& digits, int max) {
  // The 0 of "0.50" only fills the 元 place: zeros before the highest digit need no box.
  qsizetype first = 0;
  while (first < digits.size() && digits[first] == u'0') ++first;
  return digits.size() - first > kFenPosition + 1 - max;
}

bool AmountOverflows(const Amount& amount, int max) {
  // The digits of a negative amount run from its highest place ("036" for -0.36): the minus sits above.
  return DigitsOverflow(amount.digits, max) || (amount.negative && amount.digits.size() >= BoxCount(max, kFenPosition));
}

namespace {
// Whether a digit other than 0 stands below position `min` (the digits end on 分).
bool DigitsBelow(const QString& digits, int min) {
  for (qsizetype k = 0; k < kFenPosition - min && k < digits.size(); ++k) {
    const QChar d = digits[digits.size() - 1 - k];
    if (d >= u'1' && d <= u'9') return true;
  }
  return false;
}
}  // namespace

AmountFit FitOnBoxes(const Amount& amount, int max, int min) {
  if (AmountOverflows(amount, max)) return AmountFit::TooLarge;
  return DigitsBelow(amount.digits, min) ? AmountFit::BelowLowest : AmountFit::Fits;
}

QString LeftEmptyText(AmountFit fit, const QString& element, const QString& amount, const QString& boxes, int min) {
  const QString why = fit == AmountFit::TooLarge
                          ? QStringLiteral("的位数超出了%1的最高位").arg(boxes)
                          : QStringLiteral("有%1最低位（%2）以下的位数").arg(boxes, PositionNames().value(min));
  return QStringLiteral("“%1”的金额 %2 %3，未被接受：%4已留空，打印和保存时都是空的。").arg(element, amount, why, boxes);
}

AmountFit FitOfValue(const QString& value, int max, int min) {
  const auto amount = SplitAmount(value);
  return amount ? FitOnBoxes(*amount, max, min) : AmountFit::Fits;
}

QString NotOnBoxesText(AmountFit fit, const QString& box, const QString& typed, int max, int min) {
  if (fit == AmountFit::TooLarge)
    return QStringLiteral("“%1”的最高位是%2，“%3”超出了最高位，不行。").arg(box, PositionNames().value(max), typed);
  return QStringLiteral("“%1”的最低位是%2，“%3”有%2以下的位数，不行。").arg(box, PositionNames().value(min), typed);
}

QString BoxCharacters(const Amount& amount, const QString& sign, int max) {
  if (!amount.negative) return SignText(sign) + amount.digits;
  const QString signed_ = kMinus + SignText(sign) + amount.digits;
  return signed_.size() <= BoxCount(max, kFenPosition) ? signed_ : kMinus + amount.digits;
}

BoxLayout AmountToBoxes(const QString& value, int max, int min, const QString& sign, const QString& current) {
  BoxLayout layout;
  const auto amount = SplitAmount(value);
  if (!amount) {
    layout.boxText = current;
    layout.value = value;
    return layout;
  }
  layout.value = amount->value;
  layout.negative = amount->negative;
  layout.fit = FitOnBoxes(*amount, max, min);
  layout.boxText = AlignOnBoxes(BoxCharacters(*amount, sign, max), max, min).value_or(current);
  return layout;
}

QString ZeroBoxes(int max, int min, bool zeroStyle, const QString& current) {
  const int n = qMax(BoxCount(max, min), 0);
  if (!zeroStyle) return QString(n, u' ');
  if (min < kYuanPosition) return current;
  QString boxes(n, u' ');
  for (int position = qMax(max, kYuanPosition); position <= min; ++position) boxes[position - max] = u'0';
  return boxes;
}

QString LimitMarkBoxes(int max, int min, int quota, const QString& sign) {
  const int n = qMax(BoxCount(max, min), 0);
  QString boxes(n, u' ');
  if (quota < max || quota > min) return boxes;
  const QString mark = SignText(sign);
  for (int k = 0; k < mark.size() && quota - max + k < n; ++k) boxes[quota - max + k] = mark[k];
  return boxes;
}

std::optional<QString> BoxesToAmount(const QString& boxText, int min, bool negative) {
  QString digits;
  for (QChar c : boxText) {
    if (c >= u'0' && c <= u'9') digits += c;
    else if (c == u' ' && !digits.isEmpty()) digits += u'0';
  }
  if (digits.isEmpty()) return std::nullopt;
  const double amount = digits.toDouble() / std::pow(10.0, min - kYuanPosition);
  return (negative ? QStringLiteral("-") : QString()) + TwoDecimalText(amount);
}

QString TypedAmountOf(const QString& boxText, int min, int placesTyped) {
  QString digits;
  for (QChar c : boxText) {
    if (c >= u'0' && c <= u'9') digits += c;
    else if (c == u' ' && !digits.isEmpty()) digits += u'0';
  }
  const int places = qMax(min - kYuanPosition, 0);
  digits = digits.rightJustified(places + 1, u'0');
  if (places == 0) return digits + QString(qMax(kYuanPosition - min, 0), u'0');
  QString decimals = digits.right(places);
  while (decimals.size() > placesTyped && decimals.endsWith(u'0')) decimals.chop(1);
  const QString whole = digits.left(digits.size() - places);
  return decimals.isEmpty() ? whole : whole + u'.' + decimals;
}

automation::NumberRange AmountBoxesRange(int max, int min) {
  QString nines;
  for (int position = max; position <= min; ++position) nines += u'9';
  const QString largest = TypedAmountOf(nines, min);
  return {kMinus + largest, largest, qMax(min - kYuanPosition, 0), -1, true};
}

namespace {
bool IsBlank(const QString& digits, int box) { return box > digits.size() || digits[box - 1] == u' '; }
}  // namespace

int CaretLeft(const QString& digits, int caret) {
  if (caret > 1 && (caret > digits.size() || digits[caret - 1] != u' ')) return caret - 1;
  return caret;
}

int CaretRight(int caret, int n) { return caret < n ? caret + 1 : caret; }

int CaretOnPoint(int caret, int n, int min) {
  if (min == kFenPosition) return n - 1;
  if (min == kFenPosition - 1) return n;
  return caret;
}

QString DeleteDigit(const QString& digits, int caret, int min) {
  const int n = int(digits.size());
  if (caret == n && min >= 10) return digits.left(n - 1) + u'0';
  if (caret == n - 1 && min > 10) return digits.left(caret - 1) + digits.mid(caret) + u'0';
  return u' ' + digits.left(caret - 1) + digits.mid(caret);
}

DigitTyped TypeDigit(const QString& digits, int caret, int min, QChar digit) {
  const int n = int(digits.size());
  const bool shiftsLeft = caret >= 2 && !IsBlank(digits, 1);
  bool blanksRight = true;
  for (int k = caret + 1; k <= n; ++k) blanksRight = blanksRight && IsBlank(digits, k);
  if (blanksRight && caret != n) {
    if (shiftsLeft) return {false, digits, caret};
    return {true, digits.mid(1, caret - 1) + digit + QString(n - caret, u'0'), caret};
  }
  if (caret == n && min >= 10) return {true, digits.left(n - 1) + digit, caret};
  if (caret == n - 1 && min > 10) return {true, digits.left(caret - 1) + digit + digits.mid(caret), n};
  if (shiftsLeft) return {false, digits, caret};
  return {true, digits.mid(1, caret - 1) + digit + digits.mid(caret), caret};
}

BoxSeparator SeparatorAfterBox(int k, int max, int min) {
  if (min > 9 && k == 10 - max) return BoxSeparator::Units;
  if ((min > 6 && k == 7 - max) || (min > 3 && k == 4 - max) || (min > 1 && k == 2 - max)) return BoxSeparator::Group;
  return k < BoxCount(max, min) ? BoxSeparator::Dotted : BoxSeparator::None;
}

}  // namespace elements
