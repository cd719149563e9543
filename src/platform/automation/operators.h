#pragma once
// VB's operators on Variants, with its subtype promotion, overflow and Null rules.

#include "platform/automation/variant.h"

namespace automation {

Variant Add(const Variant& a, const Variant& b);     // +
Variant Concat(const Variant& a, const Variant& b);  // &
Variant Sub(const Variant& a, const Variant& b);     // -
Variant Mul(const Variant& a, const Variant& b);     // *
Variant Div(const Variant& a, const Variant& b);     // /
Variant IntDiv(const Variant& a, const Variant& b);  // "\"
Variant Mod(const Variant& a, const Variant& b);     // Mod
Variant Pow(const Variant& a, const Variant& b);     // ^
Variant Neg(const Variant& a);                       // unary -
Variant Not(const Variant& a);
Variant And(const Variant& a, const Variant& b);
Variant Or(const Variant& a, const Variant& b);
Variant Xor(const Variant& a, const Variant& b);
Variant Eqv(const Variant& a, const Variant& b);
Variant Imp(const Variant& a, const Variant& b);

enum class CompareMode { Binary = 0, Text = 1 };

// Which operands a script wrote as literals ("hard" values). A number and a string compare as:
// both literals -> the string is read as a number; one literal -> the other operand is converted
// to the literal's kind first; no literal -> the number is the smaller (as for variables).
enum class Literals { None = 0, Left = 1, Right = 2, Both = 3 };

// Result of comparing two values: Null when either is Null.
enum class CompareResult { Less = -1, Equal = 0, Greater = 1, Null = 2 };
CompareResult Compare(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary,
                      Literals literals = Literals::None);

// The comparison operators; each gives Boolean or Null.
Variant Eq(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary, Literals literals = Literals::None);
Variant Ne(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary, Literals literals = Literals::None);
Variant Lt(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary, Literals literals = Literals::None);
Variant Le(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary, Literals literals = Literals::None);
Variant Gt(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary, Literals literals = Literals::None);
Variant Ge(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary, Literals literals = Literals::None);

// Is: both object references to the same object (Nothing Is Nothing); raises 424 on non-objects.
bool Is(const Variant& a, const Variant& b);

// Comparing two strings as StrComp does: binary (code units) or text (ignoring case and the
// full-width forms of ASCII characters, as a Chinese system's text compare does).
int CompareStrings(const QString& a, const QString& b, CompareMode mode);
// The form text compare sees: case folded, full-width ASCII and the ideographic space made narrow.
// One code unit per code unit, so positions in it are positions in the original.
QString FoldForTextCompare(const QString& s);

}  // namespace automation
