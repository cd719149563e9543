#pragma once
// The date element's numeral methods: a year, month or day written for a date style, in Chinese
// capital numerals (cheques), ordinary Chinese numerals or digits; style 4 writes a time instead.

#include <QString>
#include <QTime>
#include <optional>

namespace elements {

// Date styles of the date element (`DateStyle`).
enum DateStyleCode : int {
  kCapitalMonthZero = 0,  // 贰零壹叁年零叁月零壹日
  kCapital = 1,           // 贰零壹叁年叁月零壹日
  kOrdinary = 2,          // 二○一三年三月一日
  kDigits = 3,            // 2013年03月01日
  kTime = 4,              // 12时00分00秒
  kCustomFormat = 5,      // FormatStr
  kDigitsShortMonth = 6,  // 2013年3月01日
};

// `valueTime` is the time of day of the element's Value, or nullopt when Value holds no date; only
// style 4 reads it. Bad input (see each function) raises the type-mismatch error 13.
//
// NumToYear: `y` holds four decimal digits; it is never changed.
QString NumToYear(int dateStyle, const QString& y, const std::optional<QTime>& valueTime);
// NumToMonth / NumToDay: `m` / `d` hold a whole number; styles 0 to 2 store the result back into it.
QString NumToMonth(int dateStyle, QString& m, const std::optional<QTime>& valueTime);
QString NumToDay(int dateStyle, QString& d, const std::optional<QTime>& valueTime);

}  // namespace elements
