#include "library/library_sql.h"

#include <algorithm>

#include "library/field_values.h"
#include "library/row_writer.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema_changes.h"
#include "platform/data/sql_quote.h"

namespace library {

Transaction::Transaction(data::Connection& connection) : connection_(connection) { connection_.BeginTrans(); }

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.RollbackTrans();
  } catch (...) {
    // The connection is gone; nothing is left to undo.
  }
}

void Transaction::Commit() {
  connection_.CommitTrans();
  open_ = false;
}

bool TableExists(data::Connection& connection, const QString& table) {
  const auto rows = connection.OpenSchema(data::adSchemaTables, {automation::Variant(), automation::Variant(),
                                                                 automation::Variant(table)});
  return !rows->Eof();
}

bool HasRow(data::Connection& connection, const QString& sql) { return !connection.Execute(sql)->Eof(); }

QStringList FirstColumn(data::Connection& connection, const QString& sql) {
  QStringList values;
  const auto rows = connection.Execute(sql);
  for (; !rows->Eof(); rows->MoveNext()) values << rows->Fields().Item(0).Value().toString();
  return values;
}

void AppendRow(data::Connection& connection, const QString& table, const FieldValues& row) {
  RowWriter(connection, table).Append(row);
  connection.AfterWrite();
}

QString RecordTable(const QString& templateName) { return data::SqlName(QStringLiteral("票据查询_") + templateName); }

QString BatchTable(const QString& templateName) { return data::SqlName(QStringLiteral("批量套打_") + templateName); }

}  // namespace library
