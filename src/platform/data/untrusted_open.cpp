#include "platform/data/untrusted_open.h"

#include <QByteArray>
#include <QUrl>
#include <chrono>

#include "platform/data/data_error.h"
#include "platform/data/sqlite_db.h"

namespace data {

namespace {

using Clock = std::chrono::steady_clock;

// The clock of one guarded handle: when its current statement began and how long it may run.
struct StatementClock {
  Clock::time_point started = Clock::now();
  std::chrono::seconds allowed;
};

// While any guarded handle is open the engine's heap is capped; the cap goes with the last one.
struct HeapCap {
  int open = 0;
  sqlite3_int64 previous = 0;
};

HeapCap& Cap() {
  static HeapCap cap;
  return cap;
}

void CapHeap() {
  HeapCap& cap = Cap();
  if (cap.open++ > 0) return;
  cap.previous = sqlite3_hard_heap_limit64(-1);
  const sqlite3_int64 limit = sqlite3_memory_used() + kUntrustedHeapBytes;
  sqlite3_hard_heap_limit64(cap.previous > 0 && cap.previous < limit ? cap.previous : limit);
}

void ReleaseHeap() {
  HeapCap& cap = Cap();
  if (cap.open == 0 || --cap.open > 0) return;
  sqlite3_hard_heap_limit64(cap.previous);
}

// Every statement starts its clock; the engine asks now and then whether to go on.
int OnTrace(unsigned event, void* context, void*, void*) {
  auto* clock = static_cast<StatementClock*>(context);
  if (event == SQLITE_TRACE_STMT) {
    clock->started = Clock::now();
  } else if (event == SQLITE_TRACE_CLOSE) {
    delete clock;
    ReleaseHeap();
  }
  return 0;
}

int OnProgress(void* context) {
  const auto* clock = static_cast<const StatementClock*>(context);
  return Clock::now() - clock->started > clock->allowed ? 1 : 0;
}

void SetLimits(sqlite3* db) {
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kUntrustedValueBytes);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 1000000);
  sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 1000);
  sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 1000);  // the Yes/No triggers of a user table with many rights run deep
  sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 3);
  sqlite3_limit(db, SQLITE_LIMIT_VDBE_OP, 25000);
  sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, 8);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100);
  sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, 100);
  sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
}

}  // namespace

QString StatementTimeUpText() { return QStringLiteral("读取文件用时过长，已停止。"); }

sqlite3* OpenUntrustedSqlite(const QString& path, int statementSeconds, UntrustedRead read) {
  // immutable=1: the file is read as it lies, without locks and without a -wal or -shm beside it.
  // AsOpened, it is opened as a login opens it: what lies beside it is taken in, and the last
  // connection's close checkpoints the -wal and removes it with the -shm (query_only below keeps
  // every statement from writing).
  const QByteArray uri = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(path, "/") +
                         (read == UntrustedRead::AsItLies ? "?mode=ro&immutable=1" : "?mode=rw");
  sqlite3* db = nullptr;
  const int flags = read == UntrustedRead::AsItLies ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (sqlite3_open_v2(uri.constData(), &db, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能打开文件 '%1'。").arg(path));
  }
  GuardUntrusted(db, statementSeconds);
  return db;
}

void GuardUntrusted(sqlite3* db, int statementSeconds) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_exec(db, "PRAGMA query_only=ON; PRAGMA cell_size_check=ON; PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
  SetLimits(db);
  auto* clock = new StatementClock{Clock::now(), std::chrono::seconds(statementSeconds)};
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, OnTrace, clock);
  sqlite3_progress_handler(db, 1000, OnProgress, clock);
  CapHeap();
}

bool IsPlainTable(sqlite3* db, const QString& schema, const QString& name) {
  QString quoted = schema;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  Statement query(db, QStringLiteral("SELECT type FROM \"%1\".sqlite_master WHERE name = ?1 COLLATE NOCASE").arg(quoted));
  query.Bind(1, automation::Variant(name));
  return query.Step() && query.ColumnText(0) == QLatin1String("table");
}

QString GuardedFailureText(int rc, const QString& message) {
  // "access to view … prohibited", "unsafe use of …": the guards refused the file's schema.
  if (message.contains(QLatin1String("prohibited")) || message.startsWith(QLatin1String("unsafe use of")))
    return QStringLiteral("文件中含有不被执行的视图、触发器或函数。");
  switch (rc & 0xff) {
    case SQLITE_INTERRUPT: return StatementTimeUpText();
    case SQLITE_TOOBIG: return QStringLiteral("数据过大。");
    case SQLITE_NOMEM: return QStringLiteral("内存不足。");
    default: return QString();
  }
}

}  // namespace data
