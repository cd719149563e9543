// Importing a template file of 10,000 elements (a .T16 exported by this program, its element
// rows multiplied), the whole path the "导入模板" command takes: guarded read-only open, one pass
// over the rows, conversion, and the write into the account set in one transaction. Beside it,
// the anchor: the same rows copied with the bare SQLite C API (one SELECT, one prepared INSERT)
// into the element table of a copy of the same account set, replacing the template's rows.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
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
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace {

constexpr int kElements = 10000;

void Exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    fprintf(stderr, "%s\n", message ? message : "?");
    std::abort();
  }
}

// The text columns of our files are declared with this collation; bare SQLite is given a plain
// byte order under its name, so the schema opens and the index keeps an order.
void RegisterByteOrderTextCollation(sqlite3* db) {
  sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
    const int c = memcmp(a, b, size_t(std::min(n1, n2)));
    return c != 0 ? c : n1 - n2;
  });
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    std::abort();
  }
  return statement;
}

struct ImportFixture {
  QTemporaryDir dir;
  QString account = QDir(dir.path()).filePath(QStringLiteral("bench.P16"));
  QString file = QDir(dir.path()).filePath(QStringLiteral("大模板.T16"));
  QString conStr = data::ComposeConnectionString(account, QString::fromLatin1(data::kAccountSetPassword));
  // The anchor's own copy of the account set, as it was before any import.
  QString anchorAccount = QDir(dir.path()).filePath(QStringLiteral("anchor.P16"));
  // Every element column but the file's own key, which each new row takes afresh.
  std::string columns;

  ImportFixture() {
    frame::CreateFirstAccountSet(account);
    const auto db = data::OpenConnection(conStr);
    library::AddSampleTemplate(*db);
    library::ExportTemplate(*db, QString::fromUtf16(library::kSampleTemplateName), file);
    db->Close();
    QFile::copy(account, anchorAccount);
    // kElements rows: the sample's first element repeated as labels, each under a name of its own
    // (labels keep no column in the stored-bill table, which holds at most 2,000).
    sqlite3* raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    RegisterByteOrderTextCollation(raw);
    sqlite3_stmt* probe = Prepare(raw, "SELECT * FROM 模板明细表");
    for (int i = 0; i < sqlite3_column_count(probe); ++i) {
      const std::string name = sqlite3_column_name(probe, i);
      if (name == "模板明细ID") continue;
      columns += (columns.empty() ? "\"" : ",\"") + name + "\"";
    }
    sqlite3_finalize(probe);
    Exec(raw, "CREATE TEMP TABLE one AS SELECT " + columns + " FROM 模板明细表 LIMIT 1;"
              "DELETE FROM 模板明细表;"
              "CREATE TEMP TABLE n AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r LIMIT " +
              std::to_string(kElements) + ") SELECT x FROM r;"
              "INSERT INTO 模板明细表 (" + columns + ") SELECT " + columns + " FROM one, n;"
              "UPDATE 模板明细表 SET 控件名称 = '标签' || rowid, M控件类型 = '标签', MT9 = '0';");
    sqlite3_close(raw);
  }
};

ImportFixture& Shared() {
  static ImportFixture fixture;
  return fixture;
}

// The element rows the template file holds.
long FileElements() {
  static const long rows = [] {
    sqlite3* file = nullptr;
    sqlite3_open_v2(Shared().file.toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = Prepare(file, "SELECT COUNT(*) FROM 模板明细表");
    const long n = sqlite3_step(count) == SQLITE_ROW ? long(sqlite3_column_int64(count, 0)) : -1;
    sqlite3_finalize(count);
    sqlite3_close(file);
    return n;
  }();
  return rows;
}

void BM_ImportTemplateOf10000Elements(benchmark::State& state) {
  ImportFixture& f = Shared();
  const auto account = data::OpenConnection(f.conStr);
  for (auto _ : state) {
    const library::ImportOutcome outcome = library::ImportTemplateFiles(
        *account, QStringLiteral("常用票据"), {f.file}, [](const QString&) { return true; }, [](const QString&) { return true; });
    if (!outcome.succeeded) bench_support::Fail(state, outcome.failure.toStdString().c_str());
  }
  state.counters["elements"] = kElements;
  const long imported = account->Execute(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 控件名称 LIKE '标签%' AND 票据模板名称=%1").arg(data::SqlText(QString::fromUtf16(library::kSampleTemplateName))))
                            ->Fields().Item(0).Value().toLong();
  bench_support::CheckEqual(state, imported, FileElements(), QStringLiteral("element rows of the imported template"));
}
BENCHMARK(BM_ImportTemplateOf10000Elements)->Unit(benchmark::kMillisecond);

// The anchor: in one transaction, delete the template's element rows from the account set and
// insert the file's rows into the same table (its index and Yes/No trigger included), with
// nothing but SQLite: the file attached read-only, one SELECT, one prepared INSERT.
void BM_AnchorBareSqliteCopyOf10000Rows(benchmark::State& state) {
  ImportFixture& f = Shared();
  sqlite3* db = nullptr;
  if (sqlite3_open(f.anchorAccount.toUtf8().constData(), &db) != SQLITE_OK) std::abort();
  RegisterByteOrderTextCollation(db);
  const QByteArray uri = "file:" + QUrl::toPercentEncoding(f.file, "/") + "?mode=ro";
  Exec(db, "ATTACH DATABASE '" + uri.toStdString() + "' AS f");
  sqlite3_stmt* select = Prepare(db, "SELECT " + f.columns + " FROM f.模板明细表");
  const int columns = sqlite3_column_count(select);
  std::string places;
  for (int i = 0; i < columns; ++i) places += i ? ",?" : "?";
  sqlite3_stmt* insert = Prepare(db, "INSERT INTO main.模板明细表 (" + f.columns + ") VALUES (" + places + ")");
  const std::string name = QString::fromUtf16(library::kSampleTemplateName).toStdString();
  for (auto _ : state) {
    Exec(db, "BEGIN; DELETE FROM main.模板明细表 WHERE 票据模板名称 = '" + name + "'");
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int i = 0; i < columns; ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(select, i));
      if (sqlite3_step(insert) != SQLITE_DONE) bench_support::Fail(state, sqlite3_errmsg(db));
      sqlite3_reset(insert);
    }
    sqlite3_reset(select);
    Exec(db, "COMMIT");
  }
  state.counters["elements"] = kElements;
  sqlite3_stmt* count = Prepare(db, "SELECT COUNT(*) FROM main.模板明细表 WHERE 票据模板名称 = '" + name + "' AND 控件名称 LIKE '标签%'");
  bench_support::CheckEqual(state, sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1, FileElements(),
                            QStringLiteral("element rows copied"));
  sqlite3_finalize(count);
  sqlite3_finalize(select);
  sqlite3_finalize(insert);
  sqlite3_close(db);
}
BENCHMARK(BM_AnchorBareSqliteCopyOf10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
