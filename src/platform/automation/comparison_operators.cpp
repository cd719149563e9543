// = <> < <= > >= and Is.
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/automation/operators.h"

namespace automation {

namespace {

enum class Side { Empty, Number, Text };

Side Classify(const Variant& v) {
  switch (v.rawType()) {
    case vbEmpty: return Side::Empty;
    case vbString: return Side::Text;
    case vbByte: case vbInteger: case vbLong: case vbSingle: case vbDouble: case vbCurrency: case vbDecimal:
    case vbDate: case vbBoolean:
      return Side::Number;
    default: RaiseError(err::TypeMismatch);
  }
}

template <class T>
CompareResult Order(T x, T y) {
  return x < y ? CompareResult::Less : (y < x ? CompareResult::Greater : CompareResult::Equal);
}

CompareResult CompareNumbers(const Variant& a, const Variant& b) {
  VarType ta = a.rawType(), tb = b.rawType();
  if (ta == vbDecimal || tb == vbDecimal) {
    int c = DecCompare(a.toDecimal(), b.toDecimal());
    return CompareResult(c);
  }
  if (ta == vbCurrency && tb == vbCurrency) return Order(a.rawCurrency(), b.rawCurrency());
  return Order(a.toDouble(), b.toDouble());
}

// A number (or date) against a string, following which of them the script wrote as a literal.
CompareResult CompareMixed(const Variant& a, const Variant& b, CompareMode mode, Literals literals) {
  bool aIsText = a.rawType() == vbString;
  const Variant& number = aIsText ? b : a;
  const Variant& text = aIsText ? a : b;
  bool numberHard = literals == Literals::Both || literals == (aIsText ? Literals::Right : Literals::Left);
  bool textHard = literals == Literals::Both || literals == (aIsText ? Literals::Left : Literals::Right);
  CompareResult r;
  if (numberHard) {
    // The string is read as the literal's kind: a number, or a date against a date literal.
    Variant converted = number.rawType() == vbDate ? Variant::Date(text.toDate()) : Variant(text.toDouble());
    r = CompareNumbers(number, converted);
  } else if (textHard) {
    r = CompareResult(CompareStrings(number.toString(), text.rawString(), mode));
  } else {
    r = CompareResult::Less;  // a number is less than any string
  }
  if (aIsText && r != CompareResult::Equal) r = r == CompareResult::Less ? CompareResult::Greater : CompareResult::Less;
  return r;
}

Variant FromResult(CompareResult r, bool (*test)(CompareResult)) {
  if (r == CompareResult::Null) return Variant::Null();
  return Variant(test(r));
}

}  // namespace

QString FoldForTextCompare(const QString& s) {
  QString out(s.size(), Qt::Uninitialized);
  QChar* o = out.data();
  for (QChar c : s) {
    char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) u = char16_t(u - 0xFEE0);  // full-width ASCII
    else if (u == 0x3000) u = u' ';
    *o++ = QChar(u).toCaseFolded();
  }
  return out;
}

int CompareStrings(const QString& a, const QString& b, CompareMode mode) {
  int c = mode == CompareMode::Text ? FoldForTextCompare(a).compare(FoldForTextCompare(b)) : a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

CompareResult Compare(const Variant& a0, const Variant& b0, CompareMode mode, Literals literals) {
  const Variant& a = a0.deref();
  const Variant& b = b0.deref();
  VarType ta = a.rawType(), tb = b.rawType();
  if (ta == vbLong && tb == vbLong) return Order(a.rawInt32(), b.rawInt32());
  if (ta == vbInteger && tb == vbInteger) return Order(a.rawInt16(), b.rawInt16());
  if (ta == vbDouble && tb == vbDouble) return Order(a.rawDouble(), b.rawDouble());
  if (ta == vbObject || tb == vbObject) {
    return Compare(ta == vbObject ? DefaultValue(a) : a, tb == vbObject ? DefaultValue(b) : b, mode, literals);
  }
  if (ta == vbNull || tb == vbNull) return CompareResult::Null;
  Side sa = Classify(a), sb = Classify(b);
  if (sa == Side::Empty && sb == Side::Empty) return CompareResult::Equal;
  if (sa == Side::Text && sb == Side::Text) return CompareResult(CompareStrings(a.rawString(), b.rawString(), mode));
  if (sa == Side::Empty) return sb == Side::Text ? CompareResult(CompareStrings(QString(), b.rawString(), mode))
                                                 : CompareNumbers(Variant(int16_t(0)), b);
  if (sb == Side::Empty) return sa == Side::Text ? CompareResult(CompareStrings(a.rawString(), QString(), mode))
                                                 : CompareNumbers(a, Variant(int16_t(0)));
  if (sa == Side::Number && sb == Side::Number) return CompareNumbers(a, b);
  return CompareMixed(a, b, mode, literals);
}

Variant Eq(const Variant& a, const Variant& b, CompareMode m, Literals l) {
  return FromResult(Compare(a, b, m, l), [](CompareResult r) { return r == CompareResult::Equal; });
}
Variant Ne(const Variant& a, const Variant& b, CompareMode m, Literals l) {
  return FromResult(Compare(a, b, m, l), [](CompareResult r) { return r != CompareResult::Equal; });
}
Variant Lt(const Variant& a, const Variant& b, CompareMode m, Literals l) {
  return FromResult(Compare(a, b, m, l), [](CompareResult r) { return r == CompareResult::Less; });
}
Variant Le(const Variant& a, const Variant& b, CompareMode m, Literals l) {
  return FromResult(Compare(a, b, m, l), [](CompareResult r) { return r != CompareResult::Greater; });
}
Variant Gt(const Variant& a, const Variant& b, CompareMode m, Literals l) {
  return FromResult(Compare(a, b, m, l), [](CompareResult r) { return r == CompareResult::Greater; });
}
Variant Ge(const Variant& a, const Variant& b, CompareMode m, Literals l) {
  return FromResult(Compare(a, b, m, l), [](CompareResult r) { return r != CompareResult::Less; });
}

bool Is(const Variant& a, const Variant& b) {
  if (!a.isObject() || !b.isObject()) RaiseError(err::ObjectRequired);
  Object* x = Resolve(a.rawObject());
  Object* y = Resolve(b.rawObject());
  if (!x || !y) return x == y;
  return x->Identity() == y->Identity();
}

}  // namespace automation
