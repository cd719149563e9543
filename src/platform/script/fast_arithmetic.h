#pragma once
// Shortcuts for the operators on the subtypes loops use most (Integer, Long, Double,
// String), giving exactly what the general operators give. False when the operands are
// of other subtypes or the result needs the general operator's error.

#include "platform/script/ast.h"

#include <limits>
#include <memory>

namespace script {

namespace fast_arithmetic {

using automation::VarType;

// Builds the result in place: `out` is a fresh Empty Variant, which holds nothing to release.
template <class T>
inline bool Emplace(Variant& out, T&& value)
{
  std::construct_at(&out, std::forward<T>(value));
  return true;
}

inline bool IsWhole(VarType t)
{
  return t == automation::vbInteger || t == automation::vbLong;
}

// The narrowest of Integer (when both operands were), Long and Double that holds v.
inline bool WholeResult(int64_t v, bool bothInteger, Variant& out)
{
  if (bothInteger && v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
    return Emplace(out, int16_t(v));
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) return Emplace(out, int32_t(v));
  return Emplace(out, double(v));
}

inline int64_t WholeValue(const Variant& v)
{
  return v.rawType() == automation::vbInteger ? v.rawInt16() : v.rawInt32();
}

inline bool Compared(BinaryExpr::Op op, int c, Variant& out)
{
  switch (op) {
    case BinaryExpr::Eq: return Emplace(out, c == 0);
    case BinaryExpr::Ne: return Emplace(out, c != 0);
    case BinaryExpr::Lt: return Emplace(out, c < 0);
    case BinaryExpr::Le: return Emplace(out, c <= 0);
    case BinaryExpr::Gt: return Emplace(out, c > 0);
    case BinaryExpr::Ge: return Emplace(out, c >= 0);
    default: return false;
  }
}

[[gnu::always_inline]] inline bool Whole(BinaryExpr::Op op, int64_t x, int64_t y, bool bothInteger, Variant& out)
{
  switch (op) {
    case BinaryExpr::Add: return WholeResult(x + y, bothInteger, out);
    case BinaryExpr::Sub: return WholeResult(x - y, bothInteger, out);
    case BinaryExpr::Mul: return WholeResult(x * y, bothInteger, out);
    case BinaryExpr::Mod: return y != 0 && WholeResult(x % y, bothInteger, out);
    case BinaryExpr::IntDiv: return y != 0 && WholeResult(x / y, bothInteger, out);
    case BinaryExpr::Div:
      if (y == 0) return false;
      return Emplace(out, double(x) / double(y));
    default:
      return Compared(op, x < y ? -1 : x > y ? 1 : 0, out);
  }
}

}  // namespace fast_arithmetic

// The other subtypes: out of line.
bool FastBinaryOther(BinaryExpr::Op op, const Variant& a, const Variant& b, Variant& result);

// `result` must be a freshly made Empty Variant. Integer and Long operands, the most common in
// loops, are worked out inline.
inline bool FastBinary(BinaryExpr::Op op, const Variant& byRefA, const Variant& byRefB, Variant& result)
{
  using namespace fast_arithmetic;
  const Variant& a = byRefA.deref();
  const Variant& b = byRefB.deref();
  const automation::VarType ta = a.rawType(), tb = b.rawType();
  if (IsWhole(ta) && IsWhole(tb) && op <= BinaryExpr::Ge && op != BinaryExpr::Pow && op != BinaryExpr::Concat)
    return Whole(op, WholeValue(a), WholeValue(b), ta == automation::vbInteger && tb == automation::vbInteger, result);
  return FastBinaryOther(op, a, b, result);
}

}  // namespace script
