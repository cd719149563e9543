#pragma once
// Appending rows to one table of the account set in one pass: the table's columns are read
// once, and every set of column names gets one prepared statement that all rows with those
// names reuse, so a template of thousands of elements is written without a query per row.

#include <QHash>
#include <QStringList>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "library/caseless_name.h"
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

  // Appends a row with the named columns; the others, and those left Empty, take their defaults. A value is converted
  // to its column's type as a field assignment converts it; a Null for a column that cannot hold
  // one takes the default. Throws data::DataError for a value the column cannot take (text in a
  // number column, a text longer than a TEXT(n) column allows) and for a column the table lacks.
  void Append(const FieldValues& row);

 private:
  data::Statement& StatementFor(const std::vector<const data::TableColumn*>& columns);
  // The table's column of each of the row's names; looked up again only when the row's names
  // differ from the previous row's.
  const std::vector<const data::TableColumn*>& ColumnsOf(const FieldValues& row);

  data::Connection& connection_;
  QString table_;
  std::vector<data::TableColumn> columns_;
  QHash<CaselessName, const data::TableColumn*> byName_;
  std::map<std::vector<const data::TableColumn*>, std::unique_ptr<data::Statement>> statements_;
  QStringList lastNames_;
  std::vector<const data::TableColumn*> lastColumns_;
};

}  // namespace library
