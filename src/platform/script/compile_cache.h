#pragma once
// Compiled texts by their exact text: the same template script or formula text is
// parsed once and its compiled form reused by every later addition.

#include "platform/script/ast.h"

namespace script {

// Raise SyntaxError like ParseProgram and ParseExpression.
UnitRef CompileProgram(const QString& text);
UnitRef CompileExpression(const QString& text);

}  // namespace script
