#pragma once
// The user locale of the Chinese system whose conventions the program follows.
// Date patterns here are Qt patterns (QDate::toString), for code that formats with Qt directly.

#include <QString>

namespace automation::locale {

inline const QString kDecimal = QStringLiteral(".");
inline const QString kGrouping = QStringLiteral(",");
inline const QString kCurrencySymbol = QStringLiteral("¥");
inline const QString kShortDate = QStringLiteral("yyyy-M-d");
inline const QString kLongDate = QStringLiteral("yyyy'年'M'月'd'日'");
inline const QString kAm = QStringLiteral("上午");
inline const QString kPm = QStringLiteral("下午");

}  // namespace automation::locale
