/*
 * Appends rows to one SQLite table, matching values to columns by name and converting them to each
 * column's type. The constructor reads the table's columns once; for each row the names are
 * resolved to columns, values left out are dropped, and an INSERT for exactly the remaining
 * columns is run. Both the last name lookup and the prepared statements are cached, so a long run
 * of similar rows avoids repeated work. The caches hold pointers into the column list, which must
 * therefore not change after construction.
 */
#include "library/row_writer.h"

#include "library/field_values.h"
#include "platform/automation/byte_array.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/sqlite_values.h"

namespace library {

namespace {

// Jet's refusal of a text longer than its column.
[[noreturn]] void TooLong(const QString& column, int size) {
  data::Fail(data::ErrorNumber::Unspecified,
             QStringLiteral("字段 '%1' 太小而不能接受所要添加的数据的数量（最多%2个字符）。").arg(column, QString::number(size)));
}

}  // namespace

RowWriter::RowWriter(data::Connection& connection, const QString& table)
    : connection_(connection), table_(table),
      columns_(data::ReadTableColumns(connection.handle(), QStringLiteral("main"), table)) {
  for (const data::TableColumn& column : columns_) byName_.insert(CaselessName{column.name}, &column);
}

RowWriter::~RowWriter() = default;

// Prepares one INSERT per distinct list of columns and reuses it. The order counts too: the same
// columns in another order get their own statement.
data::Statement& RowWriter::StatementFor(const std::vector<const data::TableColumn*>& columns) {
  std::unique_ptr<data::Statement>& statement = statements_[columns];
  if (!statement) {
    QStringList names, places;
    for (size_t i = 0; i < columns.size(); ++i) {
      names << data::SqlName(columns[i]->name);
      // Numbered from 1 to match the bind positions in Append: columns[0] becomes ?1.
      places << QStringLiteral("?%1").arg(i + 1);
    }
    // SQLite does not accept an empty column list, so a row without values needs this form.
    const QString sql = columns.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(data::SqlName(table_))
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(data::SqlName(table_), names.join(QLatin1Char(',')),
                                                   places.join(QLatin1Char(',')));
    statement = std::make_unique<data::Statement>(connection_.handle(), sql);
  }
  return *statement;
}

const std::vector<const data::TableColumn*>& RowWriter::ColumnsOf(const FieldValues& row) {
  if (row.Names() == lastNames_) return lastColumns_;  // rows of one file share their names
  // Emptied first and set again only after every name is resolved. If an unknown name aborts the
  // loop, the next row with those names is looked up afresh instead of using a half-filled list.
  lastNames_.clear();
  lastColumns_.clear();
  for (const QString& name : row.Names()) {
    const data::TableColumn* column = byName_.value(CaselessName{name});
    if (!column)
      data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("表 '%1' 中没有字段 '%2'。").arg(table_, name));
    lastColumns_.push_back(column);
  }
  lastNames_ = row.Names();
  return lastColumns_;
}

void RowWriter::Append(const FieldValues& row) {
  const std::vector<const data::TableColumn*>& rowColumns = ColumnsOf(row);
  // These three lists run in parallel: entry i of each belongs to parameter i + 1.
  std::vector<const data::TableColumn*> columns;
  std::vector<automation::Variant> values;
  std::vector<const QByteArray*> bytes;  // a binary value kept as bytes, bound as they are
  for (size_t i = 0; i < rowColumns.size(); ++i) {
    const data::TableColumn* column = rowColumns[i];
    const QByteArray* raw = row.BytesAt(int(i));
    // Leaves the column out of the INSERT, so its default applies; an explicit null is treated
    // differently below.
    if (!raw && row.Values()[i].isEmpty()) continue;  // never given
    const bool binary = column->type.adoType == data::AdoType::VarBinary || column->type.adoType == data::AdoType::LongVarBinary;
    if (raw && binary) {
      columns.push_back(column);
      // A placeholder that keeps the lists aligned; the bytes are bound in its stead.
      values.emplace_back();
      bytes.push_back(raw);
      continue;
    }
    const automation::Variant value =
        data::CoerceToFieldType(raw ? automation::BytesToVariant(*raw) : row.Values()[i], column->type.adoType);
    // A null for a required column gives way to the column's default. In other columns it is
    // passed on as null.
    if (value.isNull() && column->notNull && !column->defaultSql.isEmpty()) continue;
    // SQLite does not enforce a declared text length, so it is checked here, before anything is
    // bound. With a size of 10, ten UTF-16 units pass and eleven are refused.
    if (column->type.adoType == data::AdoType::VarWChar && !value.isNull() &&
        value.toString().size() > column->type.definedSize)
      TooLong(column->name, column->type.definedSize);
    columns.push_back(column);
    values.push_back(value);
    bytes.push_back(nullptr);
  }
  data::Statement& insert = StatementFor(columns);
  // SQLite rejects binding on a statement that was stepped but not reset, which an earlier Append
  // leaves behind if its Step fails.
  insert.Reset();
  for (size_t i = 0; i < values.size(); ++i) {
    // SQLITE_STATIC makes SQLite read the bytes in place without a copy, so the row must stay
    // unchanged until Step has finished. Each use of the statement binds all its parameters again,
    // so none carries over from an earlier row.
    if (bytes[i])
      sqlite3_bind_blob64(insert.get(), int(i) + 1, bytes[i]->constData(), sqlite3_uint64(bytes[i]->size()), SQLITE_STATIC);
    else
      insert.Bind(int(i) + 1, values[i]);
  }
  insert.Step();
  insert.Reset();
}

}  // namespace library
