// Evaluation of expressions: names, calls, members and operators.

#include "platform/automation/builtins.h"
#include "platform/automation/conversions.h"
#include "platform/automation/safe_array.h"
#include "platform/script/err_object.h"
#include "platform/script/evaluation.h"
#include "platform/script/fast_arithmetic.h"
#include "platform/script/script_classes.h"
#include "platform/script/script_object.h"
#include "platform/script/stack_guard.h"

#include <optional>

namespace script {

using automation::InvokeKind;
using automation::RaiseError;
namespace err = automation::err;

void RaiseNamed(int number, const QString& name)
{
  RaiseError(number, DescriptionOf(number) + QStringLiteral(": '") + name + u'\'');
}

Variant PlainValue(const Variant& v)
{
  if (v.isObject()) return automation::DefaultValue(v);
  return v.deref();
}

bool Truth(const Variant& v)
{
  if (v.rawType() == automation::vbBoolean) return v.rawBool();  // what comparisons give
  const Variant plain = PlainValue(v);
  if (plain.isNull()) return false;
  return plain.toBool();
}

// ---- names ----

namespace {

Resolved FromGlobal(Global& g)
{
  Resolved r;
  if (g.proc && !g.isVariable) {
    r.kind = Resolved::Procedure;
    r.procedure = g.proc.get();
  } else {
    r.kind = Resolved::Variable;
    r.variable = &g.value;
    r.isConst = g.isConst;
  }
  return r;
}

// Names that Eval and Execute code sees in the procedure that called it.
bool ResolveOuter(const NameExpr& n, Frame& outer, Resolved& r)
{
  if (outer.proc) {
    const auto local = outer.proc->locals.constFind(n.key);
    if (local != outer.proc->locals.constEnd()) {
      r.kind = Resolved::Variable;
      r.variable = &outer.vars[local.value()].deref();
      return true;
    }
  }
  if (outer.me && outer.proc && outer.proc->owner) {
    const auto member = outer.proc->owner->members.constFind(n.key);
    if (member != outer.proc->owner->members.constEnd()) {
      if (member->field >= 0) {
        r.kind = Resolved::Variable;
        r.variable = &outer.me->field(member->field);
      } else {
        r.kind = Resolved::ClassMember;
        r.object = outer.me;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

Resolved Resolve(const NameExpr& n, Frame& f, bool create)
{
  Resolved r;
  switch (n.kind) {
    case NameKind::Local:
      r.kind = Resolved::Variable;
      r.variable = &f.vars[n.slot].deref();
      return r;
    case NameKind::Field:
      r.kind = Resolved::Variable;
      r.variable = &f.me->field(n.slot);
      return r;
    case NameKind::Member:
      r.kind = Resolved::ClassMember;
      r.object = f.me;
      return r;
    case NameKind::Constant:
      r.kind = Resolved::Variable;
      r.variable = const_cast<Variant*>(&n.constant);
      r.isConst = true;
      return r;
    case NameKind::Dynamic:
      break;
  }
  if (f.outer && ResolveOuter(n, *f.outer, r)) return r;
  Engine& e = f.engine;
  NameCache& c = n.cache;
  if (c.module == e.moduleId()) {
    if (c.kind == NameCache::Global) return FromGlobal(e.global(c.index));
    if (c.version == e.version()) {
      if (c.kind == NameCache::Builtin) {
        r.kind = Resolved::Builtin;
        r.builtin = c.builtin;
        return r;
      }
      if (c.kind == NameCache::ScriptFunction) {
        r.kind = Resolved::ScriptFunction;
        r.scriptBuiltin = c.scriptBuiltin;
        return r;
      }
    }
  }
  const int index = e.findGlobal(n.key);
  if (index >= 0) {
    c = NameCache{e.moduleId(), e.version(), NameCache::Global, index, nullptr, nullptr};
    return FromGlobal(e.global(index));
  }
  if (const ScriptBuiltin* sb = FindScriptBuiltin(n.key)) {
    c = NameCache{e.moduleId(), e.version(), NameCache::ScriptFunction, -1, nullptr, sb};
    r.kind = Resolved::ScriptFunction;
    r.scriptBuiltin = sb;
    return r;
  }
  if (const automation::BuiltinFunction* b = automation::FindBuiltin(n.name)) {
    c = NameCache{e.moduleId(), e.version(), NameCache::Builtin, -1, b, nullptr};
    r.kind = Resolved::Builtin;
    r.builtin = b;
    return r;
  }
  if (n.implicitSlot >= 0) {
    if (f.unit->optionExplicit) RaiseNamed(err::UndefinedVariable, n.name);
    r.kind = Resolved::Variable;
    r.variable = &f.vars[n.implicitSlot].deref();
    return r;
  }
  if (create) {
    if (f.unit->optionExplicit) RaiseNamed(err::UndefinedVariable, n.name);
    const int created = e.defineGlobal(n.key, n.name);
    Global& g = e.global(created);
    g.isVariable = true;
    r.kind = Resolved::Variable;
    r.variable = &g.value;
    return r;
  }
  if (f.unit->optionExplicit) RaiseNamed(err::UndefinedVariable, n.name);
  return r;
}

Variant NameExpr::eval(Frame& f) const
{
  if (kind == NameKind::Local) return f.vars[slot].value();
  if (kind == NameKind::Constant) return constant;
  const Resolved r = Resolve(*this, f, false);
  switch (r.kind) {
    case Resolved::Variable:
      return *r.variable;
    case Resolved::None:
      return Variant();
    default:
      return CallName(*this, f, {}, false);
  }
}

const Variant& NameExpr::peek(Frame& f, Scratch& scratch) const
{
  if (kind == NameKind::Local) return f.vars[slot].deref();
  if (kind == NameKind::Constant) return constant;
  return scratch.hold(*this, f);
}

Variant* NameExpr::ref(Frame& f, bool create) const
{
  if (kind == NameKind::Local) return &f.vars[slot].deref();
  const Resolved r = Resolve(*this, f, create);
  if (r.kind == Resolved::Variable && !r.isConst) return r.variable;
  return nullptr;
}

// ---- arguments and calls ----

ArgList::ArgList(const std::vector<ExprPtr>& exprs, Frame& f, bool byRef) : values_(exprs.size())
{
  CheckStack();
  for (size_t i = 0; i < exprs.size(); ++i) {
    const ExprPtr& e = exprs[i];
    if (byRef) {
      if (Variant* target = e->ref(f, true)) {
        values_[i] = Variant::ByRef(target);
        continue;
      }
      if (passElement(*e, f, values_[i])) continue;
    }
    values_.emplace(i, [&] { return e->eval(f); });
  }
}

// Apart from the constructor, so that a recursive call does not carry this frame's locals.
bool ArgList::passElement(const Expr& e, Frame& f, Variant& argument)
{
  // An array element a(i): passed as a copy that is written back after the call.
  const auto* call = As<CallExpr>(&e);
  const auto* name = call ? As<NameExpr>(call->target) : nullptr;
  if (!name) return false;
  const Resolved r = Resolve(*name, f, false);
  if (r.kind != Resolved::Variable || r.isConst || !r.variable->isArray()) return false;
  ArgList indexArgs(call->args, f, false);
  std::vector<int32_t> subscripts = Subscripts(indexArgs.span());
  Variant copy = r.variable->toArray().at(subscripts);
  WriteBack& w = writeBacks_.emplace_back(WriteBack{r.variable, std::move(subscripts), std::move(copy)});
  argument = Variant::ByRef(&w.copy);
  return true;
}

ArgList::~ArgList()
{
  for (const WriteBack& w : writeBacks_) {
    if (!w.array->isArray()) continue;
    try {
      w.array->mutableArray().at(w.subscripts) = w.copy;
    } catch (const automation::VbError&) {
      // The array was resized by the callee: the element is gone.
    }
  }
}

std::span<Variant> ArgList::plain()
{
  for (Variant& v : values_.span())
    if (v.isByRef()) v = v.value();
  return span();
}

namespace {

// A function of the VB library: its arguments are plain values, so no argument list with
// references is made.
Variant CallBuiltin(const automation::BuiltinFunction& b, const std::vector<ExprPtr>& exprs, Frame& f)
{
  CheckStack();
  VariantBuffer<4> args(exprs.size());
  for (size_t i = 0; i < exprs.size(); ++i) {
    Variant& arg = args.emplace(i, [&] { return exprs[i]->eval(f); });
    if (arg.isByRef()) arg = arg.value();
  }
  if (int(exprs.size()) < b.minArgs || int(exprs.size()) > b.maxArgs) RaiseError(err::WrongArgumentCount);
  // The arguments are this call's own values: a function that can reuses them.
  return b.take ? b.take(args.span()) : b.call(args.span());
}

// The built-in function a called name was last found to be, while that finding holds: nothing
// of the module has taken the name since (a procedure or variable of the same name wins, also
// one that code added later defines) and no Eval or Execute scope can see a local of the name.
const automation::BuiltinFunction* BoundBuiltin(const NameExpr& n, const Frame& f)
{
  const NameCache& c = n.cache;
  if (c.kind != NameCache::Builtin || f.outer) return nullptr;
  if (c.module != f.engine.moduleId() || c.version != f.engine.version()) return nullptr;
  return c.builtin;
}

// v(args) where v is a value: an array element or the default member of an object.
Variant IndexValue(Frame& f, const Variant& v, std::span<Variant> args, const QString& name)
{
  if (v.isArray()) return v.toArray().at(Subscripts(args));
  if (v.isObject()) return f.engine.invoke(v, QString(), InvokeKind::PropertyGet, args);
  RaiseNamed(err::TypeMismatch, name);
}

}  // namespace

namespace {

// A function's own name with arguments inside it: a recursive call, not its result. Null
// when the name denotes no procedure of the module or class.
[[gnu::noinline]] std::optional<Variant> CallSelf(const NameExpr& n, Frame& f, const std::vector<ExprPtr>& argExprs)
{
  ArgList args(argExprs, f, true);
  if (f.me) return f.me->invokeMember(n.key, InvokeKind::PropertyGet, args.span(), true);
  const int index = f.engine.findGlobal(n.key);
  if (index < 0 || !f.engine.global(index).proc) return std::nullopt;
  const ProcedureRef proc = f.engine.global(index).proc;
  return f.engine.call(*proc, nullptr, args.span());
}

}  // namespace

Variant CallName(const NameExpr& n, Frame& f, const std::vector<ExprPtr>& argExprs, bool asStatement)
{
  if (n.kind == NameKind::Local && n.slot == 0 && !argExprs.empty() && f.proc && n.key == f.proc->key &&
      !f.vars[0].isArray()) {
    if (std::optional<Variant> result = CallSelf(n, f, argExprs)) return std::move(*result);
  }
  const Resolved r = Resolve(n, f, false);
  bool byRef = false;
  switch (r.kind) {
    case Resolved::Variable: byRef = r.variable->isObject(); break;
    case Resolved::Procedure:
    case Resolved::ClassMember: byRef = true; break;
    case Resolved::Builtin: return CallBuiltin(*r.builtin, argExprs, f);
    case Resolved::ScriptFunction: break;
    case Resolved::None: RaiseNamed(err::TypeMismatch, n.name);
  }
  // One argument list whatever the name denotes: a recursive call carries one frame of it.
  ArgList args(argExprs, f, byRef);
  switch (r.kind) {
    case Resolved::Variable:
      if (argExprs.empty() && !r.variable->isObject()) {
        if (asStatement) RaiseNamed(err::TypeMismatch, n.name);
        return *r.variable;
      }
      if (asStatement && r.variable->isObject())
        return f.engine.invoke(*r.variable, QString(), InvokeKind::Method, args.span());
      return IndexValue(f, *r.variable, args.span(), n.name);
    case Resolved::Procedure:
      return f.engine.call(*r.procedure, nullptr, args.span());
    case Resolved::Builtin:
      break;
    case Resolved::ScriptFunction:
      if (int(argExprs.size()) < r.scriptBuiltin->minArgs || int(argExprs.size()) > r.scriptBuiltin->maxArgs)
        RaiseError(err::WrongArgumentCount);
      return r.scriptBuiltin->call(f, args.plain());
    case Resolved::ClassMember:
      return r.object->invokeMember(n.key, asStatement ? InvokeKind::Method : InvokeKind::PropertyGet, args.span(), true);
    case Resolved::None:
      break;
  }
  RaiseNamed(err::TypeMismatch, n.name);
}

namespace {

// The forms of CallExpr other than a call by name, each apart so that a recursive call by
// name does not carry their locals.
[[gnu::noinline]] Variant ArrayElement(const Variant& array, const std::vector<ExprPtr>& args, Frame& f)
{
  ArgList indices(args, f, false);
  return array.toArray().at(Subscripts(indices.span()));
}

[[gnu::noinline]] Variant MemberCall(const MemberExpr& member, const std::vector<ExprPtr>& args, Frame& f)
{
  const Variant object = MemberObject(member, f);
  ArgList list(args, f, true);
  try {
    return f.engine.invoke(object, member.member, InvokeKind::PropertyGet, list.span());
  } catch (const automation::VbError& e) {
    // o.Items(1) where Items takes no arguments: the arguments index what it gives.
    if (e.number != err::WrongArgumentCount || args.empty()) throw;
  }
  const Variant value = f.engine.invoke(object, member.member, InvokeKind::PropertyGet, {});
  return IndexValue(f, value, list.plain(), member.member);
}

[[gnu::noinline]] Variant ValueCall(const Expr& target, const std::vector<ExprPtr>& args, Frame& f)
{
  const Variant v = target.eval(f);
  ArgList list(args, f, false);
  return IndexValue(f, v, list.span(), QString());
}

}  // namespace

Variant CallExpr::eval(Frame& f) const
{
  if (auto* name = As<NameExpr>(target)) {
    if (name->kind == NameKind::Local) {
      const Variant& v = f.vars[name->slot].deref();
      if (v.isArray()) return ArrayElement(v, args, f);
    }
    if (const automation::BuiltinFunction* builtin = BoundBuiltin(*name, f)) return CallBuiltin(*builtin, args, f);
    return CallName(*name, f, args, false);
  }
  if (auto* member = As<MemberExpr>(target)) return MemberCall(*member, args, f);
  return ValueCall(*target, args, f);
}

Variant MemberObject(const MemberExpr& m, Frame& f)
{
  if (m.withSlot >= 0) return f.vars[m.withSlot].value();
  return m.object->eval(f);
}

Variant MemberExpr::eval(Frame& f) const
{
  const Variant object = MemberObject(*this, f);
  return f.engine.invoke(object, member, InvokeKind::PropertyGet, {});
}

Variant MeExpr::eval(Frame& f) const
{
  return Variant(f.me->self());
}

Variant NewExpr::eval(Frame& f) const
{
  const QString key = className.toLower();
  ClassRef cls = f.engine.findClass(key);
  if (!cls && key == u"regexp"_qs) return Variant(NewRegExpObject());  // the language's own class
  if (!cls) RaiseNamed(506, className);
  return Variant(ScriptObject::Create(f.engine, std::move(cls)));
}

// ---- operators ----

Variant UnaryExpr::eval(Frame& f) const
{
  CheckStack();
  Scratch scratch;
  const Variant& peeked = operand->peek(f, scratch);
  const Variant v = peeked.isObject() ? automation::DefaultValue(peeked) : peeked.deref();
  switch (op) {
    case Neg: return automation::Neg(v);
    case Not: return automation::Not(v);
    case Plus: break;
  }
  return v;
}

bool IsLiteral(const ExprPtr& e)
{
  if (As<LiteralExpr>(e)) return true;
  const auto* unary = dynamic_cast<const UnaryExpr*>(e.get());
  return unary && unary->op != UnaryExpr::Not && IsLiteral(unary->operand);
}

namespace {

[[gnu::noinline]] Variant GeneralBinary(BinaryExpr::Op op, const Variant& a, const Variant& b, automation::Literals literals)
{
  switch (op) {
    case BinaryExpr::Add: return automation::Add(a, b);
    case BinaryExpr::Sub: return automation::Sub(a, b);
    case BinaryExpr::Mul: return automation::Mul(a, b);
    case BinaryExpr::Div: return automation::Div(a, b);
    case BinaryExpr::IntDiv: return automation::IntDiv(a, b);
    case BinaryExpr::Mod: return automation::Mod(a, b);
    case BinaryExpr::Pow: return automation::Pow(a, b);
    case BinaryExpr::Concat: return automation::Concat(a, b);
    case BinaryExpr::Eq: return automation::Eq(a, b, automation::CompareMode::Binary, literals);
    case BinaryExpr::Ne: return automation::Ne(a, b, automation::CompareMode::Binary, literals);
    case BinaryExpr::Lt: return automation::Lt(a, b, automation::CompareMode::Binary, literals);
    case BinaryExpr::Le: return automation::Le(a, b, automation::CompareMode::Binary, literals);
    case BinaryExpr::Gt: return automation::Gt(a, b, automation::CompareMode::Binary, literals);
    case BinaryExpr::Ge: return automation::Ge(a, b, automation::CompareMode::Binary, literals);
    case BinaryExpr::Is: return Variant(automation::Is(a, b));
    case BinaryExpr::And: return automation::And(a, b);
    case BinaryExpr::Or: return automation::Or(a, b);
    case BinaryExpr::Xor: return automation::Xor(a, b);
    case BinaryExpr::Eqv: return automation::Eqv(a, b);
    case BinaryExpr::Imp: return automation::Imp(a, b);
  }
  return Variant();
}

}  // namespace

Variant ApplyBinary(BinaryExpr::Op op, const Variant& a, const Variant& b, automation::Literals literals)
{
  Variant result;
  if (!FastBinary(op, a, b, result)) result = GeneralBinary(op, a, b, literals);
  return result;
}

namespace {

// An operand's value where it lives; the commonest forms, a local, a literal and another
// operator, with one virtual call at most.
[[gnu::always_inline]] inline const Variant& Operand(const Expr& e, Frame& f, Scratch& scratch)
{
  switch (e.shape) {
    case Expr::Shape::Name: {
      const auto& name = static_cast<const NameExpr&>(e);
      if (name.kind == NameKind::Local) return f.vars[name.slot].deref();
      break;
    }
    case Expr::Shape::Literal: return static_cast<const LiteralExpr&>(e).value;
    case Expr::Shape::Binary: return scratch.hold(e, f);
    default: break;
  }
  return e.peek(f, scratch);
}

}  // namespace

Variant BinaryExpr::eval(Frame& f) const
{
  CheckStack();
  Scratch scratchA, scratchB;
  const Variant& a = Operand(*left, f, scratchA);
  const Variant& b = Operand(*right, f, scratchB);
  Variant result;  // the one return value: built in the caller's place
  if (FastBinary(op, a, b, result)) return result;
  if (op == Is || (!a.isObject() && !b.isObject())) result = GeneralBinary(op, a, b, literals);
  else result = GeneralBinary(op, PlainValue(a), PlainValue(b), literals);
  return result;
}

}  // namespace script
