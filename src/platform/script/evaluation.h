#pragma once
// Helpers that expressions and statements share: finding what a name denotes,
// building argument lists with ByRef references, calls, and assignment.

#include "platform/script/engine.h"
#include "platform/script/variant_buffer.h"

#include <list>

namespace automation {
class SafeArray;
}

namespace automation {
struct BuiltinFunction;
}

namespace script {

class ScriptObject;

// What a name denotes at the moment it is used.
struct Resolved {
  enum Kind : uint8_t { None, Variable, Procedure, Builtin, ScriptFunction, ClassMember } kind = None;
  Variant* variable = nullptr;
  bool isConst = false;
  const script::Procedure* procedure = nullptr;
  const automation::BuiltinFunction* builtin = nullptr;
  const ScriptBuiltin* scriptBuiltin = nullptr;
  ScriptObject* object = nullptr;  // ClassMember: the instance
};

// With `create`, a name that denotes nothing becomes a variable (module or implicit local);
// raises 500 under Option Explicit instead.
Resolved Resolve(const NameExpr& name, Frame& f, bool create);

// Arguments as a call passes them: variables by reference, array elements by copy-in/copy-out,
// everything else by value. Write-backs run when the list is destroyed.
class ArgList {
 public:
  ArgList(const std::vector<ExprPtr>& exprs, Frame& f, bool byRef);
  ~ArgList();
  ArgList(const ArgList&) = delete;
  ArgList& operator=(const ArgList&) = delete;
  std::span<Variant> span() { return values_.span(); }
  // The argument values with ByRef references followed, for built-in functions.
  std::span<Variant> plain();

 private:
  struct WriteBack {
    Variant* array;
    std::vector<int32_t> subscripts;
    Variant copy;  // what the callee sees and changes
  };
  // Passes an array element a(i) as a copy written back after the call; false for any other form.
  [[gnu::noinline]] bool passElement(const Expr& e, Frame& f, Variant& argument);

  VariantBuffer<4> values_;
  std::list<WriteBack> writeBacks_;  // entries never move: the arguments refer to them; empty costs nothing
};

// Calls what a name denotes with arguments (call statement, or expression with `wantValue`).
Variant CallName(const NameExpr& name, Frame& f, const std::vector<ExprPtr>& args, bool asStatement);
// Assigns a plain value (Let) or an object (Set) to what the target names.
void Assign(const Expr& target, Frame& f, const Variant& value, bool isSet);
// The object a With block works on, or the value of a member's object.
Variant MemberObject(const MemberExpr& m, Frame& f);
// True or False as If and loops take a condition (Null counts as False).
bool Truth(const Variant& v);
// Evaluates and applies one binary operator.
Variant ApplyBinary(BinaryExpr::Op op, const Variant& a, const Variant& b,
                    automation::Literals literals = automation::Literals::None);

[[noreturn]] void RaiseNamed(int number, const QString& name);

// A zero-based array with the given upper bounds (-1 for an empty dimension); raises 9 below that.
std::shared_ptr<automation::SafeArray> NewArray(std::span<const int32_t> uppers);

}  // namespace script
