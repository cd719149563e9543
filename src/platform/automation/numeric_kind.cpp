#include "platform/automation/numeric_kind.h"

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"

namespace automation::detail {

Operand ToOperand(const Variant& in) {
  const Variant& v = in.deref();
  switch (v.rawType()) {
    case vbEmpty: return {Kind::Integer, Variant(int16_t(0))};
    case vbBoolean: return {Kind::Integer, Variant(v.rawInt16())};
    case vbByte: return {Kind::Byte, v};
    case vbInteger: return {Kind::Integer, v};
    case vbLong: return {Kind::Long, v};
    case vbSingle: return {Kind::Single, v};
    case vbDouble: return {Kind::Double, v};
    case vbCurrency: return {Kind::Currency, v};
    case vbDecimal: return {Kind::Decimal, v};
    case vbDate: return {Kind::Date, v};
    case vbString: {
      auto d = ParseNumber(v.rawString());
      if (!d) RaiseError(err::TypeMismatch);
      return {Kind::Double, Variant(*d)};
    }
    case vbObject: {
      Variant value = DefaultValue(v);
      if (value.isNull()) RaiseError(err::InvalidUseOfNull);
      return ToOperand(value);
    }
    default: RaiseError(err::TypeMismatch);
  }
}

int64_t IntegerValue(const Operand& o) {
  switch (o.kind) {
    case Kind::Byte: return o.value.rawByte();
    case Kind::Integer: return o.value.rawInt16();
    case Kind::Long: return o.value.rawInt32();
    default: return o.value.toLong();
  }
}

double DoubleValue(const Operand& o) {
  switch (o.kind) {
    case Kind::Byte: case Kind::Integer: case Kind::Long: return double(IntegerValue(o));
    default: return o.value.toDouble();
  }
}

int64_t CurrencyValue(const Operand& o) {
  switch (o.kind) {
    case Kind::Byte: case Kind::Integer: case Kind::Long: return IntegerValue(o) * 10000;
    default: return o.value.toCurrency();
  }
}

Decimal DecimalValue(const Operand& o) { return o.value.toDecimal(); }

Variant FitInteger(int64_t v, Kind from) {
  if (from == Kind::Byte && v >= 0 && v <= 255) return Variant::Byte(uint8_t(v));
  if (from <= Kind::Integer && v >= INT16_MIN && v <= INT16_MAX) return Variant(int16_t(v));
  if (v >= INT32_MIN && v <= INT32_MAX) return Variant(int32_t(v));
  return Variant(double(v));
}

}  // namespace automation::detail
