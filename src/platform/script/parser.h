#pragma once
// Compiles script text into a Unit: parsing, and resolving names to vars and members.

#include "platform/script/ast.h"

namespace script {

// A whole text as added to the module; raises SyntaxError.
std::unique_ptr<Unit> ParseProgram(const QString& source);
// A lone expression, as Eval takes it; raises SyntaxError.
std::unique_ptr<Unit> ParseExpression(const QString& source);

}  // namespace script
