#pragma once
// Digit positions 0 (十亿) to 11 (分) and amounts laid out one character per box.
// A box range runs from position `max` (leftmost, highest place) to `min` (rightmost, lowest);
// box i (1-based) holds position max + i - 1. A box text has one character per box, " " when empty.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/automation/typed_numbers.h"

namespace elements {

// One caption character per position: position c is headed by character c.
inline const QString kPositionCaptions = QStringLiteral("十亿千百十万千百十元角分");
inline constexpr int kYuanPosition = 9;
inline constexpr int kFenPosition = 11;
// The mark a negative amount takes in the box before its money sign.
inline constexpr QChar kMinus = u'-';

// The full names under which positions are offered ("十亿", "亿", "千万" …, "分").
const QStringList& PositionNames();
QChar PositionCaption(int position);
int BoxCount(int max, int min);
// A sign value with "<无>" removed.
QString SignText(const QString& sign);

// An amount as the boxes need it.
struct Amount {
  QString value;   // the amount through "##0.00"
  bool negative = false;
  QString digits;  // the value without "-" and "."; the last two are 角 and 分
};
// nullopt when the text is not numeric.
std::optional<Amount> SplitAmount(const QString& valueText);

// Places t so that its last character stands on position 11; characters outside max..min are
// dropped, positions without a character are blank. nullopt when min is below 11 and no
// character reaches position min (the caller then keeps its box text).
std::optional<QString> AlignOnBoxes(const QString& t, int max, int min);
// Whether digits aligned on position 11 reach above the highest box (they would be lost); zeros
// before the highest digit are no digits of the amount.
bool DigitsOverflow(const QString& digits, int max);
// Whether an amount needs boxes above the highest one: for its digits, or for the minus of a
// negative amount, which takes a box of its own before them.
bool AmountOverflows(const Amount& amount, int max);
// What keeps an amount out of boxes max..min: digits above the highest box (AmountOverflows), or a
// digit other than 0 below the lowest one (12.34 in boxes down to 角 would show 12.3). Either way the
// boxes would show and print another amount than the one stored, so the amount is not taken.
enum class AmountFit { Fits, TooLarge, BelowLowest };
AmountFit FitOnBoxes(const Amount& amount, int max, int min);
// The one message that leaves the boxes max..min of the element `element` empty for `amount` (its
// "##0.00" text); `boxes` says what they are ("金额框", "间隔框").
QString LeftEmptyText(AmountFit fit, const QString& element, const QString& amount, const QString& boxes, int min);
// FitOnBoxes of a value as the boxes are given it (SplitAmount): Fits for a text that is no number,
// which they do not take at all.
AmountFit FitOfValue(const QString& value, int max, int min);
// The one message that refuses `typed` for the field `box` ("金额第3行") of boxes max..min that
// cannot show it (`fit`): what writes a stored bill refuses it rather than store an amount its
// boxes would leave empty.
QString NotOnBoxesText(AmountFit fit, const QString& box, const QString& typed, int max, int min);

// The characters an amount puts into its boxes, to be aligned on 分: the minus of a negative amount
// first (a paper without it would read a positive amount), the money sign, the digits. Where the
// boxes from `max` have no room for the minus and the sign, the sign gives way.
QString BoxCharacters(const Amount& amount, const QString& sign, int max);

struct BoxLayout {
  QString boxText;
  QString value;
  bool negative = false;
  AmountFit fit = AmountFit::Fits;  // other than Fits: the caller refuses the amount
};
// Lays a numeric value out with the money sign in front of the digits. When the box text is to
// be left as it was, boxText is `current`.
BoxLayout AmountToBoxes(const QString& value, int max, int min, const QString& sign, const QString& current);

// Value "0" or empty: all blank without the zero style; with it "0" in the boxes from 元 down
// (only when the lowest box is 元 or lower; otherwise `current` stays).
QString ZeroBoxes(int max, int min, bool zeroStyle, const QString& current);
// The limit mark: every box blank but the one of position `quota`, which holds the sign.
QString LimitMarkBoxes(int max, int min, int quota, const QString& sign);

// Reads boxes back into a "##0.00" amount ("-" in front when negative); nullopt when every box
// is blank. Blanks before the first digit are empty boxes; a blank between digits counts as 0 (the
// boxes show a gap there, and collapsing it would shift every higher digit down one place). Other
// characters (a stray sign) do not count.
std::optional<QString> BoxesToAmount(const QString& boxText, int min, bool negative);

// The amount boxes hold as a clerk types it: the digits from the first one (a blank between
// digits a 0), zeros for the places below a lowest box above 元 ("12" in boxes down to 百 is
// "1200"), "0" for boxes without a digit; its decimals up to the last one other than 0 or up to
// `placesTyped`, whichever comes later ("12.30" is "12.3", or "12.30" when the 0 was typed).
QString TypedAmountOf(const QString& boxText, int min, int placesTyped = 0);
// What amount boxes max..min hold of a number typed into them: an amount of money of no more
// places than they have decimal boxes, no larger than all of them 9 ("99999999.99" for 千万 to 分).
automation::NumberRange AmountBoxesRange(int max, int min);

// ---- digit-string edits of a money entry ----
// The digit string has one character per box, n = BoxCount(max, min) in all, digits at the right
// and blanks before them; the caret stands on box `caret` (1-based). Callers pad an empty string
// to n blanks first.

// Left: one box to the left unless on box 1 or on the blank just left of the digits. A string
// shorter than the caret (an empty cell) has no character there, so the caret moves.
int CaretLeft(const QString& digits, int caret);
// Right: one box to the right, up to box n.
int CaretRight(int caret, int n);
// "." (or "。"): the tenths box (n - 1 with 分 the lowest place, n with 角); otherwise no move.
int CaretOnPoint(int caret, int n, int min);
// Delete and Backspace: the last decimal place becomes 0; on the tenths box of a 分 range the
// hundredths move into it and the hundredths become 0; elsewhere the digit goes, the digits left of
// it move one box to the right and a blank enters box 1.
QString DeleteDigit(const QString& digits, int caret, int min);

struct DigitTyped {
  bool accepted = false;  // false: a digit would have been pushed out of box 1; nothing changed
  QString digits;
  int caret = 0;
};
// A digit typed on the caret's box: on an entry with only blanks right of the caret the digit
// lands there, the rest moves left and the boxes right of it become 0; on the last decimal place
// or the tenths of a 分 range it overwrites (from the tenths the caret goes on); elsewhere it is
// inserted and what stands left of it moves one box left.
DigitTyped TypeDigit(const QString& digits, int caret, int min, QChar digit);

// The line drawn after box k of a range.
enum class BoxSeparator {
  Units,   // after the 元 box when decimals follow: full height, the state's colour
  Group,   // after the 千, 百万 and 亿 boxes: full height, green
  Dotted,  // between other boxes
  None,    // after the last box, which the next line or the frame closes
};
BoxSeparator SeparatorAfterBox(int k, int max, int min);

}  // namespace elements
