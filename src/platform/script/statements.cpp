// Execution of statements.

#include "platform/automation/safe_array.h"
#include "platform/automation/vb_strings.h"
#include "platform/script/err_object.h"
#include "platform/script/evaluation.h"
#include "platform/script/fast_arithmetic.h"
#include "platform/script/script_object.h"
#include "platform/script/stack_guard.h"

namespace script {

using automation::InvokeKind;
using automation::RaiseError;
using automation::SafeArray;
namespace err = automation::err;

namespace {

// The error a statement raised, from inside a catch: rethrown with the statement's place, or
// recorded in Err under On Error Resume Next. A failed allocation is error 7 ("out of
// memory"): it is gone with the statement's temporaries, so the script can go on.
[[gnu::noinline]] void StatementFailed(const Stmt& s, Frame& f)
{
  f.engine.checkStopped();  // a stopped script's error (from a nested call) is no error to resume after
  const auto fail = [&](const automation::VbError& e) {
    if (!f.resumeNext) throw ScriptError(e, s.line, s.column, f.unit->lineText(s.line));
    f.engine.err().set(e);
  };
  try {
    throw;
  } catch (const ScriptError& e) {
    if (!f.resumeNext) throw;
    f.engine.err().set(e.error());
  } catch (const automation::VbError& e) {
    fail(e);
  } catch (const std::bad_alloc&) {
    fail(automation::VbError(err::OutOfMemory, automation::ErrorDescription(err::OutOfMemory)));
  } catch (const std::length_error&) {
    fail(automation::VbError(err::OutOfMemory, automation::ErrorDescription(err::OutOfMemory)));
  }
}

}  // namespace

Flow ExecBlock(const Block& block, Frame& f)
{
  CheckStack();
  for (const StmtPtr& s : block) {
    Flow flow = Flow::Normal;
    try {
      flow = s->exec(f);
    } catch (...) {
      StatementFailed(*s, f);  // anything else (a stopped script) goes on up from there
    }
    // Every statement counts as a loop turn does: straight-line code of long statements meets
    // the time and memory limits as soon as one of them ends.
    f.engine.tick();
    if (flow != Flow::Normal) return flow;
  }
  return Flow::Normal;
}

// ---- calls and assignment ----

Flow CallStmt::exec(Frame& f) const
{
  if (auto* name = As<NameExpr>(target)) {
    CallName(*name, f, args, true);
    return Flow::Normal;
  }
  if (auto* member = As<MemberExpr>(target)) {
    const Variant object = MemberObject(*member, f);
    ArgList list(args, f, true);
    f.engine.invoke(object, member->member, InvokeKind::Method, list.span());
    return Flow::Normal;
  }
  target->eval(f);
  return Flow::Normal;
}

namespace {

void AssignToName(const NameExpr& name, Frame& f, const Variant& value, bool isSet)
{
  const Resolved r = Resolve(name, f, true);
  switch (r.kind) {
    case Resolved::Variable:
      if (r.isConst) RaiseNamed(err::IllegalAssignment, name.name);
      if (!f.engine.keptNames.isEmpty() && name.kind == NameKind::Dynamic && f.engine.keptNames.contains(name.key)) {
        *r.variable = f.engine.keep(name.key, value);
        return;
      }
      *r.variable = value;
      return;
    case Resolved::ClassMember: {
      Variant arg = value;
      r.object->invokeMember(name.key, isSet ? InvokeKind::PropertySet : InvokeKind::PropertyLet,
                             std::span<Variant>(&arg, 1), true);
      return;
    }
    default:
      RaiseNamed(err::IllegalAssignment, name.name);
  }
}

// object.member(args) = value. When the member cannot take the value with its arguments
// (Controls("x") = v, rs("x") = v), the arguments select an object whose default member takes it.
void AssignIndexed(Frame& f, const Variant& object, const QString& member, InvokeKind kind, std::vector<Variant>& args)
{
  try {
    f.engine.invoke(object, member, kind, args);
    return;
  } catch (const automation::VbError& e) {
    if (e.number != err::NoSuchMember && e.number != err::WrongArgumentCount && e.number != err::IllegalAssignment)
      throw;
  }
  Variant value = args.back();
  args.pop_back();
  const Variant selected = f.engine.invoke(object, member, InvokeKind::PropertyGet, args);
  if (!selected.isObject()) RaiseError(err::ObjectRequired);
  f.engine.invoke(selected, QString(), kind, std::span<Variant>(&value, 1));
}

// target(args) = value: an array element, or an object's default or indexed property.
void AssignToCall(const CallExpr& call, Frame& f, const Variant& value, bool isSet)
{
  const InvokeKind kind = isSet ? InvokeKind::PropertySet : InvokeKind::PropertyLet;
  ArgList list(call.args, f, false);
  std::vector<Variant> args(list.span().begin(), list.span().end());
  args.push_back(value);
  if (auto* member = As<MemberExpr>(call.target)) {
    AssignIndexed(f, MemberObject(*member, f), member->member, kind, args);
    return;
  }
  if (auto* name = As<NameExpr>(call.target)) {
    const Resolved r = Resolve(*name, f, false);
    if (r.kind == Resolved::ClassMember) {
      r.object->invokeMember(name->key, kind, args, true);
      return;
    }
    if (r.kind == Resolved::Variable) {
      Variant& v = *r.variable;
      if (v.isArray()) {
        if (r.isConst) RaiseNamed(err::IllegalAssignment, name->name);
        v.mutableArray().at(Subscripts(list.span())) = value;
        return;
      }
      if (v.isObject()) {
        AssignIndexed(f, v, QString(), kind, args);
        return;
      }
    }
    RaiseNamed(err::TypeMismatch, name->name);
  }
  const Variant object = call.target->eval(f);
  if (!object.isObject()) RaiseError(err::TypeMismatch);
  AssignIndexed(f, object, QString(), kind, args);
}

}  // namespace

void Assign(const Expr& target, Frame& f, const Variant& value, bool isSet)
{
  if (auto* name = As<NameExpr>(&target)) {
    AssignToName(*name, f, value, isSet);
  } else if (auto* call = As<CallExpr>(&target)) {
    AssignToCall(*call, f, value, isSet);
  } else if (auto* member = As<MemberExpr>(&target)) {
    Variant arg = value;
    f.engine.invoke(MemberObject(*member, f), member->member,
                             isSet ? InvokeKind::PropertySet : InvokeKind::PropertyLet, std::span<Variant>(&arg, 1));
  } else {
    RaiseError(err::IllegalAssignment);
  }
}

void AssignStmt::noteAppend()
{
  const auto* name = As<NameExpr>(target);
  const auto* concat = dynamic_cast<const BinaryExpr*>(value.get());
  if (isSet || !name || !concat || concat->op != BinaryExpr::Concat) return;
  const auto* left = As<NameExpr>(concat->left);
  if (left && left->key == name->key) appended = concat->right.get();
}

namespace {

// An operand whose evaluation changes no variable: a literal, a constant, a local.
bool WithoutEffects(const Expr& e)
{
  if (e.shape == Expr::Shape::Literal) return true;
  const auto* name = As<NameExpr>(&e);
  return name && (name->kind == NameKind::Local || name->kind == NameKind::Constant);
}

}  // namespace

// x = x & y as an append to x's string. False when x holds no string (the general path then
// assigns). The operator takes x's value before y is evaluated: when y may change x, x's
// text is held until y is known.
bool AssignStmt::appendInPlace(Frame& f) const
{
  Variant* x = target->ref(f, false);
  if (!x || !x->isString()) return false;
  const bool hold = !WithoutEffects(*appended);
  QString left;
  if (hold) left = x->rawString();
  Scratch scratch;
  const Variant& peeked = appended->peek(f, scratch);
  QString converted;
  const Variant& y = peeked.deref();
  if (y.isObject()) {
    const Variant plain = automation::DefaultValue(y);
    if (!plain.isNull()) converted = plain.toString();
  } else if (!y.isString() && !y.isNull()) {
    converted = y.toString();
  }
  const QString& tail = y.isString() ? y.rawString() : converted;
  if (hold) {
    automation::CheckStringLength(left.size() + tail.size());
    x = target->ref(f, false);
    if (!x || !x->isString() || x->rawString().constData() != left.constData() ||
        x->rawString().size() != left.size()) {
      Assign(*target, f, Variant(left + tail), false);  // y changed x: the operator's value still holds
      return true;
    }
    left = QString();  // x holds the only reference again, unless something else shares it
  }
  automation::CheckStringLength(x->rawString().size() + tail.size());
  if (tail.constData() == x->rawString().constData()) {
    const QString copy = tail;  // x & x: append a copy, not a view of the buffer that grows
    x->appendToString(copy);
  } else {
    x->appendToString(tail);
  }
  return true;
}

Flow AssignStmt::exec(Frame& f) const
{
  if (appended && appendInPlace(f)) return Flow::Normal;
  if (!isSet) {
    if (auto* name = As<NameExpr>(target); name && name->kind == NameKind::Local) {
      Variant v = value->eval(f);
      Variant& variable = f.vars[name->slot].deref();
      if (v.isObject()) variable = automation::DefaultValue(v);
      else variable = std::move(v);
      return Flow::Normal;
    }
    Assign(*target, f, PlainValue(value->eval(f)), false);
    return Flow::Normal;
  }
  Variant v = value->eval(f);
  if (!v.isObject()) RaiseError(err::ObjectRequired);
  Assign(*target, f, v.value(), true);
  return Flow::Normal;
}

// ---- declarations ----

std::shared_ptr<SafeArray> NewArray(std::span<const int32_t> uppers)
{
  std::vector<automation::ArrayBound> dims;
  for (const int32_t upper : uppers) {
    if (upper < -1) RaiseError(err::SubscriptOutOfRange);
    dims.push_back({0, upper + 1});
  }
  return std::make_shared<SafeArray>(std::move(dims));
}

namespace {

std::shared_ptr<SafeArray> ArrayOfBounds(const std::vector<ExprPtr>& bounds, Frame& f)
{
  std::vector<int32_t> uppers;
  for (const ExprPtr& b : bounds) uppers.push_back(PlainValue(b->eval(f)).toLong());
  return NewArray(uppers);
}

// The storage a Dim, ReDim or Const declares: module variables come into being even under Option Explicit.
Variant& Declare(const NameExpr& name, Frame& f, bool isConst = false)
{
  if (name.kind == NameKind::Dynamic && name.implicitSlot < 0 && !f.outer) {
    Engine& e = f.engine;
    Global& g = e.global(e.defineGlobal(name.key, name.name));
    g.isVariable = true;
    if (isConst) g.isConst = true;
    return g.value;
  }
  if (name.kind == NameKind::Dynamic && name.implicitSlot >= 0) {
    // ReDim in a procedure of a name it did not declare: a module variable if there is one.
    const int index = f.engine.findGlobal(name.key);
    if (index >= 0 && f.engine.global(index).isVariable && !f.engine.global(index).isConst)
      return f.engine.global(index).value;
    return f.vars[name.implicitSlot].deref();
  }
  const Resolved r = Resolve(name, f, true);
  if (r.kind != Resolved::Variable || r.isConst) RaiseNamed(err::IllegalAssignment, name.name);
  return *r.variable;
}

}  // namespace

Flow DimStmt::exec(Frame& f) const
{
  for (const Item& item : items) {
    Variant& v = Declare(static_cast<const NameExpr&>(*item.target), f);
    if (!item.isArray) continue;
    auto array = ArrayOfBounds(item.bounds, f);
    array->fixed = !item.bounds.empty();
    v = Variant(array);
  }
  return Flow::Normal;
}

Flow ReDimStmt::exec(Frame& f) const
{
  for (const DimStmt::Item& item : items) {
    Variant& v = Declare(static_cast<const NameExpr&>(*item.target), f);
    if (v.isArray()) {
      SafeArray& current = v.mutableArray();
      if (current.fixed) RaiseError(err::ArrayLocked);
      std::vector<automation::ArrayBound> dims = ArrayOfBounds(item.bounds, f)->bounds();
      current.redim(std::move(dims), preserve);
      continue;
    }
    v = Variant(ArrayOfBounds(item.bounds, f));
  }
  return Flow::Normal;
}

Flow EraseStmt::exec(Frame& f) const
{
  for (const ExprPtr& t : targets) {
    Variant* v = t->ref(f, false);
    if (!v || !v->isArray()) RaiseError(err::TypeMismatch);
    if (v->toArray().fixed) {
      v->mutableArray().erase();
    } else {
      if (v->toArray().locks > 0) RaiseError(err::ArrayLocked);
      *v = Variant(std::make_shared<SafeArray>());
    }
  }
  return Flow::Normal;
}

Flow ConstStmt::exec(Frame& f) const
{
  for (const auto& [target, value] : items) Declare(static_cast<const NameExpr&>(*target), f, true) = PlainValue(value->eval(f));
  return Flow::Normal;
}

// ---- control flow ----

Flow IfStmt::exec(Frame& f) const
{
  for (const Branch& b : branches) {
    bool taken;
    if (f.resumeNext) {
      // Under On Error Resume Next a failing condition goes on with the statement after it: the branch.
      try {
        taken = Truth(b.condition->eval(f));
      } catch (const automation::VbError& e) {
        f.engine.checkStopped();
        f.engine.err().set(e);
        taken = true;
      }
    } else {
      taken = Truth(b.condition->eval(f));
    }
    if (taken) return ExecBlock(b.body, f);
  }
  return ExecBlock(elseBody, f);
}

namespace {
automation::Literals RightLiteral(bool literal)
{
  return literal ? automation::Literals::Right : automation::Literals::None;
}
}  // namespace

Flow SelectStmt::exec(Frame& f) const
{
  const Variant value = PlainValue(subject->eval(f));
  for (const Case& c : cases) {
    bool matched = c.tests.empty();
    for (const Test& t : c.tests) {
      const Variant first = PlainValue(t.first->eval(f));
      switch (t.kind) {
        case Test::Value: matched = Truth(ApplyBinary(BinaryExpr::Eq, value, first, RightLiteral(t.firstIsLiteral))); break;
        case Test::Compare: matched = Truth(ApplyBinary(t.op, value, first, RightLiteral(t.firstIsLiteral))); break;
        case Test::Range:
          matched = Truth(ApplyBinary(BinaryExpr::Ge, value, first, RightLiteral(t.firstIsLiteral))) &&
                    Truth(ApplyBinary(BinaryExpr::Le, value, PlainValue(t.second->eval(f)), RightLiteral(t.secondIsLiteral)));
          break;
      }
      if (matched) break;
    }
    if (matched) return ExecBlock(c.body, f);
  }
  return Flow::Normal;
}

namespace {

// Whether a For counter has gone past its end (below it when counting down); whole numbers are
// compared inline.
bool PastEnd(const Variant& counter, const Variant& end, bool down, Variant& scratch)
{
  const Variant& x = counter.deref();
  if (fast_arithmetic::IsWhole(x.rawType()) && fast_arithmetic::IsWhole(end.rawType())) {
    const int64_t value = fast_arithmetic::WholeValue(x), last = fast_arithmetic::WholeValue(end);
    return down ? value < last : value > last;
  }
  const BinaryExpr::Op past = down ? BinaryExpr::Lt : BinaryExpr::Gt;
  scratch = Variant();  // FastBinary builds in an Empty Variant
  if (!FastBinary(past, x, end, scratch)) scratch = ApplyBinary(past, x, end);
  return Truth(scratch);
}

}  // namespace

Flow ForStmt::exec(Frame& f) const
{
  const auto& name = static_cast<const NameExpr&>(*counter);
  const Variant start = PlainValue(from->eval(f));
  const Variant end = PlainValue(to->eval(f));
  const Variant increment = step ? PlainValue(step->eval(f)) : Variant(int16_t(1));
  if (start.isNull() || end.isNull() || increment.isNull()) RaiseError(err::InvalidUseOfNull);
  const bool down = automation::Compare(increment, Variant(int16_t(0))) == automation::CompareResult::Less;
  {
    Variant* v = name.ref(f, true);
    if (!v) RaiseNamed(err::IllegalAssignment, name.name);
    *v = start;
  }
  // A local counter stays where it is; any other is looked up again at every turn.
  const auto counterVariable = [&] { return name.kind == NameKind::Local ? &f.vars[name.slot].deref() : name.ref(f, true); };
  Variant scratch;
  while (true) {
    Variant* v = counterVariable();
    if (PastEnd(*v, end, down, scratch)) break;
    const Flow flow = ExecBlock(body, f);
    if (flow == Flow::ExitFor) break;
    if (flow != Flow::Normal) return flow;
    f.engine.tick();
    v = counterVariable();
    scratch = Variant();  // FastBinary builds in an Empty Variant
    if (!FastBinary(BinaryExpr::Add, *v, increment, scratch)) scratch = ApplyBinary(BinaryExpr::Add, *v, increment);
    *v = std::move(scratch);
  }
  return Flow::Normal;
}

Flow ForEachStmt::exec(Frame& f) const
{
  const Variant source = group->eval(f);
  std::vector<Variant> items;
  if (source.isArray()) {
    items = source.toArray().items();
  } else if (source.isObject()) {
    items = source.toObject()->Enumerate();
  } else {
    RaiseError(err::NotACollection);
  }
  for (const Variant& item : items) {
    Variant* v = this->item->ref(f, true);
    if (!v) RaiseNamed(err::IllegalAssignment, static_cast<const NameExpr&>(*this->item).name);
    *v = item;
    const Flow flow = ExecBlock(body, f);
    if (flow == Flow::ExitFor) break;
    if (flow != Flow::Normal) return flow;
    f.engine.tick();
  }
  return Flow::Normal;
}

Flow DoStmt::exec(Frame& f) const
{
  auto keepGoing = [&] { return !condition || Truth(condition->eval(f)) != until; };
  while (true) {
    if (!testAtEnd && !keepGoing()) break;
    const Flow flow = ExecBlock(body, f);
    if (flow == Flow::ExitDo) break;
    if (flow != Flow::Normal) return flow;
    f.engine.tick();
    if (testAtEnd && !keepGoing()) break;
  }
  return Flow::Normal;
}

Flow WithStmt::exec(Frame& f) const
{
  struct Release {
    Variant& slot;
    ~Release() { slot = Variant(); }
  } release{f.vars[slot]};
  f.vars[slot] = object->eval(f);
  return ExecBlock(body, f);
}

Flow OnErrorStmt::exec(Frame& f) const
{
  f.resumeNext = resumeNext;
  f.engine.err().clear();
  return Flow::Normal;
}

}  // namespace script
