#include "elements/grid/grid_lookup.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace elements {

namespace {

QString DataTable(const QString& table) { return data::SqlName(QStringLiteral("资料表_") + table); }

std::shared_ptr<data::Recordset> Query(const QString& conStr, const QString& sql) {
  auto connection = data::Connection::Create();
  connection->Open(conStr);
  return connection->Execute(sql);
}

}  // namespace

std::vector<ComboItem> LinkedEntries(const QString& conStr, const QString& table, const QString& column) {
  const auto rs = Query(conStr, QStringLiteral("SELECT ID,") + data::SqlName(column) + QStringLiteral(" FROM ") +
                                    DataTable(table));
  std::vector<ComboItem> items;
  for (; !rs->Eof(); rs->MoveNext()) {
    const automation::Variant value = rs->Fields().Item(1).Value();
    if (value.isNull()) continue;
    items.push_back({value.toString(), rs->Fields().Item(0).Value().toLong(), QString()});
  }
  rs->Close();
  return items;
}

bool CatalogueHasColumn(const QString& conStr, const QString& table, const QString& column) {
  const auto rs = Query(conStr, QStringLiteral("SELECT COUNT(ID) AS C FROM [资料总表] WHERE 表名=") + data::SqlText(table) +
                                    QStringLiteral(" AND 列名=") + data::SqlText(column));
  const bool listed = !rs->Eof() && rs->Fields().Item(QStringLiteral("C")).Value().toLong() != 0;
  rs->Close();
  return listed;
}

std::optional<QString> LinkedValue(const QString& conStr, const QString& table, const QString& column, int32_t id) {
  const auto rs = Query(conStr, QStringLiteral("SELECT ") + data::SqlName(column) + QStringLiteral(" FROM ") +
                                    DataTable(table) + QStringLiteral(" WHERE ID=") + QString::number(id));
  std::optional<QString> value;
  if (!rs->Eof()) {
    const automation::Variant v = rs->Fields().Item(0).Value();
    value = v.isNull() ? QString() : v.toString();
  }
  rs->Close();
  return value;
}

}  // namespace elements
