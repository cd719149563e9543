#pragma once
// Objects whose members are reached by name (late binding), with events by name.

#include "platform/automation/variant.h"

#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace automation {

enum class InvokeKind { PropertyGet, PropertyLet, PropertySet, Method };

class Object;

class EventSink {
 public:
  virtual ~EventSink() = default;
  // Arguments are ByRef where the raiser lets the handler change them (KeyAscii = 0).
  virtual void OnEvent(Object& source, const QString& event, std::span<Variant> args) = 0;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual QString TypeName() const;
  // member "" is the default member; for PropertyLet/PropertySet the last argument is the new value.
  // Raises 438 for an unknown member and 450 for a wrong argument count.
  virtual Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args);
  // For Each: the items in order; raises 451 unless the object is a collection.
  virtual std::vector<Variant> Enumerate();
  // The object that `Is` compares (a guard answers for the object it stands for).
  virtual const Object* Identity() const { return this; }

  // Shorthands for C++ callers.
  Variant Get(const QString& member, std::span<Variant> args = {});
  void Let(const QString& member, const Variant& value);
  Variant Call(const QString& member, std::span<Variant> args = {});

  // Events.
  virtual void Advise(EventSink* sink);
  virtual void Unadvise(EventSink* sink);
  void RaiseEvent(const QString& event, std::span<Variant> args = {});
  bool HasSinks() const { return !sinks_.empty(); }

  // A token that lives exactly as long as this object; guards watch it.
  std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  std::vector<EventSink*> sinks_;
  std::shared_ptr<char> life_;
};

// An ObjectRef for an object whose life is owned elsewhere (a Qt widget, a window):
// once the object is gone every use raises 91 instead of touching freed memory.
ObjectRef Unowned(Object* object);
// The object behind a guard, or the object itself; nullptr once a guarded object is gone.
Object* Resolve(const ObjectRef& ref);

// Late-bound calls through a Variant holding an object: raise 91 for Nothing, 424 for non-objects.
Variant InvokeMember(const Variant& target, const QString& member, InvokeKind kind, std::span<Variant> args);
// The value of an object's default member (raises 91 for Nothing); any other value as it is.
Variant DefaultValue(const Variant& v);

}  // namespace automation
