/*
 * Runs one Jet query, translated for SQLite, as a forward-only cursor. Next must return true
 * before a column is read, and Text and Repeated share a per-column memory of the last value
 * looked at.
 */
#include "cashier/statement_rows.h"

#include <cstring>

#include "platform/data/connection.h"
#include "platform/data/jet_translator.h"
#include "platform/data/sqlite_values.h"

namespace cashier {

StatementRows::StatementRows(data::Connection& connection, const QString& jetSql)
    : statement_(connection.handle(), data::TranslateJetText(jetSql)), last_(size_t(statement_.ColumnCount())) {}

bool StatementRows::Next() { return statement_.Step(); }

int StatementRows::Column(const QString& name) const {
  for (int c = 0; c < statement_.ColumnCount(); ++c)
    if (statement_.ColumnName(c) == name) return c;
  return -1;
}

bool StatementRows::IsNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }

// Null and an empty text both have size 0, so the null flag is compared too. On a change the bytes
// are copied, because SQLite's pointer lasts only until the next step.
bool StatementRows::Repeated(int column) {
  sqlite3_stmt* row = statement_.get();
  LastText& last = last_[size_t(column)];
  const bool null = sqlite3_column_type(row, column) == SQLITE_NULL;
  const auto* bytes = null ? "" : reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  // Asked after sqlite3_column_text, so the size is that of the UTF-8 text.
  const int size = null ? 0 : sqlite3_column_bytes(row, column);
  if (last.seen && last.null == null && last.bytes.size() == size && std::memcmp(last.bytes.constData(), bytes, size_t(size)) == 0)
    return true;
  last.seen = true;
  last.null = null;
  last.bytes = QByteArray(bytes, size);
  last.text = QString::fromUtf8(last.bytes);
  return false;
}

QString StatementRows::Text(int column) {
  Repeated(column);
  return last_[size_t(column)].text;
}

automation::Variant StatementRows::Value(int column, int adoType) const {
  return data::VariantFromColumn(statement_.get(), column, adoType);
}

}  // namespace cashier
