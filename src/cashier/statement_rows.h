#pragma once
// The rows of a statement read value by value straight from the database, for reports of many
// rows that only write cells: a recordset would first copy every value of every row. Each value
// reads as a recordset's field of the given type would give it.

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/data/sqlite_db.h"

namespace data {
class Connection;
}

namespace cashier {

class StatementRows {
 public:
  StatementRows(data::Connection& connection, const QString& jetSql);

  bool Next();  // to the next row; false after the last
  // The column of that name; -1 when the statement has none.
  int Column(const QString& name) const;

  bool IsNull(int column) const;
  // A text column's value, empty for Null. A text the column held in the row before is given as
  // the same string, so a column of few texts takes no memory per row.
  QString Text(int column);
  // Whether the column holds what it held when Text or Repeated last looked at it (a date of the
  // row above, which need not be read again).
  bool Repeated(int column);
  // The value as a recordset's field of `adoType` reads it.
  automation::Variant Value(int column, int adoType) const;

 private:
  data::Statement statement_;
  struct LastText {
    bool seen = false, null = false;
    QByteArray bytes;
    QString text;
  };
  std::vector<LastText> last_;
};

}  // namespace cashier
