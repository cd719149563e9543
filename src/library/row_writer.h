#pragma once
// Appending rows to one table of the account set in one pass: the table's columns are read
// once, and every set of column names gets one prepared statement that all rows with those
// names reuse, so a template of thousands of elements is written without a query per row.

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/data/schema_changes.h"

namespace data {
class Connection;
class Statement;
}  // namespace data

namespace library {

class FieldValues;

class RowWriter {
 public:
  RowWriter(data::Connection& connection, const QString& table);
  ~RowWriter();

  // Appends a row with the named columns; the others take their defaults. A value is converted
  // to its column's type as a field assignment converts it; a Null for a column that cannot hold
  // one takes the default. Throws data::DataError for a value the column cannot take (text in a
  // number column, a text longer than a TEXT(n) column allows) and for a column the table lacks.
  void Append(const FieldValues& row);

 private:
  data::Statement& StatementFor(const std::vector<const data::TableColumn*>& columns);

  data::Connection& connection_;
  QString table_;
  std::vector<data::TableColumn> columns_;
  QHash<QString, const data::TableColumn*> byName_;  // lower-case name → column
  std::map<QString, std::unique_ptr<data::Statement>> statements_;
};

}  // namespace library
