#pragma once
// Translates statements in the Jet dialect into SQLite statements.
//
// Most statements become one SQLite statement. The forms SQLite has no
// counterpart for (make-table, INSERT … SELECT matched by name, ALTER TABLE
// beyond ADD/DROP COLUMN) come back described, for the connection to carry out
// against the schema.

#include <QString>
#include <QStringList>
#include <vector>

namespace data {

// A column as CREATE TABLE / ALTER TABLE declares it.
struct JetColumnDef {
  QString name;
  QString declaration;  // SQLite declaration (type, collation, constraints)
  bool primaryKey = false;
};

struct JetAlterAction {
  enum Kind { AddColumns, DropColumns, AlterColumn, AddConstraint, DropConstraint };
  Kind kind = AddColumns;
  std::vector<JetColumnDef> columns;  // AddColumns, AlterColumn
  QStringList names;                  // DropColumns; AddConstraint: the key columns
  QString constraintName;             // AddConstraint / DropConstraint
  QString constraintType;             // "PRIMARY KEY", "UNIQUE", "FOREIGN KEY"
  QString references;                 // FOREIGN KEY: "table (col, …)" as SQLite text
  QString referenceActions;           // FOREIGN KEY: ON UPDATE/DELETE clauses
};

// An external database named in the statement: `[path].table` or `[;DATABASE=path].table`.
struct JetAttachment {
  QString alias;  // schema name the SQLite text uses
  QString path;
};

struct JetStatement {
  enum Kind { Query, Command, MakeTable, InsertByName, AlterTable, CreateTable, DropTable };
  Kind kind = Command;
  QString sql;          // the SQLite text: the whole statement, or the SELECT of MakeTable/InsertByName
  QString table;        // target of MakeTable, InsertByName, AlterTable, CreateTable, DropTable
  QString tableSchema;  // "main" or an attachment alias
  std::vector<JetAlterAction> alterActions;
  std::vector<JetAttachment> attachments;
  // Query: for each item of the select list, whether it is text whatever it looks like
  // (a text function or literal); empty when the list has a *.
  std::vector<bool> textColumns;
  // Query: trailing columns of the SQLite result that are not the query's own.
  int hiddenColumns = 0;
};

struct FloatColumns;

// `floats`: the columns of the database declared as floats, whose sums and differences are
// numbers rather than money (nullptr: none known).
JetStatement TranslateJet(const QString& jetSql, const FloatColumns* floats = nullptr);

// CREATE TABLE text for columns already declared for SQLite. A counter column
// stays the key; another primary key becomes a unique constraint beside it.
QString CreateTableSql(const QString& target, const std::vector<JetColumnDef>& columns, const QStringList& primaryKey,
                       const QStringList& constraints);

// Quotes a name for SQLite ("name" with " doubled).
QString SqliteIdent(const QString& name);

// Convenience for tests and tools: the SQLite text alone.
QString TranslateJetText(const QString& jetSql);

// Converts the inside of a #…# literal into the stored text form
// "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss"; an empty string when it is no date.
QString JetDateLiteralToText(const QString& literal);

// The names of SQLite functions the translator calls for Jet operators and VBA functions.
QString SqlFunctionName(const QString& vbName);

}  // namespace data
