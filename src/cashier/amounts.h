#pragma once
// Amounts of the cashier book: exact Currency values (ten-thousandths in an int64), read from the
// texts a user types or a grid shows and written with the pattern "#,##0.00". Reading ignores the
// user's locale: "," groups thousands and "." starts the fraction, so "1,234.50" is 1234.5
// everywhere.

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/automation/decimal.h"
#include "platform/automation/variant.h"

namespace cashier {

using Money = int64_t;  // Currency: the amount × 10000

inline constexpr Money kMoneyUnit = 10000;

// A number typed or shown: optional sign, digits with "," between them, an optional fraction.
// nullopt for anything else (empty text included).
std::optional<automation::Decimal> ReadNumber(const QString& text);
// The same as an amount, rounded half-to-even to four places; nullopt also when out of range.
std::optional<Money> ReadAmount(const QString& text);

// "#,##0.00": 1234.5 gives "1,234.50", -0.5 gives "-0.50"; halves round away from zero.
QString AmountText(Money amount);

// A stored amount (Null, Empty or a number) as Money; Null and Empty are 0.
Money MoneyOf(const automation::Variant& value);

// The direction shown beside a balance: "借" above 0, "贷" below, "平" at 0.
QString BalanceDirection(Money balance);

}  // namespace cashier
