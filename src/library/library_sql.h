#pragma once
// Small helpers for the statements of the template library: one transaction around a command
// that runs several statements, and questions about tables and rows.

#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace library {

class FieldValues;

// Begins a transaction; commits with Commit(), rolls back when left without it (an exception).
class Transaction {
 public:
  explicit Transaction(data::Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  data::Connection& connection_;
  bool open_ = true;
};

// Whether the account set holds a table of this name.
bool TableExists(data::Connection& connection, const QString& table);

// Whether the statement returns at least one row.
bool HasRow(data::Connection& connection, const QString& sql);

// The first column of every row the statement returns, as text.
QStringList FirstColumn(data::Connection& connection, const QString& sql);

// Appends one row with the named columns; the others take their defaults.
void AppendRow(data::Connection& connection, const QString& table, const FieldValues& row);

// "[票据查询_" + name + "]" and "[批量套打_" + name + "]", bracketed safely.
QString RecordTable(const QString& templateName);
QString BatchTable(const QString& templateName);

}  // namespace library
