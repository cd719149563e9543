#pragma once
// VB's Decimal: a 96-bit unsigned mantissa, a scale of 0..28 decimal places and a sign.

#include <QString>
#include <cstdint>
#include <optional>

namespace automation {

struct Decimal {
  uint32_t lo = 0, mid = 0, hi = 0;  // mantissa, least significant first
  uint8_t scale = 0;                 // 0..28 decimal places
  bool negative = false;

  static constexpr int kMaxScale = 28;

  unsigned __int128 mantissa() const;
  void setMantissa(unsigned __int128 m);  // m must fit in 96 bits
  bool isZero() const { return (lo | mid | hi) == 0; }

  static Decimal FromInt64(int64_t v);
  // Raises 6 when out of range; keeps at most 15 significant digits of the double as VB does.
  static Decimal FromDouble(double v);
  // Currency: int64 scaled by 10000.
  static Decimal FromCurrency(int64_t cy);
  // Parses "[-]digits[.digits][E[+-]n]" (already cleaned); nullopt when malformed, raises 6 on overflow.
  static std::optional<Decimal> Parse(const QString& text);

  double toDouble() const;
  int64_t toCurrency() const;  // raises 6 when out of range; rounds half-to-even
  QString toString() const;    // "-123.45"; trailing zeros of the fraction removed

  // Rounds half-to-even to `places` decimal places (no-op when scale is smaller).
  Decimal rounded(int places) const;
  Decimal truncated() const;  // toward zero, scale 0
  Decimal floored() const;    // toward minus infinity, scale 0
  Decimal negated() const;

  int sign() const { return isZero() ? 0 : (negative ? -1 : 1); }
};

// Exact arithmetic; raise 6 on overflow and 11 on division by zero.
Decimal DecAdd(const Decimal& a, const Decimal& b);
Decimal DecSub(const Decimal& a, const Decimal& b);
Decimal DecMul(const Decimal& a, const Decimal& b);
Decimal DecDiv(const Decimal& a, const Decimal& b);
int DecCompare(const Decimal& a, const Decimal& b);  // -1, 0, 1

}  // namespace automation
