#pragma once
// The values of one row by column name, in the order they were set.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/automation/variant.h"

namespace library {

class FieldValues {
 public:
  bool Has(const QString& name) const { return IndexOf(name) >= 0; }
  // Empty when the row has no such column.
  automation::Variant Value(const QString& name) const;
  // The value as text; Null and a missing column give the empty text.
  QString Text(const QString& name) const;
  // Sets a column, replacing its value when it is there.
  void Set(const QString& name, const automation::Variant& value);
  void Remove(const QString& name);

  const QStringList& Names() const { return names_; }
  const std::vector<automation::Variant>& Values() const { return values_; }

 private:
  int IndexOf(const QString& name) const;

  QStringList names_;
  std::vector<automation::Variant> values_;
};

}  // namespace library
