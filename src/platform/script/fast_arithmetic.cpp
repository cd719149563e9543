#include "platform/script/fast_arithmetic.h"

#include "platform/automation/vb_strings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

namespace script {

using automation::VarType;
using namespace fast_arithmetic;

namespace {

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

bool FastBinaryOther(BinaryExpr::Op op, const Variant& a, const Variant& b, Variant& result)
{
  const VarType ta = a.rawType(), tb = b.rawType();
  if (ta == automation::vbArray || tb == automation::vbArray) return false;
  if (op == BinaryExpr::Concat) return Joined(a, ta, b, tb, result);
  if (IsWhole(ta) && IsWhole(tb)) return false;  // what the inline part leaves to the general operator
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
