#pragma once
// The key/value store an element keeps its properties in: one entry per property under the
// property's name, read and written with the same default, so a value at its default is not stored.

#include "platform/automation/variant.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace elements {

class PropertyBag {
 public:
  automation::Variant ReadProperty(const QString& name, const automation::Variant& defaultValue) const;
  // Stores the value, or removes the entry when the value equals the default.
  void WriteProperty(const QString& name, const automation::Variant& value, const automation::Variant& defaultValue);

  bool Contains(const QString& name) const;
  // The stored keys in the order they were first written.
  QStringList Keys() const;
  bool IsEmpty() const { return entries_.empty(); }

 private:
  struct Entry {
    QString name;
    automation::Variant value;
  };
  std::vector<Entry> entries_;
};

// Equal as stored values: same kind of value and same content (fonts compare as fonts).
bool SameStoredValue(const automation::Variant& a, const automation::Variant& b);

}  // namespace elements
