#include "library/field_values.h"

#include "platform/automation/byte_array.h"

namespace library {

int FieldValues::IndexOf(const QString& name) const { return index_.value(name.toLower(), -1); }

int FieldValues::Add(const QString& name) {
  const int i = IndexOf(name);
  if (i >= 0) return i;
  names_ << name;
  values_.emplace_back();
  bytes_.emplace_back();
  index_.insert(name.toLower(), int(names_.size()) - 1);
  return int(names_.size()) - 1;
}

automation::Variant FieldValues::Value(const QString& name) const {
  const int i = IndexOf(name);
  if (i < 0) return automation::Variant();
  if (bytes_[size_t(i)]) return automation::BytesToVariant(*bytes_[size_t(i)]);
  return values_[size_t(i)];
}

QString FieldValues::Text(const QString& name) const {
  const automation::Variant value = Value(name);
  return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

void FieldValues::Set(const QString& name, const automation::Variant& value) {
  const int i = Add(name);
  values_[size_t(i)] = value;
  bytes_[size_t(i)].reset();
}

void FieldValues::SetBytes(const QString& name, const QByteArray& bytes) {
  const int i = Add(name);
  values_[size_t(i)] = automation::Variant();
  bytes_[size_t(i)] = bytes;
}

const QByteArray* FieldValues::Bytes(const QString& name) const { return BytesAt(IndexOf(name)); }

const QByteArray* FieldValues::BytesAt(int index) const {
  if (index < 0 || index >= int(bytes_.size()) || !bytes_[size_t(index)]) return nullptr;
  return &*bytes_[size_t(index)];
}

void FieldValues::CopyFrom(const FieldValues& source, const QString& name) {
  if (const QByteArray* bytes = source.Bytes(name))
    SetBytes(name, *bytes);
  else
    Set(name, source.Value(name));
}

void FieldValues::Remove(const QString& name) {
  const int i = IndexOf(name);
  if (i < 0) return;
  names_.removeAt(i);
  values_.erase(values_.begin() + i);
  bytes_.erase(bytes_.begin() + i);
  index_.clear();
  for (int k = 0; k < names_.size(); ++k) index_.insert(names_[k].toLower(), k);
}

}  // namespace library
