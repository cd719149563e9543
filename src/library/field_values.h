#pragma once
// The values of one row by column name, in the order they were set. Binary values (pictures)
// may be kept as plain bytes, so that a background of megabytes is not turned into a Variant
// per byte on its way from a template file into the account set. Rows copied from one row share
// its column names (until a copy adds a column of its own), so thousands of rows of one table
// cost one set of names, and their values can be set by position.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "library/caseless_name.h"
#include "platform/automation/variant.h"

namespace library {

class FieldValues {
 public:
  FieldValues() = default;
  // A row with these columns, each Empty.
  explicit FieldValues(const QStringList& names);

  bool Has(const QString& name) const { return IndexOf(name) >= 0; }
  // The position of a column (names compared without case), -1 when the row has none.
  int IndexOf(const QString& name) const;
  // Empty when the row has no such column; a value kept as bytes comes as a Byte() array.
  automation::Variant Value(const QString& name) const;
  // The value as text; Null and a missing column give the empty text.
  QString Text(const QString& name) const;
  // Sets a column, replacing its value when it is there.
  void Set(const QString& name, const automation::Variant& value);
  // Sets a binary column to these bytes, kept as they are.
  void SetBytes(const QString& name, const QByteArray& bytes);
  // The same for the column at `index` (0 … Names().size() - 1).
  void SetAt(int index, const automation::Variant& value);
  void SetBytesAt(int index, const QByteArray& bytes);
  // The bytes of a column set with SetBytes; null otherwise.
  const QByteArray* Bytes(const QString& name) const;
  const QByteArray* BytesAt(int index) const;
  // Sets `name` (or the column at `index`) to the value `source` has for `name` (bytes stay bytes).
  void CopyFrom(const FieldValues& source, const QString& name);
  void CopyAt(int index, const FieldValues& source, const QString& name);
  // The same with the column's position in `source` (-1: it has none, the column becomes Empty).
  void CopyAt(int index, const FieldValues& source, int from);
  void Remove(const QString& name);

  const QStringList& Names() const { return names_; }
  const std::vector<automation::Variant>& Values() const { return values_; }

 private:
  int Add(const QString& name);
  void DropBytes(int index);

  QStringList names_;
  std::vector<automation::Variant> values_;
  // The columns kept as bytes, by position (most rows have none).
  std::vector<std::pair<int, QByteArray>> bytes_;
  QHash<CaselessName, int> index_;  // name → position
};

}  // namespace library
