#include "library/field_values.h"

#include <algorithm>

#include "platform/automation/byte_array.h"

namespace library {

FieldValues::FieldValues(const QStringList& names) {
  for (const QString& name : names) Add(name);
}

int FieldValues::IndexOf(const QString& name) const { return index_.value(CaselessName{name}, -1); }

int FieldValues::Add(const QString& name) {
  const int i = IndexOf(name);
  if (i >= 0) return i;
  names_ << name;
  values_.emplace_back();
  index_.insert(CaselessName{name}, int(names_.size()) - 1);
  return int(names_.size()) - 1;
}

automation::Variant FieldValues::Value(const QString& name) const {
  const int i = IndexOf(name);
  if (i < 0) return automation::Variant();
  if (const QByteArray* bytes = BytesAt(i)) return automation::BytesToVariant(*bytes);
  return values_[size_t(i)];
}

QString FieldValues::Text(const QString& name) const {
  const automation::Variant value = Value(name);
  return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

void FieldValues::Set(const QString& name, const automation::Variant& value) { SetAt(Add(name), value); }

void FieldValues::SetBytes(const QString& name, const QByteArray& bytes) { SetBytesAt(Add(name), bytes); }

void FieldValues::SetAt(int index, const automation::Variant& value) {
  values_[size_t(index)] = value;
  DropBytes(index);
}

void FieldValues::SetBytesAt(int index, const QByteArray& bytes) {
  values_[size_t(index)] = automation::Variant();
  for (auto& [at, kept] : bytes_) {
    if (at != index) continue;
    kept = bytes;
    return;
  }
  bytes_.emplace_back(index, bytes);
}

void FieldValues::DropBytes(int index) {
  if (bytes_.empty()) return;
  bytes_.erase(std::remove_if(bytes_.begin(), bytes_.end(), [&](const auto& kept) { return kept.first == index; }),
               bytes_.end());
}

const QByteArray* FieldValues::Bytes(const QString& name) const { return BytesAt(IndexOf(name)); }

const QByteArray* FieldValues::BytesAt(int index) const {
  for (const auto& [at, kept] : bytes_)
    if (at == index) return &kept;
  return nullptr;
}

void FieldValues::CopyFrom(const FieldValues& source, const QString& name) { CopyAt(Add(name), source, name); }

void FieldValues::CopyAt(int index, const FieldValues& source, const QString& name) {
  CopyAt(index, source, source.IndexOf(name));
}

void FieldValues::CopyAt(int index, const FieldValues& source, int from) {
  if (from < 0)
    SetAt(index, automation::Variant());
  else if (const QByteArray* bytes = source.BytesAt(from))
    SetBytesAt(index, *bytes);
  else
    SetAt(index, source.values_[size_t(from)]);
}

void FieldValues::Remove(const QString& name) {
  const int i = IndexOf(name);
  if (i < 0) return;
  DropBytes(i);
  for (auto& kept : bytes_)
    if (kept.first > i) --kept.first;
  names_.removeAt(i);
  values_.erase(values_.begin() + i);
  index_.clear();
  for (int k = 0; k < names_.size(); ++k) index_.insert(CaselessName{names_[k]}, k);
}

}  // namespace library
