// Importing a template file of 10,000 elements (a .T16 exported by this program, its element
// rows multiplied), the whole path the "导入模板" command takes: guarded read-only open, one pass
// over the rows, conversion, and the write into the account set in one transaction. Beside it,
// the anchor: the same rows copied with the bare SQLite C API (one SELECT, one prepared INSERT).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "frame/account_schema.h"
#include "library/sample_template.h"
#include "library/template_export.h"
#include "library/template_import.h"
#include "library/template_store.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"

namespace {

constexpr int kElements = 10000;

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    fprintf(stderr, "%s\n", message ? message : "?");
    std::abort();
  }
}

struct ImportFixture {
  QTemporaryDir dir;
  QString account = QDir(dir.path()).filePath(QStringLiteral("bench.P16"));
  QString file = QDir(dir.path()).filePath(QStringLiteral("大模板.T16"));
  QString conStr = data::ComposeConnectionString(account, QString::fromLatin1(data::kAccountSetPassword));

  ImportFixture() {
    frame::CreateFirstAccountSet(account);
    const auto db = data::OpenConnection(conStr);
    library::AddSampleTemplate(*db);
    library::ExportTemplate(*db, QString::fromUtf16(library::kSampleTemplateName), file);
    db->Close();
    // kElements rows: the sample's elements repeated, each under a name of its own.
    sqlite3* raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
      const int c = memcmp(a, b, size_t(std::min(n1, n2)));
      return c != 0 ? c : n1 - n2;
    });
    // Every column but the file's own key, which each new row takes afresh.
    std::string columns;
    sqlite3_stmt* probe = nullptr;
    sqlite3_prepare_v2(raw, "SELECT * FROM 模板明细表", -1, &probe, nullptr);
    for (int i = 0; i < sqlite3_column_count(probe); ++i) {
      const std::string name = sqlite3_column_name(probe, i);
      if (name == "模板明细ID") continue;
      columns += (columns.empty() ? "\"" : ",\"") + name + "\"";
    }
    sqlite3_finalize(probe);
    Exec(raw, ("CREATE TEMP TABLE one AS SELECT " + columns + " FROM 模板明细表 LIMIT 1;"
               "DELETE FROM 模板明细表;"
               "CREATE TEMP TABLE n AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r LIMIT " +
               std::to_string(kElements) + ") SELECT x FROM r;"
               "INSERT INTO 模板明细表 (" + columns + ") SELECT " + columns + " FROM one, n;"
               "UPDATE 模板明细表 SET 控件名称 = '编辑框' || rowid;").c_str());
    sqlite3_close(raw);
  }
};

ImportFixture& Shared() {
  static ImportFixture fixture;
  return fixture;
}

void BM_ImportTemplateOf10000Elements(benchmark::State& state) {
  ImportFixture& f = Shared();
  const auto account = data::OpenConnection(f.conStr);
  for (auto _ : state) {
    const library::ImportOutcome outcome = library::ImportTemplateFiles(
        *account, QStringLiteral("常用票据"), {f.file}, [](const QString&) { return true; });
    if (!outcome.succeeded) state.SkipWithError(outcome.failure.toStdString().c_str());
  }
  state.counters["elements"] = kElements;
}
BENCHMARK(BM_ImportTemplateOf10000Elements)->Unit(benchmark::kMillisecond);

// The anchor: read the file's element rows and insert them into a fresh table of the same
// columns, in one transaction, with nothing but SQLite.
void BM_AnchorBareSqliteCopyOf10000Rows(benchmark::State& state) {
  ImportFixture& f = Shared();
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS f").arg(f.file).toUtf8().constData());
  Exec(db, "CREATE TABLE copy AS SELECT * FROM f.模板明细表 WHERE 0");
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM f.模板明细表", -1, &select, nullptr);
  const int columns = sqlite3_column_count(select);
  std::string places;
  for (int i = 0; i < columns; ++i) places += i ? ",?" : "?";
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, ("INSERT INTO copy VALUES (" + places + ")").c_str(), -1, &insert, nullptr);
  for (auto _ : state) {
    Exec(db, "BEGIN; DELETE FROM copy");
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int i = 0; i < columns; ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(select, i));
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_reset(select);
    Exec(db, "COMMIT");
  }
  sqlite3_finalize(select);
  sqlite3_finalize(insert);
  sqlite3_close(db);
}
BENCHMARK(BM_AnchorBareSqliteCopyOf10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
