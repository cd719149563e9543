#pragma once
// The saved lookup schemes (table 多票联查): one row per template row and output column, inserted
// row by row and column by column so that ascending ID gives the layout back. Saving deletes the
// scheme's rows and inserts them again, in one transaction.

#include <QString>
#include <QStringList>

#include "records/lookup_sql.h"

namespace data {
class Connection;
}

namespace records {

QStringList LookupSchemeNames(data::Connection& db);
bool LookupSchemeExists(data::Connection& db, const QString& name);

// The layout as saved: titles in the order of the first template's rows, templates in the order of
// their first stored row, each cell the element its row refers to (empty when that element is gone
// or the cell was saved empty).
LookupGrid LoadLookupScheme(data::Connection& db, const QString& name);

// Replaces the scheme by the grid; a cell that names no element of its template is stored with an
// empty element reference. A grid without template rows or without columns saves nothing.
void SaveLookupScheme(data::Connection& db, const QString& name, const LookupGrid& grid);

void DeleteLookupScheme(data::Connection& db, const QString& name);

}  // namespace records
