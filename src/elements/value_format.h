#pragma once
// Turning an element's raw Value into the text it shows: plain text, serial numbers, numbers,
// display patterns, money in Chinese capitals (five variants) and money in English words.
// Pure code: the elements show the message and move the focus themselves.

#include <QString>

namespace elements {

// The element members that steer formatting.
struct FormatSettings {
  int FormatType = 0;
  QString FormatStr = QStringLiteral("#,##0.00");
  QString ProFix;
  bool ZeroStyle = true;
};

// The text box blanks every numeric zero before looking at the code; the label blanks only
// the one-character value "0", and only under the codes 0, 11 and 12.
enum class ZeroRule { AnyNumericZero, LiteralZeroText };

struct FormatResult {
  enum Outcome {
    Shown,      // `text` is the new shown text
    Unchanged,  // the element keeps what it showed
    Rejected,   // `message` (with `icon`, a MsgBox icon value) must be shown; the shown text stays
  };
  Outcome outcome = Unchanged;
  QString text;
  QString message;
  int icon = 0;
};

// The prefix value that means "no prefix".
inline const QString kNoPrefix = QStringLiteral("<无>");

// The codes the designer offers for the text box, in the order it lists them.
inline constexpr int kTextBoxFormatCodes[] = {0, 11, 1, 2, 3, 4, 5, 9, 10, 12, 13};
// The designer's label of a code ("文本", "中文大写一" …); empty for codes without one.
QString FormatTypeLabel(int code);

FormatResult FormatValue(const QString& value, const FormatSettings& settings,
                         ZeroRule zeroRule = ZeroRule::AnyNumericZero);

// Numeric in the sense of the user locale's string-to-number conversion.
bool IsNumericText(const QString& text);
// The value through the pattern "##0.00": no grouping, two decimals, leading "-" when negative.
QString TwoDecimalText(double value);

// Code 1 to 5 and code 9 on their own; `zeroStyle` matters for a zero amount.
FormatResult ChineseCapitalAmount(const QString& value, int code, const QString& proFix, bool zeroStyle);
FormatResult EnglishAmount(const QString& value, const QString& proFix);

// English words for the part of n below one thousand ("FORTY FIVE", "ONE HUNDRED ").
QString NumToHundred(double n);

}  // namespace elements
