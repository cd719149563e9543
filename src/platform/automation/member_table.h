#pragma once
// A table of members by name (case-insensitive) so C++ objects declare properties and methods once:
//
//   static const auto table = automation::Members<Field>()
//       .property("Value", [](Field& f) { return f.value; }, [](Field& f, const Variant& v) { f.value = v; })
//       .method("AppendChunk", 1, 1, [](Field& f, std::span<Variant> a) { ...; return Variant(); })
//       .defaultMember("Value");
//   Variant Field::Invoke(const QString& m, InvokeKind k, std::span<Variant> a) { return table.invoke(*this, m, k, a); }

#include "platform/automation/object.h"

#include <QHash>
#include <functional>

namespace automation {

class MemberTableBase {
 public:
  using Getter = std::function<Variant(Object&, std::span<Variant> indices)>;
  using Setter = std::function<void(Object&, std::span<Variant> indices, const Variant& value)>;
  using Method = std::function<Variant(Object&, std::span<Variant> args)>;

  struct Member {
    QString name;
    QString lowered;  // the name as matched without case
    Getter get;      // property get (with indices for an indexed property)
    Setter let;      // property let; also used for Set unless `set` is given
    Setter set;
    Method method;
    int minArgs = 0;  // method arguments, or indices of a property
    int maxArgs = 0;
  };

  const Member* find(const QString& name) const;
  // The member spelled exactly so, without folding; nullptr for any other spelling.
  const Member* findDeclared(const QString& name) const;
  // The member of a name already lowered (toLower).
  const Member* findLowered(const QString& lowered) const;
  // Dispatches to the member: raises 438 (no such member or wrong kind) or 450 (argument count).
  Variant invoke(Object& self, const QString& name, InvokeKind kind, std::span<Variant> args) const;
  // The same for a member already found (of this table or another).
  static Variant invokeMember(Object& self, const Member* m, InvokeKind kind, std::span<Variant> args);
  bool has(const QString& name) const { return find(name) != nullptr; }
  QStringList names() const;
  // The members that are methods (a script calls them), in their order.
  QStringList methodNames() const;

 protected:
  Member& add(const QString& name);
  // Callers nearly always spell a member as it was declared: that spelling is found as it
  // stands, and only another spelling is lowered.
  QHash<QString, int> declared_;  // name as declared -> members_ slot
  QHash<QString, int> index_;     // lowered name -> members_ slot
  std::vector<Member> members_;
  QString default_;
};

template <class T>
class Members : public MemberTableBase {
 public:
  // Read-only or read-write property without indices.
  Members& property(const QString& name, std::function<Variant(T&)> get,
                    std::function<void(T&, const Variant&)> let = {}) {
    Member& m = add(name);
    if (get) m.get = [get](Object& o, std::span<Variant>) { return get(static_cast<T&>(o)); };
    if (let) m.let = [let](Object& o, std::span<Variant>, const Variant& v) { let(static_cast<T&>(o), v); };
    return *this;
  }
  // Object property assigned with Set.
  Members& objectProperty(const QString& name, std::function<Variant(T&)> get,
                          std::function<void(T&, const Variant&)> set = {}) {
    property(name, std::move(get));
    if (set) find_(name).set = [set](Object& o, std::span<Variant>, const Variant& v) { set(static_cast<T&>(o), v); };
    return *this;
  }
  // Property with indices (Fields(i), Cell(row, col)).
  Members& indexedProperty(const QString& name, int minIndices, int maxIndices,
                           std::function<Variant(T&, std::span<Variant>)> get,
                           std::function<void(T&, std::span<Variant>, const Variant&)> let = {}) {
    Member& m = add(name);
    m.minArgs = minIndices;
    m.maxArgs = maxIndices;
    if (get) m.get = [get](Object& o, std::span<Variant> i) { return get(static_cast<T&>(o), i); };
    if (let) m.let = [let](Object& o, std::span<Variant> i, const Variant& v) { let(static_cast<T&>(o), i, v); };
    return *this;
  }
  Members& method(const QString& name, int minArgs, int maxArgs, std::function<Variant(T&, std::span<Variant>)> fn) {
    Member& m = add(name);
    m.minArgs = minArgs;
    m.maxArgs = maxArgs;
    m.method = [fn](Object& o, std::span<Variant> a) { return fn(static_cast<T&>(o), a); };
    return *this;
  }
  // The member used when the object is read or called without a member name.
  Members& defaultMember(const QString& name) {
    default_ = name;
    return *this;
  }

 private:
  Member& find_(const QString& name) { return members_[index_.value(name.toLower())]; }
};

}  // namespace automation
