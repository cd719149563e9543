#include "platform/automation/object.h"

#include "platform/automation/error.h"

#include <algorithm>

namespace automation {

namespace {

// Stands for an object owned elsewhere; refuses every use once that object is gone.
class GuardedObject final : public Object {
 public:
  explicit GuardedObject(Object* target) : target_(target), token_(target->LifeToken()) {}

  Object* target() const { return token_.expired() ? nullptr : target_; }
  Object& live() const {
    if (token_.expired()) RaiseError(err::ObjectNotSet);
    return *target_;
  }

  QString TypeName() const override { return target() ? target_->TypeName() : QStringLiteral("Nothing"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override {
    return live().Invoke(member, kind, args);
  }
  std::vector<Variant> Enumerate() override { return live().Enumerate(); }
  const Object* Identity() const override { return target() ? target_->Identity() : this; }
  void Advise(EventSink* sink) override { live().Advise(sink); }
  void Unadvise(EventSink* sink) override {
    if (Object* t = target()) t->Unadvise(sink);
  }

 private:
  Object* target_;
  std::weak_ptr<void> token_;
};

}  // namespace

Object::Object() : life_(std::make_shared<char>(0)) {}
Object::~Object() = default;

QString Object::TypeName() const { return QStringLiteral("Object"); }

Variant Object::Invoke(const QString&, InvokeKind, std::span<Variant>) { RaiseError(err::NoSuchMember); }

std::vector<Variant> Object::Enumerate() { RaiseError(err::NotACollection); }

Variant Object::Get(const QString& member, std::span<Variant> args) {
  return Invoke(member, InvokeKind::PropertyGet, args);
}

void Object::Let(const QString& member, const Variant& value) {
  Variant arg = value;
  Invoke(member, value.isObject() ? InvokeKind::PropertySet : InvokeKind::PropertyLet, std::span<Variant>(&arg, 1));
}

Variant Object::Call(const QString& member, std::span<Variant> args) { return Invoke(member, InvokeKind::Method, args); }

void Object::Advise(EventSink* sink) {
  if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void Object::Unadvise(EventSink* sink) { std::erase(sinks_, sink); }

void Object::RaiseEvent(const QString& event, std::span<Variant> args) {
  // A handler may unadvise itself or others while the event is delivered.
  std::vector<EventSink*> sinks = sinks_;
  std::weak_ptr<void> alive = life_;
  for (EventSink* sink : sinks) {
    if (alive.expired()) return;  // a handler destroyed the raiser
    if (std::find(sinks_.begin(), sinks_.end(), sink) != sinks_.end()) sink->OnEvent(*this, event, args);
  }
}

ObjectRef Unowned(Object* object) {
  if (!object) return nullptr;
  return std::make_shared<GuardedObject>(object);
}

Object* Resolve(const ObjectRef& ref) {
  if (!ref) return nullptr;
  if (auto* guard = dynamic_cast<GuardedObject*>(ref.get())) return guard->target();
  return ref.get();
}

Variant InvokeMember(const Variant& target, const QString& member, InvokeKind kind, std::span<Variant> args) {
  const Variant& v = target.deref();
  if (!v.isObject()) RaiseError(err::ObjectRequired);
  const ObjectRef& obj = v.rawObject();
  if (!obj) RaiseError(err::ObjectNotSet);
  return obj->Invoke(member, kind, args);
}

Variant DefaultValue(const Variant& v) {
  Variant current = v.deref();
  // An object's default member may itself give an object with a default member (Fields -> Field -> Value).
  for (int depth = 0; current.isObject() && depth < 8; ++depth) current = InvokeMember(current, QString(), InvokeKind::PropertyGet, {});
  if (current.isObject()) RaiseError(err::TypeMismatch);
  return current;
}

}  // namespace automation
