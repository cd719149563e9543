/*
 * Stores each filter scheme as plain rows of 过滤方案, one per condition, keyed by owner window and
 * scheme name. A scheme has no record of its own, so it exists only while it has rows. Saving
 * deletes the old rows and inserts the new ones in list order; loading reads them back by ID, so
 * the order of conditions rests on ID rising with each insert.
 */
#include "dialogs/filter_scheme_store.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace dialogs {

namespace {

using data::SqlText;

QString SchemeWhere(const QString& owner, const QString& name) {
  // Both values go into one arg call, so a "%1" or "%2" inside an owner or name is not taken for a
  // placeholder.
  return QStringLiteral(" WHERE 所属窗体=%1 AND 方案名称=%2").arg(SqlText(owner), SqlText(name));
}

QString Text(const automation::Variant& value) { return value.isNull() ? QString() : value.toString(); }

}  // namespace

QStringList FilterSchemeNames(data::Connection& db, const QString& owner) {
  QStringList names;
  // Grouping gives a scheme of three rows one entry, placed by its lowest ID.
  const auto rows = db.Execute(
      QStringLiteral("SELECT 方案名称 FROM 过滤方案 WHERE 所属窗体=%1 GROUP BY 方案名称 ORDER BY MIN(ID)").arg(SqlText(owner)));
  for (; !rows->Eof(); rows->MoveNext()) names << Text(rows->Fields().Item(0).Value());
  return names;
}

QList<FilterRow> LoadFilterScheme(data::Connection& db, const QString& owner, const QString& name) {
  QList<FilterRow> scheme;
  const auto rows = db.Execute(QStringLiteral("SELECT 关联,内容,比较关系,比较值 FROM 过滤方案") + SchemeWhere(owner, name) +
                               QStringLiteral(" ORDER BY ID"));
  for (; !rows->Eof(); rows->MoveNext()) {
    auto field = [&](int i) { return Text(rows->Fields().Item(i).Value()); };
    // The SELECT's column order must match the field order of FilterRow.
    scheme.append({field(0), field(1), field(2), field(3)});
  }
  return scheme;
}

void SaveFilterScheme(data::Connection& db, const QString& owner, const QString& name, const QList<FilterRow>& rows) {
  db.BeginTrans();
  try {
    db.Execute(QStringLiteral("DELETE FROM 过滤方案") + SchemeWhere(owner, name));
    for (const FilterRow& row : rows) {
      // If no row holds a value, only the delete takes effect and the name leaves the list.
      if (row.value.isEmpty()) continue;
      db.Execute(QStringLiteral("INSERT INTO 过滤方案(所属窗体,方案名称,关联,内容,比较关系,比较值) VALUES (%1,%2,%3,%4,%5,%6)")
                     .arg(SqlText(owner), SqlText(name), SqlText(row.connective), SqlText(row.column),
                          SqlText(row.relation), SqlText(row.value)));
    }
    db.CommitTrans();
  } catch (...) {
    db.RollbackTrans();
    // Rethrown so that the caller learns the save failed.
    throw;
  }
}

void DeleteFilterScheme(data::Connection& db, const QString& owner, const QString& name) {
  db.Execute(QStringLiteral("DELETE FROM 过滤方案") + SchemeWhere(owner, name));
}

}  // namespace dialogs
