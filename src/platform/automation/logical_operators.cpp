// Not And Or Xor Eqv Imp: logical on Booleans, bitwise on whole numbers, with VB's Null rules.
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/automation/operators.h"

namespace automation {

namespace {

// Result width of a bitwise operation: Boolean, Byte, Integer or Long.
enum class Width { Boolean, Byte, Integer, Long };

struct Bits {
  Width width;
  int32_t value;
};

Bits ToBits(const Variant& in) {
  const Variant& v = in.deref();
  switch (v.rawType()) {
    case vbBoolean: return {Width::Boolean, v.rawInt16()};
    case vbByte: return {Width::Byte, v.rawByte()};
    case vbEmpty: return {Width::Integer, 0};
    case vbInteger: return {Width::Integer, v.rawInt16()};
    case vbString: {
      const QString& s = v.rawString();
      if (s.trimmed().compare(u"True", Qt::CaseInsensitive) == 0) return {Width::Boolean, -1};
      if (s.trimmed().compare(u"False", Qt::CaseInsensitive) == 0) return {Width::Boolean, 0};
      return {Width::Long, v.toLong()};
    }
    case vbObject: return ToBits(DefaultValue(v));
    default: return {Width::Long, v.toLong()};
  }
}

Variant Make(Width w, int32_t bits) {
  switch (w) {
    case Width::Boolean: return Variant(bits != 0);
    case Width::Byte: return Variant::Byte(uint8_t(bits));
    case Width::Integer: return Variant(int16_t(bits));
    case Width::Long: return Variant(int32_t(bits));
  }
  return Variant();
}

Width Wider(Width a, Width b) {
  if (a == b) return a;
  if (a == Width::Long || b == Width::Long) return Width::Long;
  return Width::Integer;  // Boolean with Byte, or either with Integer
}

Variant Plain(const Variant& v) { return v.isObject() ? DefaultValue(v) : v.deref(); }

enum class Op { And, Or, Xor, Eqv, Imp };

int32_t Apply(Op op, int32_t x, int32_t y) {
  switch (op) {
    case Op::And: return x & y;
    case Op::Or: return x | y;
    case Op::Xor: return x ^ y;
    case Op::Eqv: return ~(x ^ y);
    case Op::Imp: return ~x | y;
  }
  return 0;
}

Variant Logical(Op op, const Variant& a0, const Variant& b0) {
  Variant a = Plain(a0), b = Plain(b0);
  bool na = a.isNull(), nb = b.isNull();
  if (na && nb) return Variant::Null();
  if (na || nb) {
    // The known side decides where it can: False And Null is False, True Or Null is True,
    // False Imp Null and Null Imp True are True; everything else is unknown.
    Bits known = ToBits(na ? b : a);
    switch (op) {
      case Op::And:
        if (known.value == 0) return Make(known.width, 0);
        break;
      case Op::Or:
        if (known.value == -1) return Make(known.width, -1);
        break;
      case Op::Imp:
        if ((na && known.value == -1) || (nb && known.value == 0)) return Make(known.width, -1);
        break;
      default: break;
    }
    return Variant::Null();
  }
  Bits x = ToBits(a), y = ToBits(b);
  return Make(Wider(x.width, y.width), Apply(op, x.value, y.value));
}

}  // namespace

Variant Not(const Variant& a0) {
  Variant a = Plain(a0);
  if (a.isNull()) return Variant::Null();
  Bits x = ToBits(a);
  return Make(x.width, ~x.value);
}

Variant And(const Variant& a, const Variant& b) { return Logical(Op::And, a, b); }
Variant Or(const Variant& a, const Variant& b) { return Logical(Op::Or, a, b); }
Variant Xor(const Variant& a, const Variant& b) { return Logical(Op::Xor, a, b); }
Variant Eqv(const Variant& a, const Variant& b) { return Logical(Op::Eqv, a, b); }
Variant Imp(const Variant& a, const Variant& b) { return Logical(Op::Imp, a, b); }

}  // namespace automation
