/*
 * Builds the SQL that loads the stored-bill window and reads the saved settings that go into it.
 * ReadOrderStr and ReadManagedColumns query the account for the sort clause and the extra columns,
 * which a caller passes on to RecordSourceSql. RecordSourceSql itself touches no database: it
 * takes the mode and template from the caption and joins the ready-made pieces. Those pieces begin
 * with their own blank, so they can be appended directly.
 */
#include "records/record_source.h"

#include <QSet>

#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "records/record_caption.h"

namespace records {

using automation::Variant;

namespace {

// Null and empty values become an empty string, which the callers treat as absent.
QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// The mode word is part of the table name, so template T in 票据查询 reads the table 票据查询_T. Prefix
// and name are quoted together as one identifier.
QString RecordTable(const QString& mode, const QString& templateName) {
  return data::SqlName(mode + QLatin1Char('_') + templateName);
}

}  // namespace

QString ConditionPart(const QString& filter, const QString& tree) {
  if (!filter.isEmpty() && !tree.isEmpty())
    return QStringLiteral(" WHERE (%1) AND (%2)").arg(filter, tree);  // an OR in F must not swallow T
  if (!filter.isEmpty()) return QStringLiteral(" WHERE ") + filter;
  if (!tree.isEmpty()) return QStringLiteral(" WHERE ") + tree;
  return QString();
}

// For the keys (a, desc), (no name, ASC), (b, up) the result is " ORDER BY [a] DESC,[b] ASC".
QString OrderClause(const std::vector<std::pair<QString, QString>>& keys) {
  QStringList items;
  for (const auto& [column, direction] : keys) {
    if (column.isEmpty()) continue;  // a key whose element is gone
    const bool descending = direction.trimmed().compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
    items << data::SqlName(column) + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  }
  // The fallback to ID also applies when keys were given but every one was skipped.
  return items.isEmpty() ? QStringLiteral(" ORDER BY ID ASC") : QStringLiteral(" ORDER BY ") + items.join(QLatin1Char(','));
}

std::optional<QString> RecordSourceSql(const RecordSourceState& state, const QStringList& managedColumns) {
  const QString mode = ModeWord(state.caption);
  const QString name = TemplateOf(state.caption);
  if (mode == k票据查询 || mode == k批量套打)
    return QStringLiteral("SELECT * FROM ") + RecordTable(mode, name) + ConditionPart(state.FilterStr, state.TreeFilter) +
           state.OrderStr;
  // Management has no table of its own: it reads the 票据查询 table with a fixed column list. The tree
  // condition is left out and only FilterStr narrows the rows.
  if (mode == k票据管理) {
    QString columns;
    for (const QString& column : managedColumns) columns += QLatin1Char(',') + data::SqlName(column);
    return QStringLiteral("SELECT ID,票据号码,出票,报销,核销,作废") + columns + QStringLiteral(" FROM ") +
           RecordTable(k票据查询, name) + ConditionPart(state.FilterStr, QString()) + state.OrderStr;
  }
  // A summary statement is used whole; the filter, tree and order strings are not added to it.
  if (IsSummaryMode(mode) && !state.MySum.isEmpty()) return state.MySum;
  return std::nullopt;
}

QString ElementQuery(const QString& templateName) {
  return QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=") + data::SqlText(templateName) +
         QStringLiteral(" ORDER BY 排序 ASC");
}

QString CategoryQuery(const QString& templateName) {
  return QStringLiteral("SELECT 控件名称 FROM 模板明细表 WHERE 票据模板名称=") + data::SqlText(templateName) +
         QStringLiteral(" AND 分类<>0");
}

// The saved key holds an element's ID, which the inner SELECT turns into its name. If the element
// no longer exists the name comes back null, TextOf makes it empty and OrderClause skips the key.
QString SortKeysQuery(const QString& templateName) {
  return QStringLiteral(
             "SELECT (SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=控件名称ID) AS 控件名称,排序 FROM 查询排序 WHERE "
             "票据模板名称=") +
         data::SqlText(templateName);
}

QString ReadOrderStr(data::Connection& account, const QString& templateName) {
  std::vector<std::pair<QString, QString>> keys;
  for (auto rows = account.Execute(SortKeysQuery(templateName)); !rows->Eof(); rows->MoveNext())
    keys.emplace_back(TextOf(rows->Fields().Item(0).Value()), TextOf(rows->Fields().Item(1).Value()));
  return OrderClause(keys);
}

// Only the first row is read, even if several elements are marked as categories.
QString ReadCategoryColumn(data::Connection& account, const QString& templateName) {
  const auto rows = account.Execute(CategoryQuery(templateName));
  return rows->Eof() ? QString() : TextOf(rows->Fields().Item(0).Value());
}

QStringList ReadManagedColumns(data::Connection& account, const QString& templateName) {
  QSet<QString> tableColumns;
  // The restrictions go by position: catalogue, schema, table. The first two are left open, and
  // the table name is a plain value to match, so it is not quoted as an identifier.
  const auto catalogue = account.OpenSchema(
      data::adSchemaColumns, {Variant(), Variant(), Variant(k票据查询 + QLatin1Char('_') + templateName)});
  for (; !catalogue->Eof(); catalogue->MoveNext())
    tableColumns.insert(TextOf(catalogue->Fields().Item(QStringLiteral("COLUMN_NAME")).Value()));
  QStringList columns;
  for (auto rows = account.Execute(ElementQuery(templateName)); !rows->Eof(); rows->MoveNext()) {
    const QString element = TextOf(rows->Fields().Item(QStringLiteral("控件名称")).Value());
    // Naming an element without a column would make the SELECT fail. ID is left out because the
    // management statement already lists it, and a repeated element is taken once.
    if (element != QStringLiteral("ID") && tableColumns.contains(element) && !columns.contains(element)) columns << element;
  }
  return columns;
}

}  // namespace records
