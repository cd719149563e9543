#include "library/library_sql.h"

#include <algorithm>

#include "library/field_values.h"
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
  // A Null for a column that cannot hold one (a Yes/No column of an older file) takes the
  // column's default, as a column the row does not name would.
  QStringList names;
  std::vector<automation::Variant> values;
  const std::vector<data::TableColumn> columns = data::ReadTableColumns(connection.handle(), QStringLiteral("main"), table);
  for (int i = 0; i < row.Names().size(); ++i) {
    const automation::Variant& value = row.Values()[size_t(i)];
    const auto column = std::find_if(columns.begin(), columns.end(), [&](const data::TableColumn& c) {
      return c.name.compare(row.Names()[i], Qt::CaseInsensitive) == 0;
    });
    if (value.isNull() && column != columns.end() && column->notNull && !column->defaultSql.isEmpty()) continue;
    names << row.Names()[i];
    values.push_back(value);
  }
  auto rows = data::Recordset::Create();
  rows->Open(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table), connection.shared_from_this(), data::adOpenKeyset,
             data::adLockOptimistic);
  rows->AddNew(names, values);
  rows->Update();
  rows->Close();
}

QString RecordTable(const QString& templateName) { return data::SqlName(QStringLiteral("票据查询_") + templateName); }

QString BatchTable(const QString& templateName) { return data::SqlName(QStringLiteral("批量套打_") + templateName); }

}  // namespace library
