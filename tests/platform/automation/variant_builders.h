#pragma once
// Short builders for Variants of each subtype and a probe for the error a call raises.

#include "platform/automation/error.h"
#include "platform/automation/variant.h"
#include "platform/automation/vb_dates.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable QStrings in assertion messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace automation::testing {

inline Variant I(int v) { return Variant(int16_t(v)); }
inline Variant L(int32_t v) { return Variant(v); }
inline Variant D(double v) { return Variant(v); }
inline Variant F(float v) { return Variant(v); }
inline Variant Y(int v) { return Variant::Byte(uint8_t(v)); }
inline Variant B(bool v) { return Variant(v); }
inline Variant S(const char* utf8) { return Variant(QString::fromUtf8(utf8)); }
inline Variant Cur(double v) { return Variant::CurrencyFromDouble(v); }
inline Variant Dec(const char* text) { return Variant(*Decimal::Parse(QString::fromLatin1(text))); }
inline Variant Dt(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return Variant::Date(ToOleDate(y, m, d, h, n, s));
}
inline Variant Null() { return Variant::Null(); }
inline Variant Empty() { return Variant(); }
inline Variant Missing() { return Variant::Missing(); }

// The error number a call raises, 0 when it raises none.
template <class Fn>
int ErrorOf(Fn&& fn) {
  try {
    fn();
  } catch (const VbError& e) {
    return e.number;
  }
  return 0;
}

// A Variant's subtype and its text as CStr gives it (no text for Null).
inline ::testing::AssertionResult IsVariant(const Variant& v, VarType type, const char* text) {
  if (v.type() != type)
    return ::testing::AssertionFailure() << "type " << v.type() << " instead of " << type;
  if (type == vbNull) return ::testing::AssertionSuccess();
  QString actual = v.toString();
  if (actual != QString::fromUtf8(text))
    return ::testing::AssertionFailure() << "text \"" << actual.toStdString() << "\" instead of \"" << text << "\"";
  return ::testing::AssertionSuccess();
}

}  // namespace automation::testing
