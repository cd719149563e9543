#include "elements/amount_typing.h"

#include "elements/digit_positions.h"

#include <algorithm>

namespace elements {

AmountTyping::Key AmountTyping::Type(TypedBoxes& boxes, int max, int min, QChar key) {
  const int n = BoxCount(max, min);
  if (n <= 0 || boxes.caret < 1 || boxes.caret > n) return Key::NoAmount;
  if (key == u'-') return Key::Sign;
  const bool point = key == u'.' || key == u'。';
  // A character no amount holds ("1,5", "1e3", a letter) is not dropped: the amount is held as
  // typed, to be refused as the typing ends. Keys that type nothing, and a space, are no key of it.
  const bool other = !point && (key < u'0' || key > u'9');
  if (other && (!key.isPrint() || key.isSpace())) return Key::NoAmount;
  if (Holds()) {
    held_ += point ? QChar(u'.') : key;  // the typing goes on past what the boxes hold
    return Key::Held;
  }
  const QString digits = boxes.digits.leftJustified(n, u' ', true);
  const int c = boxes.caret;
  const bool decimals = min >= kFenPosition - 1;
  if (other) return Hold(TypedAmountOf(digits, min, placesTyped_) + key);
  if (point) {
    if (!decimals || pointTyped_) return Hold(TypedAmountOf(digits, min, placesTyped_) + u'.');
    boxes.digits = digits;
    boxes.caret = CaretOnPoint(c, n, min);
    pointTyped_ = true;
    lastPlaceTyped_ = false;
    return Key::Taken;
  }
  // A digit after the lowest decimal would replace it; one past the highest box would push one out.
  if (lastPlaceTyped_) return Hold(TypedAmountOf(digits, min, placesTyped_) + key);
  const DigitTyped typed = TypeDigit(digits, c, min, key);
  if (!typed.accepted) return Hold(TypedAmountOf(digits.left(c) + key + digits.mid(c), min, placesTyped_));
  boxes.digits = typed.digits;
  boxes.caret = typed.caret;
  lastPlaceTyped_ = decimals && c == n;
  placesTyped_ = std::max(placesTyped_, max + c - 1 - kYuanPosition);
  return Key::Taken;
}

AmountTyping::Key AmountTyping::Hold(const QString& typed) {
  held_ = typed;
  return Key::Held;
}

bool AmountTyping::TakeBackHeld() {
  if (!Holds()) return false;
  held_.clear();
  Restart();
  return true;
}

void AmountTyping::Restart() {
  pointTyped_ = false;
  lastPlaceTyped_ = false;
  placesTyped_ = 0;
}

void AmountTyping::Clear() {
  held_.clear();
  Restart();
}

std::optional<QString> AmountTyping::Refusal(bool negative, int max, int min, const HostRule& host, const QString& name) {
  if (!Holds()) return std::nullopt;
  const QString typed = (negative ? QStringLiteral("-") : QString()) + held_;
  std::optional<QString> refusal = host ? host(typed) : std::nullopt;
  if (!refusal) refusal = AmountBoxesRefusal(typed, max, min, name);
  if (!refusal) held_.clear();  // "12." or "12.340": the amount the boxes hold, as typed
  return refusal;
}

int StartBox(int max, int min) {
  return (max <= kYuanPosition && min > kYuanPosition) ? kYuanPosition - max + 1 : BoxCount(max, min);
}

bool HoldsDigit(const QString& digits) {
  return std::any_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<QString> AmountBoxesRefusal(const QString& typed, int max, int min, const QString& name) {
  return automation::NumberRefusal(typed, AmountBoxesRange(max, min), name);
}

}  // namespace elements
