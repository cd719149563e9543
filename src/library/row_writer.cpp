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
             QStringLiteral("字段 '%1' 太小而不能接受所要添加的数据的数量（最多%2个字符）。").arg(column).arg(size));
}

}  // namespace

RowWriter::RowWriter(data::Connection& connection, const QString& table)
    : connection_(connection), table_(table),
      columns_(data::ReadTableColumns(connection.handle(), QStringLiteral("main"), table)) {
  for (const data::TableColumn& column : columns_) byName_.insert(column.name.toLower(), &column);
}

RowWriter::~RowWriter() = default;

data::Statement& RowWriter::StatementFor(const std::vector<const data::TableColumn*>& columns) {
  QStringList names, places;
  for (size_t i = 0; i < columns.size(); ++i) {
    names << data::SqlName(columns[i]->name);
    places << QStringLiteral("?%1").arg(i + 1);
  }
  const QString key = names.join(QLatin1Char(','));
  std::unique_ptr<data::Statement>& statement = statements_[key];
  if (!statement) {
    const QString sql = columns.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(data::SqlName(table_))
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(data::SqlName(table_), key, places.join(QLatin1Char(',')));
    statement = std::make_unique<data::Statement>(connection_.handle(), sql);
  }
  return *statement;
}

void RowWriter::Append(const FieldValues& row) {
  std::vector<const data::TableColumn*> columns;
  std::vector<automation::Variant> values;
  std::vector<const QByteArray*> bytes;  // a binary value kept as bytes, bound as they are
  for (int i = 0; i < row.Names().size(); ++i) {
    const QString& name = row.Names()[i];
    const data::TableColumn* column = byName_.value(name.toLower());
    if (!column)
      data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("表 '%1' 中没有字段 '%2'。").arg(table_, name));
    const QByteArray* raw = row.BytesAt(i);
    const bool binary = column->type.adoType == data::AdoType::VarBinary || column->type.adoType == data::AdoType::LongVarBinary;
    if (raw && binary) {
      columns.push_back(column);
      values.emplace_back();
      bytes.push_back(raw);
      continue;
    }
    const automation::Variant value =
        data::CoerceToFieldType(raw ? automation::BytesToVariant(*raw) : row.Values()[size_t(i)], column->type.adoType);
    if (value.isNull() && column->notNull && !column->defaultSql.isEmpty()) continue;
    if (column->type.adoType == data::AdoType::VarWChar && !value.isNull() &&
        value.toString().size() > column->type.definedSize)
      TooLong(column->name, column->type.definedSize);
    columns.push_back(column);
    values.push_back(value);
    bytes.push_back(nullptr);
  }
  data::Statement& insert = StatementFor(columns);
  insert.Reset();
  for (size_t i = 0; i < values.size(); ++i) {
    if (bytes[i])
      sqlite3_bind_blob64(insert.get(), int(i) + 1, bytes[i]->constData(), sqlite3_uint64(bytes[i]->size()), SQLITE_STATIC);
    else
      insert.Bind(int(i) + 1, values[i]);
  }
  insert.Step();
  insert.Reset();
}

}  // namespace library
