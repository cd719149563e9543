#include "platform/script/script_object.h"

#include "platform/automation/release_queue.h"
#include "platform/automation/safe_array.h"
#include "platform/script/engine.h"
#include "platform/script/evaluation.h"

namespace script {

using automation::InvokeKind;
using automation::RaiseError;
namespace err = automation::err;

std::vector<int32_t> Subscripts(std::span<const Variant> args)
{
  std::vector<int32_t> result;
  result.reserve(args.size());
  for (const Variant& a : args) result.push_back(PlainValue(a).toLong());
  return result;
}

ScriptObject::ScriptObject(std::weak_ptr<Engine> engine, std::shared_ptr<const ClassDef> cls)
    : engine_(std::move(engine)), cls_(std::move(cls)), fields_(cls_->fields.size())
{
}

void ScriptObject::Terminator::operator()(ScriptObject* object) const
{
  if (object->cls_->terminate) {
    if (auto engine = object->engine_.lock()) {
      const automation::ImmediateReleases immediate;
      try {
        engine->call(*object->cls_->terminate, object, {});
      } catch (...) {
        // An error in Class_Terminate has nowhere to go.
      }
    }
  }
  delete object;
}

automation::ObjectRef ScriptObject::Create(Engine& engine, std::shared_ptr<const ClassDef> cls)
{
  std::shared_ptr<ScriptObject> object(new ScriptObject(engine.weak_from_this(), cls), Terminator{});
  // Fields declared with bounds start as fixed arrays.
  Frame f{engine, nullptr, nullptr, object.get(), cls->unit};
  for (size_t i = 0; i < cls->fields.size(); ++i) {
    const ClassDef::Field& field = cls->fields[i];
    if (!field.isArray) continue;
    std::vector<int32_t> uppers;
    for (const ExprPtr& b : field.bounds) uppers.push_back(PlainValue(b->eval(f)).toLong());
    auto array = NewArray(uppers);
    array->fixed = !field.bounds.empty();
    object->fields_[i] = Variant(array);
  }
  if (cls->initialize) engine.call(*cls->initialize, object.get(), {});
  return object;
}

Engine& ScriptObject::engine() const
{
  auto e = engine_.lock();
  if (!e) RaiseError(err::ObjectNotSet);
  return *e;  // the engine outlives this call: its owner is running it
}

automation::ObjectRef ScriptObject::self()
{
  if (auto owned = weak_from_this().lock()) return owned;
  return automation::ObjectRef(automation::ObjectRef(), this);  // not owning: only while Class_Terminate runs
}

Variant ScriptObject::Invoke(const QString& member, InvokeKind kind, std::span<Variant> args)
{
  if (member.isEmpty()) {
    if (cls_->defaultMember.isEmpty()) RaiseError(err::NoSuchMember);
    return invokeMember(cls_->defaultMember, kind, args, false);
  }
  return invokeMember(member.toLower(), kind, args, false);
}

Variant ScriptObject::invokeMember(const QString& key, InvokeKind kind, std::span<Variant> args, bool inside)
{
  const auto it = cls_->members.constFind(key);
  if (it == cls_->members.constEnd() || (!it->isPublic && !inside)) RaiseError(err::NoSuchMember);
  const ClassDef::Member& m = it.value();
  if (m.field >= 0) {
    Variant& value = fields_[m.field];
    if (kind == InvokeKind::PropertyGet || kind == InvokeKind::Method) {
      if (args.empty()) return value;
      if (value.isArray()) return value.toArray().at(Subscripts(args));
      if (value.isObject()) return automation::InvokeMember(value, QString(), InvokeKind::PropertyGet, args);
      RaiseError(err::TypeMismatch);
    }
    const Variant& newValue = args.back();
    if (kind == InvokeKind::PropertySet && !newValue.isObject()) RaiseError(err::ObjectRequired);
    if (args.size() == 1) {
      value = kind == InvokeKind::PropertySet ? newValue.value() : PlainValue(newValue);
      return Variant();
    }
    if (!value.isArray()) RaiseError(err::TypeMismatch);
    value.mutableArray().at(Subscripts(args.first(args.size() - 1))) = PlainValue(newValue);
    return Variant();
  }
  const Procedure* proc = nullptr;
  switch (kind) {
    case InvokeKind::PropertyGet:
    case InvokeKind::Method: proc = m.get ? m.get : m.method; break;
    case InvokeKind::PropertyLet: proc = m.let ? m.let : m.set; break;
    case InvokeKind::PropertySet: proc = m.set ? m.set : m.let; break;
  }
  if (!proc) RaiseError(err::NoSuchMember);
  auto keepAlive = self();
  return engine().call(*proc, this, args);
}

}  // namespace script
