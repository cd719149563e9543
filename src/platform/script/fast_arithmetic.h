#pragma once
// Shortcuts for the operators on the subtypes loops use most (Integer, Long, Double,
// String), giving exactly what the general operators give. False when the operands are
// of other subtypes or the result needs the general operator's error.

#include "platform/script/ast.h"

namespace script {

// `result` must be a freshly made Empty Variant.
bool FastBinary(BinaryExpr::Op op, const Variant& a, const Variant& b, Variant& result);

}  // namespace script
