/*
 * Finds the last run of digits in a number text and adds one to it as text, so no integer type
 * limits its length. RunNo and IncrementedNumber share these steps and differ in what they do when
 * the digits run out; FirstFreeAfter repeats the second until a number is free.
 */
#include "entry/run_no.h"

namespace entry {

namespace {

// Only ASCII digits count; QChar::isDigit would also accept digits of other scripts, which AddOne
// cannot carry.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

struct DigitRun {
  int begin = 0, end = 0;  // [begin, end) of the last run of digits; empty when there is none
  bool Empty() const { return begin == end; }
  int Width() const { return end - begin; }
};

// Scans from the end: "A09B" gives begin 1 and end 3.
DigitRun LastRun(const QString& text) {
  int end = int(text.size());
  while (end > 0 && !IsDigit(text[end - 1])) --end;
  int begin = end;
  while (begin > 0 && IsDigit(text[begin - 1])) --begin;
  return {begin, end};
}

// Adds one to the digits in place; false when a carry leaves the first place.
bool AddOne(QString& digits) {
  // "099" becomes "100". "99" is left as "00" with false returned, so callers must drop the digits
  // then.
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] != QLatin1Char('9')) {
      digits[i] = QChar(digits[i].unicode() + 1);
      return true;
    }
    digits[i] = QLatin1Char('0');
  }
  return false;
}

}  // namespace

QString RunNo(const QString& number) {
  const DigitRun run = LastRun(number);
  if (run.Empty()) return number;
  QString digits = number.mid(run.begin, run.Width());
  if (!AddOne(digits) || run.Width() > 28) digits = QString(run.Width(), QLatin1Char('*'));
  return number.left(run.begin) + digits + number.mid(run.end);
}

QString IncrementedNumber(const QString& number, bool& overflow) {
  overflow = false;
  const DigitRun run = LastRun(number);
  if (run.Empty()) return number;
  QString digits = number.mid(run.begin, run.Width());
  if (!AddOne(digits)) {
    overflow = true;
    return number;
  }
  return number.left(run.begin) + digits + number.mid(run.end);
}

FreeNumber FirstFreeAfter(const QString& greatest, const std::function<bool(const QString&)>& taken) {
  QString number = greatest;
  for (;;) {
    bool overflow = false;
    const QString next = IncrementedNumber(number, overflow);
    // An unchanged text means it has no digits; without this test the loop would never end.
    if (overflow || next == number) return {QString(), number};
    if (!taken(next)) return {next, QString()};
    number = next;
  }
}

}  // namespace entry
