#include "platform/automation/money_rounding.h"

#include <cmath>

#include "platform/automation/conversions.h"

namespace automation {

namespace {

constexpr double kLargestDecimal = 7.9e28;  // Decimal holds a little more; beyond, no decimal value

unsigned __int128 Pow10(int n) {
  unsigned __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

std::optional<Decimal> DecimalOfNumber(const Variant& number) {
  switch (number.rawType()) {
    case vbByte:
    case vbInteger:
    case vbLong:
      return Decimal::FromInt64(number.toLong());
    case vbCurrency:
      return Decimal::FromCurrency(number.rawCurrency());
    case vbDecimal:
      return number.rawDecimal();
    case vbSingle:
    case vbDouble: {
      const double value = number.toDouble();
      if (!std::isfinite(value) || std::fabs(value) > kLargestDecimal) return std::nullopt;
      return Decimal::FromDouble(value);
    }
    case vbString: {
      const std::optional<double> value = ParseNumber(number.toString());
      if (!value || !std::isfinite(*value) || std::fabs(*value) > kLargestDecimal) return std::nullopt;
      return Decimal::FromDouble(*value);
    }
    default:
      return std::nullopt;
  }
}

std::optional<Decimal> RoundedHalfUp(const Variant& number, int places) {
  std::optional<Decimal> value = DecimalOfNumber(number);
  if (!value) return std::nullopt;
  places = std::max(places, 0);
  if (value->scale <= places) return value;
  // The digits beyond `places` dropped; the first of them, 5 or more, carries one up.
  const unsigned __int128 divisor = Pow10(value->scale - places);
  unsigned __int128 kept = value->mantissa() / divisor;
  if (value->mantissa() % divisor * 2 >= divisor) ++kept;
  Decimal rounded;
  rounded.setMantissa(kept);
  rounded.scale = uint8_t(places);
  rounded.negative = value->negative && kept != 0;
  return rounded;
}

std::optional<QString> RoundedHalfUpText(const Variant& number, int places) {
  const std::optional<Decimal> rounded = RoundedHalfUp(number, places);
  if (!rounded) return std::nullopt;
  return rounded->toString();
}

}  // namespace automation
