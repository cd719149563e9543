/*
 * Stores a lookup layout as one table row per cell and builds the layout again from those rows.
 * Saving and loading depend on each other's order: SaveLookupScheme inserts template by template
 * and title by title, and LoadLookupScheme reads by ascending ID and takes the columns from the
 * first template it meets. Elements are stored by ID and read back by name, so a renamed element
 * appears under its new name. The functions share no state beyond the connection passed in.
 */
#include "records/lookup_schemes.h"

#include <QHash>

#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace records {

namespace {

QString TextOf(const automation::Variant& value) {
  return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Begins with a space because it is appended straight to a table name.
QString NameCondition(const QString& name) { return QStringLiteral(" WHERE 方案名称=") + data::SqlText(name); }

}  // namespace

QStringList LookupSchemeNames(data::Connection& db) {
  return library::FirstColumn(db, QStringLiteral("SELECT DISTINCT 方案名称 FROM 多票联查"));
}

bool LookupSchemeExists(data::Connection& db, const QString& name) {
  return library::HasRow(db, QStringLiteral("SELECT ID FROM 多票联查") + NameCondition(name));
}

LookupGrid LoadLookupScheme(data::Connection& db, const QString& name) {
  LookupGrid grid;
  QHash<QString, size_t> rowOf;
  auto rs = db.Execute(QStringLiteral("SELECT 票据模板名称,列名,(SELECT 控件名称 FROM 模板明细表 WHERE "
                                      "模板明细ID=多票联查.控件名称ID) AS 控件名称 FROM 多票联查") +
                       NameCondition(name) + QStringLiteral(" ORDER BY ID ASC"));
  // The cells are set aside first, since the full list of titles, and with it the width of each
  // row, is known only after the last record.
  std::vector<std::pair<QString, QString>> cells;  // (title, element) per stored row
  std::vector<size_t> cellRow;
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString templateName = TextOf(rs->Fields().Item(0).Value());
    const QString title = TextOf(rs->Fields().Item(1).Value());
    if (!rowOf.contains(templateName)) {
      rowOf.insert(templateName, grid.rows.size());
      grid.rows.push_back({templateName, {}});
    }
    // Index 0 is the first template met. Its titles are added without a check for repeats, because
    // two columns may bear the same title.
    if (rowOf.value(templateName) == 0) grid.titles << title;  // the first template's rows give the columns
    cells.emplace_back(title, TextOf(rs->Fields().Item(2).Value()));
    cellRow.push_back(rowOf.value(templateName));
  }
  for (LookupGrid::Row& row : grid.rows) row.elements = QStringList(grid.titles.size(), QString());
  // Each stored row fills the first still-empty cell of its template row under its title, so a
  // title saved twice comes back twice.
  std::vector<std::vector<bool>> filled(grid.rows.size(), std::vector<bool>(size_t(grid.titles.size()), false));
  // With titles A, A and a template storing (A, x) then (A, y), x takes column 0; for y that cell
  // is marked filled, so it goes to column 1. A title the first template doesn't have matches no
  // column and its cell is left out.
  for (size_t k = 0; k < cells.size(); ++k) {
    for (qsizetype j = 0; j < grid.titles.size(); ++j) {
      if (grid.titles[j] != cells[k].first || filled[cellRow[k]][size_t(j)]) continue;
      grid.rows[cellRow[k]].elements[j] = cells[k].second;
      // Marked even if the element is empty, so an empty cell keeps its place and the next one
      // under the same title doesn't slide into it.
      filled[cellRow[k]][size_t(j)] = true;
      break;
    }
  }
  return grid;
}

void SaveLookupScheme(data::Connection& db, const QString& name, const LookupGrid& grid) {
  if (grid.rows.empty() || grid.titles.isEmpty()) return;
  library::Transaction transaction(db);
  // The old rows go inside the transaction that adds the new ones, and new IDs are handed out in
  // the order of the loops below.
  db.Execute(QStringLiteral("DELETE * FROM 多票联查") + NameCondition(name));
  for (const LookupGrid::Row& row : grid.rows)
    for (qsizetype j = 0; j < grid.titles.size(); ++j) {
      // Empty cells are inserted too, as the titles live in these rows: 3 templates with 4 titles
      // make 12 rows. The ID subquery finds no element for an empty name and stores Null, which
      // loading reads as empty.
      const QString element = j < row.elements.size() ? row.elements[j] : QString();
      db.Execute(QStringLiteral("INSERT INTO 多票联查(方案名称,票据模板名称,列名,控件名称ID) VALUES (%1,%2,%3,(SELECT "
                                "模板明细ID FROM 模板明细表 WHERE 票据模板名称=%2 AND 控件名称=%4))")
                     .arg(data::SqlText(name), data::SqlText(row.票据模板名称), data::SqlText(grid.titles[j]),
                          data::SqlText(element)));
    }
  transaction.Commit();
}

void DeleteLookupScheme(data::Connection& db, const QString& name) {
  db.Execute(QStringLiteral("DELETE * FROM 多票联查") + NameCondition(name));
}

}  // namespace records
