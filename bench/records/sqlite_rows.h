#pragma once
// The benchmarks' anchor: a statement's rows read into memory through the SQLite C API, each
// value as a QString, the way a client-side recordset holds them.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <vector>

#include "../support/bench_checks.h"

inline size_t ReadRowsThroughSqlite(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  std::vector<std::vector<QString>> table;
  const int columns = sqlite3_column_count(statement);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<QString> row(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      if (text) row[size_t(c)] = QString::fromUtf8(text, sqlite3_column_bytes(statement, c));
    }
    table.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return table.size();
}

// A benchmark's body: the account set at `path` opened read-only, the statement's rows read on
// every iteration, their count as the counter "rows" (checked to be `expected`).
inline void BenchmarkRowsThroughSqlite(benchmark::State& state, const QString& path, const char* sql, size_t expected) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  size_t rows = 0;
  for (auto _ : state) {
    rows = ReadRowsThroughSqlite(db, sql);
    benchmark::DoNotOptimize(rows);
  }
  sqlite3_close(db);
  state.counters["rows"] = double(rows);
  bench_support::CheckEqual(state, (long long)rows, (long long)expected, QStringLiteral("rows read through SQLite"));
}

// Writes `rows` rows through one prepared statement in one transaction; bind(statement, r) sets
// the values of row r.
template <typename Bind>
inline void InsertRowsThroughSqlite(sqlite3* db, const char* sql, int rows, Bind bind) {
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  for (int r = 0; r < rows; ++r) {
    bind(statement, r);
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}
