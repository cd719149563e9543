#pragma once
// Operands of the arithmetic operators brought to one of VB's numeric kinds (internal to the operators).

#include "platform/automation/variant.h"

namespace automation::detail {

// In the order of precision addition uses (multiplication swaps Double and Currency).
enum class Kind { Byte, Integer, Long, Single, Double, Currency, Decimal, Date };

struct Operand {
  Kind kind;
  Variant value;  // the operand itself, with strings already read as Double and Booleans as Integer
};

// Empty counts as Integer 0, Boolean as Integer, a String as the Double it spells (13 if none),
// an object as its default value; Null must be handled before.
Operand ToOperand(const Variant& v);

int64_t IntegerValue(const Operand& o);  // Byte, Integer, Long
double DoubleValue(const Operand& o);
int64_t CurrencyValue(const Operand& o);
Decimal DecimalValue(const Operand& o);

// The narrowest of Byte -> Integer -> Long -> Double holding an integer result, starting at `from`.
Variant FitInteger(int64_t v, Kind from);

}  // namespace automation::detail
