#pragma once
// A thin layer over the SQLite C API that reports failures as Jet errors.

#include <QHash>
#include <QString>
#include <sqlite3.h>

#include "platform/automation/variant.h"

namespace data {

// Statements a connection prepares once and runs again with other values.
class StatementCache {
public:
  StatementCache() = default;
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  ~StatementCache() { Clear(); }
  sqlite3_stmt* Prepare(sqlite3* db, const QString& sql);
  void Clear();

private:
  QHash<QString, sqlite3_stmt*> statements_;
};

class Statement {
public:
  Statement(sqlite3* db, const QString& sql);
  // A statement of the cache: reset and unbound, not finalized, when done.
  Statement(sqlite3* db, StatementCache& cache, const QString& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }
  void Bind(int index, const automation::Variant& value);  // 1-based
  bool Step();  // true while a row is there
  void Reset();
  int ColumnCount() const { return sqlite3_column_count(stmt_); }
  QString ColumnName(int column) const;
  QString ColumnText(int column) const;

private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  QString sql_;
  bool cached_ = false;
};

// Runs statements that return nothing.
void ExecSql(sqlite3* db, const QString& sql);

// Begins a transaction for writing ("BEGIN IMMEDIATE") whose statement journals stay in memory.
void BeginWriting(sqlite3* db);

// Raises the Jet error that stands for SQLite's failure `rc` on `db`.
[[noreturn]] void FailFromSqlite(sqlite3* db, int rc, const QString& sql = QString());

// The Jet error for an SQLite message and result code.
void ThrowJetError(int rc, const QString& message, const QString& sql);

// True when `table` exists in the schema (main or an attached one).
bool TableExists(sqlite3* db, const QString& schema, const QString& table);

}  // namespace data
