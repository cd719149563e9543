#include "platform/automation/vb_math.h"

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/automation/operators.h"

#include <QTime>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace automation {

namespace {

Variant Plain(const Variant& v) { return v.isObject() ? DefaultValue(v) : v.deref(); }

// Int and Fix keep the subtype; strings become Double.
Variant WholePart(const Variant& in, bool floor) {
  Variant v = Plain(in);
  switch (v.rawType()) {
    case vbNull: return Variant::Null();
    case vbEmpty: return Variant(int16_t(0));
    case vbBoolean: return Variant(v.rawInt16());
    case vbByte: case vbInteger: case vbLong: return v;
    case vbSingle: return Variant(float(floor ? std::floor(v.rawFloat()) : std::trunc(v.rawFloat())));
    case vbDate: return Variant::Date(floor ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble()));
    case vbCurrency: {
      int64_t cy = v.rawCurrency(), whole = cy / 10000;
      if (floor && cy < 0 && cy % 10000 != 0) --whole;
      return Variant::Currency(whole * 10000);
    }
    case vbDecimal: return Variant(floor ? v.rawDecimal().floored() : v.rawDecimal().truncated());
    default: {
      double d = v.toDouble();
      return Variant(floor ? std::floor(d) : std::trunc(d));
    }
  }
}

double NumberArg(const Variant& v) { return v.toDouble(); }

// Half to even on the decimal digits the number shows (15 significant), so 2.675 rounds as written.
double RoundDouble(double x, int digits) {
  if (!std::isfinite(x)) return x;
  double scale = std::pow(10.0, digits);
  double scaled = x * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4.5e15) return x;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", scaled);
  return std::nearbyint(std::strtod(buf, nullptr)) / scale;
}

// The state of VB's random-number generator: a 24-bit linear congruential sequence.
struct RandomState {
  uint32_t seed = 0x50000;
  float last = 0;
};
RandomState& Random() {
  static thread_local RandomState state;
  return state;
}

}  // namespace

Variant Abs(const Variant& in) {
  Variant v = Plain(in);
  if (v.isNull()) return Variant::Null();
  if (v.isEmpty()) return Variant(int16_t(0));
  if (v.isString()) return Variant(std::fabs(v.toDouble()));
  if (v.rawType() == vbDecimal) return Variant(v.rawDecimal().negative ? v.rawDecimal().negated() : v.rawDecimal());
  if (v.rawType() == vbDate) return Variant::Date(std::fabs(v.rawDouble()));
  return Lt(v, Variant(int16_t(0))).rawBool() ? Neg(v) : (v.rawType() == vbBoolean ? Variant(v.rawInt16()) : v);
}

Variant Int(const Variant& v) { return WholePart(v, true); }
Variant Fix(const Variant& v) { return WholePart(v, false); }

Variant Round(const Variant& in, const Variant& digits) {
  Variant v = Plain(in);
  if (v.isNull()) return Variant::Null();
  int places = digits.isMissing() ? 0 : digits.toLong();
  if (places < 0) RaiseError(err::InvalidCall);
  switch (v.rawType()) {
    case vbEmpty: return Variant(int16_t(0));
    case vbBoolean: return Variant(v.rawInt16());
    case vbByte: case vbInteger: case vbLong: return v;
    case vbSingle: return Variant(float(RoundDouble(v.rawFloat(), places)));
    case vbCurrency:
      return places >= 4 ? v : Variant::Currency(Decimal::FromCurrency(v.rawCurrency()).rounded(places).toCurrency());
    case vbDecimal: return Variant(v.rawDecimal().rounded(places));
    case vbDate: return Variant::Date(RoundDouble(v.rawDouble(), places));
    default: return Variant(RoundDouble(v.toDouble(), places));
  }
}

Variant Sgn(const Variant& in) {
  Variant v = Plain(in);
  if (v.isNull()) return Variant::Null();
  CompareResult c = Compare(v.isString() ? Variant(v.toDouble()) : v, Variant(int16_t(0)));
  return Variant(int16_t(c == CompareResult::Less ? -1 : (c == CompareResult::Greater ? 1 : 0)));
}

namespace {
Variant MathResult(double r) {
  if (std::isnan(r)) RaiseError(err::InvalidCall);
  if (std::isinf(r)) RaiseError(err::Overflow);
  return Variant(r);
}
}  // namespace

Variant Sqr(const Variant& v) {
  if (v.isNull()) return Variant::Null();
  double x = NumberArg(v);
  if (x < 0) RaiseError(err::InvalidCall);
  return Variant(std::sqrt(x));
}

Variant Exp(const Variant& v) { return v.isNull() ? Variant::Null() : MathResult(std::exp(NumberArg(v))); }

Variant Log(const Variant& v) {
  if (v.isNull()) return Variant::Null();
  double x = NumberArg(v);
  if (x <= 0) RaiseError(err::InvalidCall);
  return Variant(std::log(x));
}

Variant Sin(const Variant& v) { return v.isNull() ? Variant::Null() : MathResult(std::sin(NumberArg(v))); }
Variant Cos(const Variant& v) { return v.isNull() ? Variant::Null() : MathResult(std::cos(NumberArg(v))); }
Variant Tan(const Variant& v) { return v.isNull() ? Variant::Null() : MathResult(std::tan(NumberArg(v))); }
Variant Atn(const Variant& v) { return v.isNull() ? Variant::Null() : MathResult(std::atan(NumberArg(v))); }

Variant Rnd(const Variant& v) {
  RandomState& r = Random();
  float n = v.isMissing() ? 1.0f : v.toSingle();
  if (n == 0) return Variant(r.last);
  if (n < 0) {
    uint32_t bits;
    std::memcpy(&bits, &n, sizeof bits);
    r.seed = (bits + (bits >> 24)) & 0xFFFFFF;
  }
  r.seed = (r.seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
  r.last = float(r.seed) / 16777216.0f;
  return Variant(r.last);
}

void Randomize(const Variant& seed) {
  double d = seed.isMissing() ? QTime::currentTime().msecsSinceStartOfDay() / 1000.0 : seed.toDouble();
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  uint32_t high = uint32_t(bits >> 32);
  uint32_t mixed = ((high & 0xFFFF) ^ (high >> 16)) << 8;
  RandomState& r = Random();
  r.seed = (r.seed & 0xFF0000FF) | (mixed & 0x00FFFF00);
}

Variant RGB(const Variant& red, const Variant& green, const Variant& blue) {
  auto part = [](const Variant& v) {
    int32_t n = v.toLong();
    if (n < 0) RaiseError(err::InvalidCall);
    return std::min(n, 255);
  };
  return Variant(int32_t(part(red) | (part(green) << 8) | (part(blue) << 16)));
}

}  // namespace automation
