#pragma once
// Digit positions 0 (十亿) to 11 (分) and amounts laid out one character per box.
// A box range runs from position `max` (leftmost, highest place) to `min` (rightmost, lowest);
// box i (1-based) holds position max + i - 1. A box text has one character per box, " " when empty.

#include <QString>
#include <QStringList>
#include <optional>

namespace elements {

// One caption character per position: position c is headed by character c.
inline const QString kPositionCaptions = QStringLiteral("十亿千百十万千百十元角分");
inline constexpr int kYuanPosition = 9;
inline constexpr int kFenPosition = 11;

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
// Whether digits aligned on position 11 reach above the highest box (they would be lost).
bool DigitsOverflow(const QString& digits, int max);

struct BoxLayout {
  QString boxText;
  QString value;
  bool negative = false;
  bool overflow = false;  // highest digits would be lost: the caller refuses the amount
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
// is blank. Only the digits count, so a stray sign in the text does not spoil the amount.
std::optional<QString> BoxesToAmount(const QString& boxText, int min, bool negative);

}  // namespace elements
