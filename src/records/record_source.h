#pragma once
// The statement that fills the stored-bill window (AddTable) for each mode, and the pieces it is
// made of: the saved sort order, the filter and tree conditions, the bill-management columns.
// Every name and value goes in through SqlName / SqlText.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace data {
class Connection;
}

namespace records {

// What AddTable reads of the window.
struct RecordSourceState {
  QString caption;
  QString FilterStr;   // the filter dialog's condition, without WHERE
  QString TreeFilter;  // the category tree's condition
  QString OrderStr;    // " ORDER BY …" (BuildSortOrder)
  QString MySum;       // the summary or lookup statement
};

// " WHERE F", " WHERE T", " WHERE (F) AND (T)" (each kept whole when the other joins it), or "".
QString ConditionPart(const QString& filter, const QString& tree);

// " ORDER BY ID ASC" without keys, else " ORDER BY [a] ASC,[b] DESC" in key order. A direction
// other than ASC or DESC (either case) counts as ASC; keys without a column name are skipped.
QString OrderClause(const std::vector<std::pair<QString, QString>>& keys);

// The mode's statement; nullopt when the mode loads nothing (an empty MySum, an unknown mode).
// `managedColumns`: in 票据管理, the template's element columns that its stored-bill table has,
// in the elements' 排序 order.
std::optional<QString> RecordSourceSql(const RecordSourceState& state, const QStringList& managedColumns = {});

// The queries the window runs on the way.
QString ElementQuery(const QString& templateName);      // 模板明细表 rows by 排序
QString CategoryQuery(const QString& templateName);     // the category elements
QString SortKeysQuery(const QString& templateName);     // 查询排序 with the element names

// Reads the saved sort keys and makes the ORDER BY clause.
QString ReadOrderStr(data::Connection& account, const QString& templateName);
// The first category element of the template, empty when it has none.
QString ReadCategoryColumn(data::Connection& account, const QString& templateName);
// The template's elements (by 排序) that have a column in its stored-bill table.
QStringList ReadManagedColumns(data::Connection& account, const QString& templateName);

}  // namespace records
