// + - * / \ Mod ^ and unary minus, with VB's choice of result subtype.
#include "platform/automation/error.h"
#include "platform/automation/numeric_kind.h"
#include "platform/automation/object.h"
#include "platform/automation/operators.h"
#include "platform/automation/vb_strings.h"

#include <cmath>

namespace automation {

using detail::Kind;
using detail::Operand;

namespace {

bool IsIntegerKind(Kind k) { return k <= Kind::Long; }

double CheckedDouble(double v) {
  if (!std::isfinite(v)) RaiseError(err::Overflow);
  return v;
}

Variant CurrencyChecked(__int128 v) {
  if (v > INT64_MAX || v < INT64_MIN) RaiseError(err::Overflow);
  return Variant::Currency(int64_t(v));
}

// A Date result outside the calendar falls back to Double, as VB does.
Variant DateOrDouble(double v) {
  if (v >= -657434.0 && v < 2958466.0) return Variant::Date(v);
  return Variant(CheckedDouble(v));
}

Variant SingleOrDouble(double v) {
  if (std::isfinite(v) && std::fabs(v) <= 3.402823466e38) return Variant(float(v));
  return Variant(CheckedDouble(v));
}

enum class AddOp { Add, Sub };

// Addition and subtraction of two operands already numeric.
Variant AddNumbers(const Operand& a, const Operand& b, AddOp op) {
  Kind k = std::max(a.kind, b.kind);
  bool sub = op == AddOp::Sub;
  if (k == Kind::Date) {
    double v = sub ? DoubleValue(a) - DoubleValue(b) : DoubleValue(a) + DoubleValue(b);
    if (sub && a.kind == Kind::Date && b.kind == Kind::Date) return Variant(v);  // a number of days
    return DateOrDouble(v);
  }
  if ((a.kind == Kind::Single && b.kind == Kind::Long) || (a.kind == Kind::Long && b.kind == Kind::Single))
    k = Kind::Double;
  switch (k) {
    case Kind::Byte: case Kind::Integer: case Kind::Long: {
      int64_t x = detail::IntegerValue(a), y = detail::IntegerValue(b);
      return detail::FitInteger(sub ? x - y : x + y, k);
    }
    case Kind::Single: {
      double v = sub ? double(float(DoubleValue(a))) - float(DoubleValue(b)) : double(float(DoubleValue(a))) + float(DoubleValue(b));
      return SingleOrDouble(v);
    }
    case Kind::Double: {
      double x = DoubleValue(a), y = DoubleValue(b);
      return Variant(CheckedDouble(sub ? x - y : x + y));
    }
    case Kind::Currency: {
      __int128 x = detail::CurrencyValue(a), y = detail::CurrencyValue(b);
      return CurrencyChecked(sub ? x - y : x + y);
    }
    default: {
      Decimal x = detail::DecimalValue(a), y = detail::DecimalValue(b);
      return Variant(sub ? DecSub(x, y) : DecAdd(x, y));
    }
  }
}

// Precision order of multiplication: Byte, Integer, Long, Single, Currency, Double, Decimal.
int MulRank(Kind k) {
  switch (k) {
    case Kind::Currency: return 4;
    case Kind::Double: case Kind::Date: return 5;
    case Kind::Decimal: return 6;
    default: return int(k);
  }
}

Variant MulNumbers(const Operand& a, const Operand& b) {
  const Operand& hi = MulRank(a.kind) >= MulRank(b.kind) ? a : b;
  Kind k = hi.kind == Kind::Date ? Kind::Double : hi.kind;
  if ((a.kind == Kind::Single && b.kind == Kind::Long) || (a.kind == Kind::Long && b.kind == Kind::Single))
    k = Kind::Double;
  switch (k) {
    case Kind::Byte: case Kind::Integer: case Kind::Long:
      return detail::FitInteger(detail::IntegerValue(a) * detail::IntegerValue(b), k);
    case Kind::Single: return SingleOrDouble(double(float(DoubleValue(a))) * float(DoubleValue(b)));
    case Kind::Double: return Variant(CheckedDouble(DoubleValue(a) * DoubleValue(b)));
    case Kind::Currency: {
      // A whole-number factor multiplies exactly; two Currency values keep four places, half to even.
      if (IsIntegerKind(a.kind) || IsIntegerKind(b.kind)) {
        const Operand& whole = IsIntegerKind(a.kind) ? a : b;
        const Operand& money = IsIntegerKind(a.kind) ? b : a;
        return CurrencyChecked(__int128(detail::CurrencyValue(money)) * detail::IntegerValue(whole));
      }
      __int128 p = __int128(detail::CurrencyValue(a)) * detail::CurrencyValue(b);
      __int128 q = p / 10000, r = p % 10000;
      if (r > 5000 || (r == 5000 && (q & 1))) ++q;
      if (r < -5000 || (r == -5000 && (q & 1))) --q;
      return CurrencyChecked(q);
    }
    default: return Variant(DecMul(detail::DecimalValue(a), detail::DecimalValue(b)));
  }
}

// Operands of \ and Mod: rounded to Byte, Integer or Long.
struct WholeOperand {
  Kind kind;
  int64_t value;
};

WholeOperand ToWhole(const Variant& v) {
  Operand o = detail::ToOperand(v);
  if (o.kind == Kind::Byte || o.kind == Kind::Integer) return {o.kind, detail::IntegerValue(o)};
  return {Kind::Long, o.value.toLong()};
}

// Both Integer, Long or Double with at least one Double: the common mixed case of script loops.
bool MixedDouble(const Variant& a, const Variant& b, double& x, double& y) {
  auto read = [](const Variant& v, double& out) {
    switch (v.rawType()) {
      case vbInteger: out = v.rawInt16(); return 1;
      case vbLong: out = v.rawInt32(); return 1;
      case vbDouble: out = v.rawDouble(); return 2;
      default: return 0;
    }
  };
  int ka = read(a, x), kb = read(b, y);
  return ka && kb && (ka == 2 || kb == 2);
}

bool EitherNull(const Variant& a, const Variant& b) { return a.isNull() || b.isNull(); }

// Objects stand for their default values in arithmetic.
Variant Plain(const Variant& v) { return v.isObject() ? DefaultValue(v) : v.deref(); }

}  // namespace

Variant Add(const Variant& a0, const Variant& b0) {
  const Variant& a = a0.deref();
  const Variant& b = b0.deref();
  VarType ta = a.rawType(), tb = b.rawType();
  if (ta == vbInteger && tb == vbInteger) return detail::FitInteger(int64_t(a.rawInt16()) + b.rawInt16(), Kind::Integer);
  if (ta == vbLong && tb == vbLong) return detail::FitInteger(int64_t(a.rawInt32()) + b.rawInt32(), Kind::Long);
  if (ta == vbDouble && tb == vbDouble) return Variant(CheckedDouble(a.rawDouble() + b.rawDouble()));
  if (double x, y; MixedDouble(a, b, x, y)) return Variant(CheckedDouble(x + y));
  if (ta == vbObject || tb == vbObject) return Add(Plain(a), Plain(b));
  if (ta == vbNull || tb == vbNull) return Variant::Null();
  if (ta == vbString && tb == vbString) {
    CheckStringLength(a.rawString().size() + b.rawString().size());
    return Variant(a.rawString() + b.rawString());
  }
  if (ta == vbEmpty && tb == vbEmpty) return Variant(int16_t(0));
  if (ta == vbEmpty) return b;
  if (tb == vbEmpty) return a;
  return AddNumbers(detail::ToOperand(a), detail::ToOperand(b), AddOp::Add);
}

Variant Sub(const Variant& a0, const Variant& b0) {
  const Variant& a = a0.deref();
  const Variant& b = b0.deref();
  VarType ta = a.rawType(), tb = b.rawType();
  if (ta == vbInteger && tb == vbInteger) return detail::FitInteger(int64_t(a.rawInt16()) - b.rawInt16(), Kind::Integer);
  if (ta == vbLong && tb == vbLong) return detail::FitInteger(int64_t(a.rawInt32()) - b.rawInt32(), Kind::Long);
  if (ta == vbDouble && tb == vbDouble) return Variant(CheckedDouble(a.rawDouble() - b.rawDouble()));
  if (double x, y; MixedDouble(a, b, x, y)) return Variant(CheckedDouble(x - y));
  if (ta == vbObject || tb == vbObject) return Sub(Plain(a), Plain(b));
  if (EitherNull(a, b)) return Variant::Null();
  return AddNumbers(detail::ToOperand(a), detail::ToOperand(b), AddOp::Sub);
}

Variant Mul(const Variant& a0, const Variant& b0) {
  const Variant& a = a0.deref();
  const Variant& b = b0.deref();
  VarType ta = a.rawType(), tb = b.rawType();
  if (ta == vbLong && tb == vbLong) return detail::FitInteger(int64_t(a.rawInt32()) * b.rawInt32(), Kind::Long);
  if (ta == vbDouble && tb == vbDouble) return Variant(CheckedDouble(a.rawDouble() * b.rawDouble()));
  if (double x, y; MixedDouble(a, b, x, y)) return Variant(CheckedDouble(x * y));
  if (ta == vbObject || tb == vbObject) return Mul(Plain(a), Plain(b));
  if (EitherNull(a, b)) return Variant::Null();
  return MulNumbers(detail::ToOperand(a), detail::ToOperand(b));
}

Variant Div(const Variant& a0, const Variant& b0) {
  if (a0.isObject() || b0.isObject()) return Div(Plain(a0), Plain(b0));
  if (EitherNull(a0, b0)) return Variant::Null();
  Operand a = detail::ToOperand(a0), b = detail::ToOperand(b0);
  if (a.kind == Kind::Decimal || b.kind == Kind::Decimal) return Variant(DecDiv(detail::DecimalValue(a), detail::DecimalValue(b)));
  double x = DoubleValue(a), y = DoubleValue(b);
  if (y == 0) RaiseError(x == 0 ? err::Overflow : err::DivisionByZero);  // 0/0 overflows in VB
  auto singleKind = [](Kind k) { return k == Kind::Byte || k == Kind::Integer || k == Kind::Single; };
  if (singleKind(a.kind) && singleKind(b.kind)) return SingleOrDouble(double(float(x) / float(y)));
  return Variant(CheckedDouble(x / y));
}

Variant IntDiv(const Variant& a, const Variant& b) {
  if (a.isObject() || b.isObject()) return IntDiv(Plain(a), Plain(b));
  if (EitherNull(a, b)) return Variant::Null();
  WholeOperand x = ToWhole(a), y = ToWhole(b);
  if (y.value == 0) RaiseError(err::DivisionByZero);
  int64_t q = x.value / y.value;
  Variant r = detail::FitInteger(q, std::max(x.kind, y.kind));
  if (r.rawType() == vbDouble) RaiseError(err::Overflow);
  return r;
}

Variant Mod(const Variant& a, const Variant& b) {
  if (a.isObject() || b.isObject()) return Mod(Plain(a), Plain(b));
  if (EitherNull(a, b)) return Variant::Null();
  WholeOperand x = ToWhole(a), y = ToWhole(b);
  if (y.value == 0) RaiseError(err::DivisionByZero);
  return detail::FitInteger(x.value % y.value, std::max(x.kind, y.kind));  // sign of the dividend
}

Variant Pow(const Variant& a, const Variant& b) {
  if (a.isObject() || b.isObject()) return Pow(Plain(a), Plain(b));
  if (EitherNull(a, b)) return Variant::Null();
  double x = DoubleValue(detail::ToOperand(a)), y = DoubleValue(detail::ToOperand(b));
  if ((x < 0 && y != std::trunc(y)) || (x == 0 && y < 0)) RaiseError(err::InvalidCall);
  return Variant(CheckedDouble(std::pow(x, y)));
}

Variant Neg(const Variant& a0) {
  const Variant& a = a0.deref();
  switch (a.rawType()) {
    case vbNull: return Variant::Null();
    case vbEmpty: return Variant(int16_t(0));
    case vbByte: return Variant(int16_t(-int(a.rawByte())));
    case vbBoolean: case vbInteger: return detail::FitInteger(-int64_t(a.rawInt16()), Kind::Integer);
    case vbLong: return detail::FitInteger(-int64_t(a.rawInt32()), Kind::Long);
    case vbSingle: return Variant(-a.rawFloat());
    case vbDouble: return Variant(-a.rawDouble());
    case vbDate: return DateOrDouble(-a.rawDouble());
    case vbCurrency: return CurrencyChecked(-__int128(a.rawCurrency()));
    case vbDecimal: return Variant(a.rawDecimal().negated());
    case vbObject: return Neg(DefaultValue(a));
    default: return Variant(-DoubleValue(detail::ToOperand(a)));
  }
}

}  // namespace automation
