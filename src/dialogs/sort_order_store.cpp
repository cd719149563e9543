/*
 * Keeps the sort order of a grid in the database and turns it into SQL. The kind picks one of two
 * parallel pairs of tables, and the same choice has to be made in reading, in looking up a
 * column's ID and in writing. Rows hold IDs rather than names: writing looks each name up, reading
 * resolves the ID back by a subquery, and the clause is built from what reading returns.
 */
#include "dialogs/sort_order_store.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace dialogs {

namespace {

using data::SqlText;

bool IsDataTable(const QString& kind) { return kind == QStringLiteral("资料表"); }

QString ReadStatement(const QString& kind, const QString& name) {
  if (IsDataTable(kind))
    return QStringLiteral("SELECT (SELECT 列名 FROM 资料总表 WHERE ID=列名ID) AS 列名,排序 FROM 资料排序 WHERE 表名=%1 ORDER BY ID")
        .arg(SqlText(name));
  return QStringLiteral("SELECT (SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=控件名称ID) AS 列名,排序 FROM 查询排序 "
                        "WHERE 票据模板名称=%1 ORDER BY ID")
      .arg(SqlText(name));
}

// The ID of the column's catalogue row or element; Null when there is none.
automation::Variant ColumnId(data::Connection& db, const QString& kind, const QString& name, const QString& column) {
  const QString sql = IsDataTable(kind)
      ? QStringLiteral("SELECT ID FROM 资料总表 WHERE 列名=%1 AND 表名=%2")
      : QStringLiteral("SELECT 模板明细ID FROM 模板明细表 WHERE 控件名称=%1 AND 票据模板名称=%2");
  // Both texts go into one arg call, which fills %1 and %2 in a single pass: a column name that
  // itself contains %2 is not filled in again, as it would be with chained calls.
  const auto rows = db.Execute(sql.arg(SqlText(column), SqlText(name)));
  return rows->Eof() ? automation::Variant::Null() : rows->Fields().Item(0).Value();
}

}  // namespace

QList<SortColumn> ReadSortOrder(data::Connection& db, const QString& kind, const QString& name) {
  QList<SortColumn> list;
  for (auto rows = db.Execute(ReadStatement(kind, name)); !rows->Eof(); rows->MoveNext()) {
    const automation::Variant column = rows->Fields().Item(0).Value();
    list.append({column.isNull() ? QString() : column.toString(), rows->Fields().Item(1).Value().toString()});
  }
  return list;
}

void WriteSortOrder(data::Connection& db, const QString& kind, const QString& name, const QList<SortColumn>& columns) {
  // Begun outside the try, so that a failure to begin does not roll back a transaction that was
  // never opened.
  db.BeginTrans();
  try {
    if (IsDataTable(kind)) db.Execute(QStringLiteral("DELETE FROM 资料排序 WHERE 表名=%1").arg(SqlText(name)));
    else db.Execute(QStringLiteral("DELETE FROM 查询排序 WHERE 票据模板名称=%1").arg(SqlText(name)));
    for (const SortColumn& column : columns) {
      const automation::Variant id = ColumnId(db, kind, name, column.column);
      if (id.isNull()) continue;
      const QString insert = IsDataTable(kind)
          ? QStringLiteral("INSERT INTO 资料排序 (表名,列名ID,排序) VALUES (%1,%2,%3)")
          : QStringLiteral("INSERT INTO 查询排序 (票据模板名称,控件名称ID,排序) VALUES (%1,%2,%3)");
      db.Execute(insert.arg(SqlText(name), id.toString(), SqlText(column.direction)));
    }
    db.CommitTrans();
  } catch (...) {
    // The rollback also brings back the rows deleted above, so a failed insert leaves the old
    // order whole.
    db.RollbackTrans();
    throw;
  }
}

QString SortOrderClause(data::Connection& db, const QString& kind, const QString& name) {
  QStringList items;
  // An entry with an empty name is skipped: one such entry followed by A descending gives " ORDER
  // BY [A] DESC". When all are skipped the default applies, as for an empty list.
  for (const SortColumn& column : ReadSortOrder(db, kind, name))
    if (!column.column.isEmpty()) items << data::SqlName(column.column) + QLatin1Char(' ') + column.direction;
  return items.isEmpty() ? QStringLiteral(" ORDER BY ID ASC") : QStringLiteral(" ORDER BY ") + items.join(QLatin1Char(','));
}

QString StoredDirection(const QString& display) {
  if (display == QStringLiteral("↑升")) return QStringLiteral("ASC");
  if (display == QStringLiteral("↓降")) return QStringLiteral("DESC");
  return {};
}

QString DisplayDirection(const QString& stored) {
  if (stored == QStringLiteral("ASC")) return QStringLiteral("↑升");
  if (stored == QStringLiteral("DESC")) return QStringLiteral("↓降");
  return {};
}

}  // namespace dialogs
