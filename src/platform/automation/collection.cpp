#include "platform/automation/collection.h"

#include "platform/automation/error.h"
#include "platform/automation/member_table.h"

namespace automation {

namespace {
const Members<Collection>& Table() {
  static const Members<Collection> table = [] {
    Members<Collection> t;
    t.method("Add", 1, 4, [](Collection& c, std::span<Variant> a) {
       auto arg = [&a](size_t i) { return i < a.size() ? a[i].value() : Variant::Missing(); };
       c.Add(arg(0), arg(1), arg(2), arg(3));
       return Variant();
     })
        .indexedProperty("Item", 1, 1, [](Collection& c, std::span<Variant> i) { return c.Item(i[0]); })
        .property("Count", [](Collection& c) { return Variant(int32_t(c.Count())); })
        .method("Remove", 1, 1, [](Collection& c, std::span<Variant> a) {
          c.Remove(a[0]);
          return Variant();
        })
        .defaultMember("Item");
    return t;
  }();
  return table;
}

bool Given(const Variant& v) { return !v.isMissing() && !v.isEmpty(); }
}  // namespace

Variant Collection::Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) {
  return Table().invoke(*this, member, kind, args);
}

std::vector<Variant> Collection::Enumerate() {
  std::vector<Variant> out;
  out.reserve(items_.size());
  for (const Entry& e : items_) out.push_back(e.item);
  return out;
}

int Collection::position(const Variant& indexOrKey) const {
  const Variant& v = indexOrKey.deref();
  if (v.isString()) {
    const QString& key = v.rawString();
    for (size_t i = 0; i < items_.size(); ++i)
      if (!items_[i].key.isEmpty() && items_[i].key.compare(key, Qt::CaseInsensitive) == 0) return int(i);
    RaiseError(err::InvalidCall);
  }
  int32_t index = v.toLong();
  if (index < 1 || index > Count()) RaiseError(err::SubscriptOutOfRange);
  return index - 1;
}

void Collection::Add(const Variant& item, const Variant& key, const Variant& before, const Variant& after) {
  Entry entry{item.value(), Given(key) ? key.toString() : QString()};
  if (!entry.key.isEmpty()) {
    for (const Entry& e : items_)
      if (e.key.compare(entry.key, Qt::CaseInsensitive) == 0) RaiseError(err::DuplicateKey);
  }
  if (Given(before) && Given(after)) RaiseError(err::InvalidCall);
  size_t at = items_.size();
  if (Given(before)) at = size_t(position(before));
  else if (Given(after)) at = size_t(position(after)) + 1;
  items_.insert(items_.begin() + ptrdiff_t(at), std::move(entry));
}

Variant Collection::Item(const Variant& indexOrKey) const { return items_[size_t(position(indexOrKey))].item; }

void Collection::Remove(const Variant& indexOrKey) { items_.erase(items_.begin() + position(indexOrKey)); }

}  // namespace automation
