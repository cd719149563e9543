#include "library/field_values.h"

namespace library {

int FieldValues::IndexOf(const QString& name) const {
  for (int i = 0; i < names_.size(); ++i)
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

automation::Variant FieldValues::Value(const QString& name) const {
  const int i = IndexOf(name);
  return i < 0 ? automation::Variant() : values_[size_t(i)];
}

QString FieldValues::Text(const QString& name) const {
  const automation::Variant value = Value(name);
  return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

void FieldValues::Set(const QString& name, const automation::Variant& value) {
  const int i = IndexOf(name);
  if (i >= 0) {
    values_[size_t(i)] = value;
    return;
  }
  names_ << name;
  values_.push_back(value);
}

void FieldValues::Remove(const QString& name) {
  const int i = IndexOf(name);
  if (i < 0) return;
  names_.removeAt(i);
  values_.erase(values_.begin() + i);
}

}  // namespace library
