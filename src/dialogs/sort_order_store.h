#pragma once
// The stored sort orders of the grids: 资料排序 for a user data table, 查询排序 for the stored-bill
// grids of a template. A list is the rows of one table or template name in ascending ID, each a
// column referenced by the ID of its catalogue row or element, and "ASC" or "DESC".

#include <QList>
#include <QString>

namespace data {
class Connection;
}

namespace dialogs {

struct SortColumn {
  QString column;     // empty when its catalogue row or element is gone
  QString direction;  // "ASC" or "DESC"
  bool operator==(const SortColumn&) const = default;
};

// The list of a context: kind "资料表" reads 资料排序 by table name, any other kind 查询排序 by
// template name.
QList<SortColumn> ReadSortOrder(data::Connection& db, const QString& kind, const QString& name);

// Replaces the list in one transaction: the old rows go, one row per column follows in list
// order. A column with no catalogue row or element is not stored. Throws data::DataError after
// rolling back.
void WriteSortOrder(data::Connection& db, const QString& kind, const QString& name, const QList<SortColumn>& columns);

// The ORDER BY clause a grid query ends with: " ORDER BY [A] DESC,[B] ASC", or " ORDER BY ID ASC"
// without stored columns.
QString SortOrderClause(data::Connection& db, const QString& kind, const QString& name);

// "↑升" ↔ "ASC", "↓降" ↔ "DESC"; any other display text is no direction (empty).
QString StoredDirection(const QString& display);
QString DisplayDirection(const QString& stored);

}  // namespace dialogs
