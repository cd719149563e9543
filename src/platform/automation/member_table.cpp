#include "platform/automation/member_table.h"

#include "platform/automation/error.h"

namespace automation {

MemberTableBase::Member& MemberTableBase::add(const QString& name) {
  QString key = name.toLower();
  auto it = index_.constFind(key);
  if (it != index_.constEnd()) return members_[*it];
  declared_.insert(name, int(members_.size()));
  index_.insert(key, int(members_.size()));
  members_.push_back(Member{name, key, {}, {}, {}, {}, 0, 0});
  return members_.back();
}

const MemberTableBase::Member* MemberTableBase::findDeclared(const QString& name) const {
  const auto it = declared_.constFind(name);
  return it == declared_.constEnd() ? nullptr : &members_[*it];
}

const MemberTableBase::Member* MemberTableBase::findLowered(const QString& lowered) const {
  const auto it = index_.constFind(lowered);
  return it == index_.constEnd() ? nullptr : &members_[*it];
}

const MemberTableBase::Member* MemberTableBase::find(const QString& name) const {
  if (const Member* declared = findDeclared(name)) return declared;
  return findLowered(name.toLower());
}

QStringList MemberTableBase::names() const {
  QStringList list;
  for (const Member& m : members_) list << m.name;
  return list;
}

QStringList MemberTableBase::methodNames() const {
  QStringList list;
  for (const Member& m : members_)
    if (m.method) list << m.name;
  return list;
}

Variant MemberTableBase::invoke(Object& self, const QString& name, InvokeKind kind, std::span<Variant> args) const {
  return invokeMember(self, find(name.isEmpty() ? default_ : name), kind, args);
}

Variant MemberTableBase::invokeMember(Object& self, const Member* m, InvokeKind kind, std::span<Variant> args) {
  if (!m) RaiseError(err::NoSuchMember);
  auto checkCount = [m](size_t n) {
    if (int(n) < m->minArgs || int(n) > m->maxArgs) RaiseError(err::WrongArgumentCount);
  };
  switch (kind) {
    case InvokeKind::PropertyGet:
    case InvokeKind::Method:
      // A property read with parentheses and a method used as a value are both allowed, as late binding does.
      if (m->method && (kind == InvokeKind::Method || !m->get)) {
        checkCount(args.size());
        return m->method(self, args);
      }
      if (m->get) {
        checkCount(args.size());
        return m->get(self, args);
      }
      RaiseError(err::NoSuchMember);
    case InvokeKind::PropertyLet:
    case InvokeKind::PropertySet: {
      const Setter& setter = (kind == InvokeKind::PropertySet && m->set) ? m->set : m->let;
      if (!setter) {
        // Only an object property takes Set; only a value property takes Let.
        if (kind == InvokeKind::PropertyLet && m->set) RaiseError(err::IllegalAssignment);
        RaiseError(err::NoSuchMember);
      }
      if (args.empty()) RaiseError(err::WrongArgumentCount);
      checkCount(args.size() - 1);
      setter(self, args.first(args.size() - 1), args.back().value());
      return Variant();
    }
  }
  RaiseError(err::NoSuchMember);
}

}  // namespace automation
