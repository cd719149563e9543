#pragma once
// Which columns of an account set are declared as floating numbers (DOUBLE, SINGLE), so that the
// translator adds them as Jet adds Double values: as numbers, not as money. A Currency amount and a
// Double value can hold the same number; only the declaration tells them apart.

#include <QSet>
#include <QString>
#include <sqlite3.h>

namespace data {

struct FloatColumns {
  QSet<QString> tables;     // every table of the main database, lower case
  QSet<QString> qualified;  // "table.column", lower case, declared as a float
  QSet<QString> anywhere;   // column names declared as a float in every table that has them

  // Whether `column` (of the table or alias `qualifier`, empty when unqualified) is a float column.
  // An unqualified name, or one behind an alias, is a float only when no table declares it as
  // anything else.
  bool IsFloat(const QString& qualifier, const QString& column) const;
};

// Reads the declarations of the main database's tables.
FloatColumns ReadFloatColumns(sqlite3* db);

}  // namespace data
