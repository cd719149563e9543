#include "platform/data/schema_rowsets.h"

#include <algorithm>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_functions.h"
#include "platform/data/password_check.h"
#include "platform/data/recordset.h"
#include "platform/data/schema_changes.h"
#include "platform/data/sqlite_db.h"

namespace data {

using automation::Variant;

namespace {

// DBCOLUMNFLAGS of the columns rowset.
constexpr int kFlagWrite = 0x4, kFlagFixed = 0x10, kFlagNullable = 0x20, kFlagMayBeNull = 0x40, kFlagLong = 0x80;

FieldInfo Column(const char* name, int type, long size = 0) {
  FieldInfo f;
  f.name = QString::fromLatin1(name);
  f.type = type;
  f.definedSize = size ? size : FixedSize(type);
  f.attributes = adFldIsNullable | adFldMayBeNull;
  return f;
}

// A restriction left Empty or Null restricts nothing; others match without regard to case.
bool Passes(const std::vector<Variant>& restrictions, size_t index, const QString& value) {
  if (index >= restrictions.size()) return true;
  const Variant& r = restrictions[index];
  if (r.isEmpty() || r.isNull() || r.isMissing()) return true;
  return r.toString().compare(value, Qt::CaseInsensitive) == 0;
}

std::vector<std::pair<QString, QString>> Tables(sqlite3* db) {
  std::vector<std::pair<QString, QString>> tables;
  Statement query(db, QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view')"));
  while (query.Step()) {
    const QString name = query.ColumnText(0);
    if (!IsPrivateTable(name))
      tables.emplace_back(name, query.ColumnText(1) == QLatin1String("view") ? QStringLiteral("VIEW") : QStringLiteral("TABLE"));
  }
  std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return CompareJetText(a.first, b.first) < 0; });
  return tables;
}

int NumericPrecision(const ColumnType& t) {
  switch (t.adoType) {
    case AdoType::UnsignedTinyInt: return 3;
    case AdoType::SmallInt: return 5;
    case AdoType::Integer: return 10;
    case AdoType::Single: return 7;
    case AdoType::Double: return 15;
    case AdoType::Currency: return 19;
    case AdoType::Numeric: return t.precision;
    default: return 0;
  }
}

std::shared_ptr<Recordset> TablesRowset(sqlite3* db, const std::vector<Variant>& restrictions) {
  std::vector<FieldInfo> fields = {Column("TABLE_CATALOG", AdoType::VarWChar, 255), Column("TABLE_SCHEMA", AdoType::VarWChar, 255),
                                   Column("TABLE_NAME", AdoType::VarWChar, 255),    Column("TABLE_TYPE", AdoType::VarWChar, 255),
                                   Column("TABLE_GUID", AdoType::Guid),             Column("DESCRIPTION", AdoType::LongVarWChar),
                                   Column("TABLE_PROPID", AdoType::Integer),        Column("DATE_CREATED", AdoType::Date),
                                   Column("DATE_MODIFIED", AdoType::Date)};
  std::vector<std::vector<Variant>> rows;
  for (const auto& [name, type] : Tables(db)) {
    if (!Passes(restrictions, 2, name) || !Passes(restrictions, 3, type)) continue;
    rows.push_back({Variant::Null(), Variant::Null(), Variant(name), Variant(type), Variant::Null(), Variant::Null(),
                    Variant::Null(), Variant::Null(), Variant::Null()});
  }
  auto recordset = Recordset::Create();
  recordset->OpenFilled(std::move(fields), std::move(rows));
  return recordset;
}

std::shared_ptr<Recordset> ColumnsRowset(sqlite3* db, const std::vector<Variant>& restrictions) {
  std::vector<FieldInfo> fields = {
      Column("TABLE_CATALOG", AdoType::VarWChar, 255), Column("TABLE_SCHEMA", AdoType::VarWChar, 255),
      Column("TABLE_NAME", AdoType::VarWChar, 255),    Column("COLUMN_NAME", AdoType::VarWChar, 255),
      Column("COLUMN_GUID", AdoType::Guid),            Column("COLUMN_PROPID", AdoType::Integer),
      Column("ORDINAL_POSITION", AdoType::Integer),    Column("COLUMN_HASDEFAULT", AdoType::Boolean),
      Column("COLUMN_DEFAULT", AdoType::LongVarWChar), Column("COLUMN_FLAGS", AdoType::Integer),
      Column("IS_NULLABLE", AdoType::Boolean),         Column("DATA_TYPE", AdoType::SmallInt),
      Column("TYPE_GUID", AdoType::Guid),              Column("CHARACTER_MAXIMUM_LENGTH", AdoType::Integer),
      Column("CHARACTER_OCTET_LENGTH", AdoType::Integer), Column("NUMERIC_PRECISION", AdoType::SmallInt),
      Column("NUMERIC_SCALE", AdoType::SmallInt),      Column("DATETIME_PRECISION", AdoType::Integer),
      Column("DESCRIPTION", AdoType::LongVarWChar)};
  std::vector<std::vector<Variant>> rows;
  for (const auto& [table, type] : Tables(db)) {
    if (!Passes(restrictions, 2, table)) continue;
    std::vector<TableColumn> columns = ReadTableColumns(db, QStringLiteral("main"), table);
    std::vector<std::pair<TableColumn, int>> ordered;
    for (size_t i = 0; i < columns.size(); ++i) ordered.emplace_back(columns[i], int(i + 1));
    // Jet lists the columns of a table in the order of their names.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return CompareJetText(a.first.name, b.first.name) < 0; });
    for (const auto& [c, ordinal] : ordered) {
      if (!Passes(restrictions, 3, c.name)) continue;
      const ColumnType& t = c.type;
      const bool text = t.adoType == AdoType::VarWChar || t.adoType == AdoType::LongVarWChar;
      const bool isLong = t.adoType == AdoType::LongVarWChar || t.adoType == AdoType::LongVarBinary;
      int flags = kFlagWrite;
      if (!c.notNull && t.adoType != AdoType::Boolean) flags |= kFlagNullable | kFlagMayBeNull;
      if (isLong) flags |= kFlagLong;
      else if (t.adoType != AdoType::VarWChar && t.adoType != AdoType::VarBinary) flags |= kFlagFixed;
      const bool hasDefault = !c.defaultSql.isEmpty();
      const int precision = NumericPrecision(t);
      rows.push_back({Variant::Null(), Variant::Null(), Variant(table), Variant(c.name), Variant::Null(), Variant::Null(),
                      Variant::Long(ordinal), Variant::Boolean(hasDefault),
                      hasDefault ? Variant(c.defaultSql) : Variant::Null(), Variant::Long(flags),
                      Variant::Boolean((flags & kFlagNullable) != 0), Variant::Integer(int16_t(t.adoType)), Variant::Null(),
                      text ? Variant::Long(isLong ? 0 : int32_t(t.definedSize)) : Variant::Null(),
                      text ? Variant::Long(isLong ? 0 : int32_t(t.definedSize * 2)) : Variant::Null(),
                      precision ? Variant::Integer(int16_t(precision)) : Variant::Null(),
                      t.adoType == AdoType::Numeric ? Variant::Integer(int16_t(t.scale)) : Variant::Null(),
                      t.adoType == AdoType::Date ? Variant::Long(0) : Variant::Null(), Variant::Null()});
    }
  }
  auto recordset = Recordset::Create();
  recordset->OpenFilled(std::move(fields), std::move(rows));
  return recordset;
}

}  // namespace

std::shared_ptr<Recordset> SchemaRowset(Connection& connection, int schema, const std::vector<Variant>& restrictions) {
  sqlite3* db = connection.handle();
  if (schema == adSchemaTables) return TablesRowset(db, restrictions);
  if (schema == adSchemaColumns) return ColumnsRowset(db, restrictions);
  Fail(ErrorNumber::NotSupported, QStringLiteral("提供者不支持请求的架构。"));
}

}  // namespace data
