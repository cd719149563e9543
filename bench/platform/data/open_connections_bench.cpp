// What the program pays to know its own open connections, with 1, 8, 64 and 256 connections of
// its own open on an account set:
// - opening a connection (what every window, every bill saved and every login does), which first
//   looks at the files the process has open (/proc/self/fd) for the name SQLite holds the file by,
//   beside the same file opened through the SQLite C API alone;
// - that look on its own (ResolveDatabaseFile), and IsHeldFile of a file that is no database (a
//   picture read by its path, a workbook exported, a message about a set in use);
// - CloseConnectionsOn (账套整理, 账套恢复) of another set, where it finds nothing, and of the set,
//   where it closes them all.

#include "../../support/bench_checks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/data/bill_table/bill_table.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/held_files.h"
#include "platform/data/recordset.h"

namespace {

struct OpenSets {
  QTemporaryDir dir;
  QString set, other, picture;
  std::vector<std::shared_ptr<data::Connection>> open;

  explicit OpenSets(int connections) {
    set = dir.filePath(QStringLiteral("set.P16"));
    other = dir.filePath(QStringLiteral("other.P16"));
    picture = dir.filePath(QStringLiteral("logo.bmp"));
    bill_table::MakeAccountSet(set, 0);
    bill_table::MakeAccountSet(other, 0);
    QFile file(picture);
    if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(4096, 'B'));
    Open(connections);
  }

  QString ConStr(const QString& path) const {
    return data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
  }

  // The connections a session of the program keeps open on the set: its windows' and caches'.
  void Open(int connections) {
    while (int(open.size()) < connections) {
      open.push_back(data::OpenConnection(ConStr(set)));
      open.back()->Execute(QStringLiteral("SELECT COUNT(*) FROM ") + bill_table::TableName());  // read once, its -wal and -shm open
    }
  }
};

void Label(benchmark::State& state) {
  state.SetLabel(std::to_string(state.range(0)) + " connections open");
}

void BM_OpenConnectionBesideOpenOnes(benchmark::State& state) {
  OpenSets sets(int(state.range(0)));
  const QString conStr = sets.ConStr(sets.set);
  // An opened connection reads the set's (empty) table.
  const auto first = data::OpenConnection(conStr);
  const long rows = first->Execute(QStringLiteral("SELECT COUNT(*) FROM ") + bill_table::TableName())->Fields().Item(0).Value().toLong();
  first->Close();
  if (!bench_support::CheckEqual(state, rows, 0, QStringLiteral("rows read through a new connection"))) return;
  for (auto _ : state) {
    const auto connection = data::OpenConnection(conStr);
    connection->Close();
  }
  Label(state);
}

// The same open through the C API: the file opened, its schema read, WAL asked for, closed.
void BM_SqliteOpenBesideOpenOnes(benchmark::State& state) {
  OpenSets sets(int(state.range(0)));
  const QByteArray name = QFile::encodeName(sets.set);
  sqlite3* first = nullptr;
  sqlite3_open_v2(name.constData(), &first, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  const int read = sqlite3_exec(first, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  sqlite3_close(first);
  if (!bench_support::Check(state, read == SQLITE_OK, QStringLiteral("SQLite did not read the set"))) return;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  Label(state);
}

// `look` asked again and again beside range(0) connections open on the set; `right` says whether
// its answer is the one expected (checked once).
template <class Look, class Right>
void MeasureLook(benchmark::State& state, Look look, Right right) {
  OpenSets sets(int(state.range(0)));
  if (!bench_support::Check(state, right(sets, look(sets)), QStringLiteral("a wrong answer"))) return;
  for (auto _ : state) benchmark::DoNotOptimize(look(sets));
  Label(state);
}

void BM_ResolveDatabaseFileBesideOpenOnes(benchmark::State& state) {
  MeasureLook(state, [](const OpenSets& sets) { return data::ResolveDatabaseFile(sets.set); },
              [](const OpenSets& sets, const data::DatabaseToOpen& found) { return QFile(found.name).exists() && QFile(found.name).size() == QFile(sets.set).size(); });
}

void BM_IsHeldFileOfAPicture(benchmark::State& state) {
  MeasureLook(state, [](const OpenSets& sets) { return data::IsHeldFile(sets.picture); },
              [](const OpenSets&, bool held) { return !held; });
}

void BM_CloseConnectionsOnAnotherSet(benchmark::State& state) {
  MeasureLook(state, [](const OpenSets& sets) { return data::CloseConnectionsOn(sets.other); },
              [](const OpenSets&, int closed) { return closed == 0; });
}

void BM_CloseConnectionsOnTheSet(benchmark::State& state) {
  const int connections = int(state.range(0));
  OpenSets sets(connections);
  for (auto _ : state) {
    if (data::CloseConnectionsOn(sets.set) != connections) bench_support::Fail(state, "not every connection was closed");
    state.PauseTiming();
    sets.open.clear();
    sets.Open(connections);
    state.ResumeTiming();
  }
  Label(state);
}

void Counts(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond); }
BENCHMARK(BM_OpenConnectionBesideOpenOnes)->Apply(Counts);
BENCHMARK(BM_SqliteOpenBesideOpenOnes)->Apply(Counts);
BENCHMARK(BM_ResolveDatabaseFileBesideOpenOnes)->Apply(Counts);
BENCHMARK(BM_IsHeldFileOfAPicture)->Apply(Counts);
BENCHMARK(BM_CloseConnectionsOnAnotherSet)->Apply(Counts);
BENCHMARK(BM_CloseConnectionsOnTheSet)->Apply(Counts);

}  // namespace
