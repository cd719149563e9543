#pragma once
// The language's named constants (vbCrLf, vbYes, vbTextCompare …).

#include "platform/automation/variant.h"

namespace script {

// By folded (lower-case) name; nullptr when the name is no constant.
const automation::Variant* FindConstant(const QString& key);

}  // namespace script
