#pragma once
// Typing an amount into boxes one digit per box, calculator fashion: the amount boxes (金额明细), a
// 间隔框 of money boxes and a money column's cell of a 表格 all take their keys here. A key the boxes
// can take as typed changes them (digit_positions.h's edits); a key they could only take otherwise
// than typed (a decimal past the lowest box, a point where no box holds decimals or a second one, a
// digit past the highest box, a character no amount holds) changes nothing and is held with the amount as typed, to be refused
// with one message as the typing ends. What is taken is exactly what was typed.

#include <QString>
#include <functional>
#include <optional>

namespace elements {

// The boxes max..min of one edit: the digit string (one character per box, digits at the right,
// blanks before them) and the 1-based box the caret stands on.
struct TypedBoxes {
  QString digits;
  int caret = 0;
};

class AmountTyping {
 public:
  enum class Key {
    Taken,     // the boxes changed as typed (or the caret moved on to the decimals)
    Held,      // the boxes could not take it as typed: held with what came before
    Sign,      // "-": the caller turns the amount's sign
    NoAmount,  // no key of an amount: the caller leaves it
  };

  // One key typed on the boxes max..min.
  Key Type(TypedBoxes& boxes, int max, int min, QChar key);
  // Delete or Backspace: keys held are taken back, the boxes left as they were (true); with none
  // held, false: the caller takes a digit away.
  bool TakeBackHeld();
  // A new stretch of typing: the caret was put somewhere, or a digit taken away.
  void Restart();
  // The typing is over, or a value given replaces it: nothing held, a new stretch.
  void Clear();

  bool Holds() const { return !held_.isEmpty(); }
  // The amount as typed, held keys included ("12.341"), without its sign.
  QString Held() const { return held_; }

  // The host's rule over the amount as typed ("-" first when negative): the message refusing it.
  using HostRule = std::function<std::optional<QString>(const QString& typed)>;
  // The one message that refuses the held typing as it ends: the host's (which names the box as the
  // clerk knows it) or else the boxes' own, under `name`. Nothing when no key is held, or when what
  // was typed is the amount the boxes hold ("12." or "12.340"): the keys held are then let go.
  std::optional<QString> Refusal(bool negative, int max, int min, const HostRule& host, const QString& name);

 private:
  Key Hold(const QString& typed);

  QString held_;
  bool pointTyped_ = false;      // "." took the caret to the decimals in this stretch of typing
  bool lastPlaceTyped_ = false;  // a digit was typed onto the lowest decimal box
  int placesTyped_ = 0;          // the lowest decimal place a digit was typed into (1 角, 2 分)
};

// The box (1-based) an edit starts in when no box holds a digit, wherever the boxes were clicked: 元's
// when decimal boxes follow it, else the last. Typed from there, an amount reads as typed (from a
// click left of 元, 12345.67 made 12,345,000.67).
int StartBox(int max, int min);
// Whether any box of a digit string holds a digit.
bool HoldsDigit(const QString& digits);

// The one message refusing `typed` (an amount, "-" first when negative) in boxes max..min under
// `name`: more places than their decimal boxes, or more than all of them 9.
std::optional<QString> AmountBoxesRefusal(const QString& typed, int max, int min, const QString& name);

}  // namespace elements
