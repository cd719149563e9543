#include "platform/data/float_columns.h"

#include <QHash>

#include "platform/data/jet_types.h"

namespace data {

namespace {

QString Key(const QString& table, const QString& column) { return table.toLower() + QLatin1Char('.') + column.toLower(); }

bool IsFloatDeclaration(const QString& declared) {
  const int type = ColumnTypeOfDeclaration(declared).adoType;
  return type == AdoType::Double || type == AdoType::Single;
}

}  // namespace

bool FloatColumns::IsFloat(const QString& qualifier, const QString& column) const {
  if (!qualifier.isEmpty() && tables.contains(qualifier.toLower())) return qualified.contains(Key(qualifier, column));
  return anywhere.contains(column.toLower());
}

FloatColumns ReadFloatColumns(sqlite3* db) {
  FloatColumns result;
  sqlite3_stmt* stmt = nullptr;
  const char* sql =
      "SELECT s.name, c.name, c.type FROM sqlite_schema AS s, pragma_table_info(s.name) AS c "
      "WHERE s.type = 'table'";
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return result;
  }
  QHash<QString, bool> everyDeclarationFloat;  // column name → whether all its declarations are floats
  auto text = [stmt](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))); };
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const QString table = text(0), column = text(1);
    const bool isFloat = IsFloatDeclaration(text(2));
    result.tables.insert(table.toLower());
    if (isFloat) result.qualified.insert(Key(table, column));
    auto known = everyDeclarationFloat.find(column.toLower());
    if (known == everyDeclarationFloat.end()) everyDeclarationFloat.insert(column.toLower(), isFloat);
    else *known = *known && isFloat;
  }
  sqlite3_finalize(stmt);
  for (auto it = everyDeclarationFloat.cbegin(); it != everyDeclarationFloat.cend(); ++it)
    if (it.value()) result.anywhere.insert(it.key());
  return result;
}

}  // namespace data
