#include "entry/run_no.h"

namespace entry {

namespace {
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

QString RunNo(const QString& number) {
  int end = int(number.size());
  while (end > 0 && !IsDigit(number[end - 1])) --end;
  if (end == 0) return number;  // no digits
  int begin = end;
  while (begin > 0 && IsDigit(number[begin - 1])) --begin;
  const int width = end - begin;
  QString digits = number.mid(begin, width);
  // Exact decimal increment on the text itself; a carry out of the first place means the
  // number no longer fits its width.
  bool carry = true;
  for (int i = width - 1; i >= 0 && carry; --i) {
    if (digits[i] == QLatin1Char('9')) {
      digits[i] = QLatin1Char('0');
    } else {
      digits[i] = QChar(digits[i].unicode() + 1);
      carry = false;
    }
  }
  if (carry || width > 28) digits = QString(width, QLatin1Char('*'));
  return number.left(begin) + digits + number.mid(end);
}

}  // namespace entry
