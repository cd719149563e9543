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

// A number typed or shown: optional sign, digits with its thousands grouped by "," or not grouped
// at all ("1,234.5", "1234.5"), an optional fraction. nullopt for anything else (empty text
// included, and "1,5", whose comma groups no thousands).
std::optional<automation::Decimal> ReadNumber(const QString& text);
// The same as an amount, rounded half-to-even to four places; nullopt also when out of range.
std::optional<Money> ReadAmount(const QString& text);

// The largest amount a cashier line takes: fifteen significant digits with the cents, which the
// account set stores and gives back exactly (its numbers keep fifteen digits; past them it refuses
// many amounts with cents, which no stored number gives back).
inline constexpr Money kMaxEntryAmount = 9'999'999'999'999'9900;
// Whether an amount is whole cents (at most two decimals).
inline bool IsWholeCents(Money amount) { return amount % 100 == 0; }
// An amount typed for a cashier line: a number of at most two decimals within ±kMaxEntryAmount;
// nullopt for anything else, so nothing is rounded or cut without the user seeing it.
std::optional<Money> ReadEntryAmount(const QString& text);

// Why a typed text is no amount a cashier line or an opening balance takes.
enum class AmountFault {
  NoNumber,   // no plain decimal: letters, an exponent, full-width digits, nothing
  LoneComma,  // a comma that groups no thousands ("1,5") in what is otherwise an amount
  Places,     // more than two decimals
  TooLarge,   // past ±kMaxEntryAmount
};
// nullopt when ReadEntryAmount takes the text.
std::optional<AmountFault> EntryAmountFault(const QString& text);

// a + b and a − b; past Currency's range they raise 6 (overflow) rather than wrap.
Money AddMoney(Money a, Money b);
Money SubtractMoney(Money a, Money b);

// "#,##0.00": 1234.5 gives "1,234.50", -0.5 gives "-0.50"; halves round away from zero.
QString AmountText(Money amount);
// An amount as a box shows it to be edited: "#,##0.00" when it is whole cents, otherwise with all
// its places ("1,234.5678"), so that the text saved again is the amount stored.
QString StoredAmountText(Money amount);
// The same for a sum of amounts, also past Currency's range (ten-thousandths in 128 bits).
QString WideAmountText(__int128 amount);

// A number a statement gives, in the same pattern, also past Currency's range (a sum of large
// lines): a report shows it rather than failing with an overflow.
QString AmountTextOf(const automation::Variant& number);

// A stored amount (Null, Empty or a number) as Money; Null and Empty are 0. A number the
// database gives reads as the amount it stands for, as a Currency field reads it.
Money MoneyOf(const automation::Variant& value);

// The direction shown beside a balance: "借" above 0, "贷" below, "平" at 0.
QString BalanceDirection(Money balance);

}  // namespace cashier
