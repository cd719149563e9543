#include "elements/property_bag.h"

#include "elements/font_object.h"

#include <algorithm>

namespace elements {

using automation::Variant;

bool SameStoredValue(const Variant& a, const Variant& b) {
  if (a.isObject() || b.isObject()) {
    const auto* fa = dynamic_cast<const StdFont*>(a.isObject() ? a.rawObject().get() : nullptr);
    const auto* fb = dynamic_cast<const StdFont*>(b.isObject() ? b.rawObject().get() : nullptr);
    if (fa && fb) return fa->font() == fb->font();
    return a.isObject() && b.isObject() && a.rawObject() == b.rawObject();
  }
  // Null and byte blocks (pictures) are values like any other: never a type mismatch here.
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  if (a.isArray() || b.isArray()) return false;
  if (a.isString() != b.isString()) return false;
  if (a.isString()) return a.rawString() == b.rawString();
  if (a.isEmpty() || b.isEmpty()) return a.isEmpty() == b.isEmpty();
  if (a.type() == automation::vbBoolean || b.type() == automation::vbBoolean) return a.type() == b.type() && a.rawBool() == b.rawBool();
  return a.toDouble() == b.toDouble();
}

Variant PropertyBag::ReadProperty(const QString& name, const Variant& defaultValue) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e.value;
  return defaultValue;
}

void PropertyBag::WriteProperty(const QString& name, const Variant& value, const Variant& defaultValue) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  if (SameStoredValue(value, defaultValue)) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  if (it != entries_.end())
    it->value = value.value();
  else
    entries_.push_back({name, value.value()});
}

bool PropertyBag::Contains(const QString& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

QStringList PropertyBag::Keys() const {
  QStringList keys;
  for (const Entry& e : entries_) keys << e.name;
  return keys;
}

}  // namespace elements
