#pragma once
// Statements that change the schema in ways SQLite has no single statement for.

#include <QString>
#include <sqlite3.h>
#include <vector>

#include "platform/data/jet_translator.h"
#include "platform/data/jet_types.h"

namespace data {

// A column of a stored table as the layer reads it back.
struct TableColumn {
  QString name;
  QString declaredType;  // as PRAGMA table_info shows it: "TEXT(50)", "BIT" …
  bool notNull = false;
  QString defaultSql;    // empty when none
  int primaryKeyIndex = 0;  // 1-based position in the key, 0 when not part of it
  bool counter = false;
  ColumnType type;
};

std::vector<TableColumn> ReadTableColumns(sqlite3* db, const QString& schema, const QString& table);

// Yes/No columns hold -1 or 0 whatever is written into them, as in Jet:
// triggers after insert and update turn any other non-zero into -1 and Null into 0.
void InstallYesNoTriggers(sqlite3* db, const QString& schema, const QString& table);

// SELECT … INTO: a new table with the columns (names and types) of the query, filled with its rows.
// All or nothing: a query that fails part way leaves no table.
long MakeTable(sqlite3* db, const JetStatement& statement, bool inTransaction);

// INSERT INTO t SELECT … without a column list: the query's columns go into the
// target's columns of the same names; the others take their defaults.
long InsertByName(sqlite3* db, const JetStatement& statement);

// ALTER TABLE: SQLite's own ADD/DROP COLUMN where they serve, otherwise the table
// is rebuilt with its rows, keys, relations and indexes. A relation the stored rows break is
// refused, as Jet refuses it.
void AlterTable(sqlite3* db, const JetStatement& statement, bool inTransaction);

// Rebuilds the table of the main database with `last` (those of them it has) as its last columns,
// in that order, keeping its rows, keys, relations, indexes and counter. SQLite stores a row's
// values in column order, and reading one reads past every value stored before it: a picture of
// megabytes stored last is read only by whoever reads it. Nothing is done when they are last
// already; the caller's connection must be outside a transaction.
void MoveColumnsLast(sqlite3* db, const QString& table, const QStringList& last);

}  // namespace data
