#pragma once
// The VB library as one table callable by name, for the script engine and the SQL functions.

#include "platform/automation/variant.h"

#include <QString>
#include <span>

namespace automation {

struct BuiltinFunction {
  const char* name;   // as VB spells it ("Left", "FormatNumber" …)
  int minArgs;
  int maxArgs;
  // Arguments may be fewer than maxArgs or be Missing; ByRef arguments are followed.
  Variant (*call)(std::span<const Variant> args);
  // The same for arguments the caller gives up (plain values, no ByRef): the result may reuse a
  // String argument's buffer. Null when the function has no such form.
  Variant (*take)(std::span<Variant> args) = nullptr;
};

// Case-insensitive; nullptr when there is no such function.
const BuiltinFunction* FindBuiltin(const QString& name);
std::span<const BuiltinFunction> Builtins();
// Calls by name: raises 35 when unknown, 450 when the argument count is wrong.
Variant CallBuiltin(const QString& name, std::span<const Variant> args);

}  // namespace automation
