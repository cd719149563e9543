#include "platform/script/fast_arithmetic.h"

#include "platform/automation/vb_strings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

namespace script {

using automation::VarType;

namespace {

// Builds the result in place: `out` is a fresh Empty Variant, which holds nothing to release.
template <class T>
bool Emplace(Variant& out, T&& value)
{
  std::construct_at(&out, std::forward<T>(value));
  return true;
}

bool IsWhole(VarType t)
{
  return t == automation::vbInteger || t == automation::vbLong;
}

// The narrowest of Integer (when both operands were), Long and Double that holds v.
bool WholeResult(int64_t v, bool bothInteger, Variant& out)
{
  if (bothInteger && v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
    return Emplace(out, int16_t(v));
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) return Emplace(out, int32_t(v));
  return Emplace(out, double(v));
}

int64_t WholeValue(const Variant& v)
{
  return v.rawType() == automation::vbInteger ? v.rawInt16() : v.rawInt32();
}

bool Compared(BinaryExpr::Op op, int c, Variant& out)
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

bool Whole(BinaryExpr::Op op, int64_t x, int64_t y, bool bothInteger, Variant& out)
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

bool Real(BinaryExpr::Op op, double x, double y, Variant& out)
{
  double r;
  switch (op) {
    case BinaryExpr::Add: r = x + y; break;
    case BinaryExpr::Sub: r = x - y; break;
    case BinaryExpr::Mul: r = x * y; break;
    case BinaryExpr::Div:
      if (y == 0) return false;
      r = x / y;
      break;
    default:
      return Compared(op, x < y ? -1 : x > y ? 1 : 0, out);
  }
  if (!std::isfinite(r)) return false;  // the general operator raises the overflow
  return Emplace(out, r);
}

// The text CStr gives a whole number, written backwards from `end`.
QStringView WholeText(int64_t v, char16_t* end)
{
  char16_t* p = end;
  uint64_t magnitude = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  do {
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (v < 0) *--p = u'-';
  return QStringView(p, end);
}

// String & String, String & number, number & String, number & number: one allocation.
bool Joined(const Variant& a, VarType ta, const Variant& b, VarType tb, Variant& out)
{
  const bool textA = ta == automation::vbString, textB = tb == automation::vbString;
  if (!(textA || IsWhole(ta)) || !(textB || IsWhole(tb))) return false;
  char16_t digitsA[24], digitsB[24];
  const QStringView x = textA ? QStringView(a.rawString()) : WholeText(WholeValue(a), std::end(digitsA));
  const QStringView y = textB ? QStringView(b.rawString()) : WholeText(WholeValue(b), std::end(digitsB));
  automation::CheckStringLength(x.size() + y.size());
  QString joined(x.size() + y.size(), Qt::Uninitialized);
  std::copy(x.begin(), x.end(), joined.data());
  std::copy(y.begin(), y.end(), joined.data() + x.size());
  return Emplace(out, std::move(joined));
}

}  // namespace

bool FastBinary(BinaryExpr::Op op, const Variant& byRefA, const Variant& byRefB, Variant& result)
{
  const Variant& a = byRefA.deref();
  const Variant& b = byRefB.deref();
  const VarType ta = a.rawType(), tb = b.rawType();
  if (ta == automation::vbArray || tb == automation::vbArray) return false;
  if (op == BinaryExpr::Concat) return Joined(a, ta, b, tb, result);
  if (IsWhole(ta) && IsWhole(tb)) {
    if (op > BinaryExpr::Ge || op == BinaryExpr::Pow) return false;
    return Whole(op, WholeValue(a), WholeValue(b), ta == automation::vbInteger && tb == automation::vbInteger, result);
  }
  const bool realA = ta == automation::vbDouble, realB = tb == automation::vbDouble;
  if ((realA || IsWhole(ta)) && (realB || IsWhole(tb)) && (realA || realB)) {
    if (op > BinaryExpr::Ge || op == BinaryExpr::Pow || op == BinaryExpr::IntDiv || op == BinaryExpr::Mod)
      return false;
    const double x = realA ? a.rawDouble() : double(WholeValue(a));
    const double y = realB ? b.rawDouble() : double(WholeValue(b));
    return Real(op, x, y, result);
  }
  if (ta == automation::vbString && tb == automation::vbString) {
    if (op >= BinaryExpr::Eq && op <= BinaryExpr::Ge) return Compared(op, a.rawString().compare(b.rawString()), result);
  }
  return false;
}

}  // namespace script
