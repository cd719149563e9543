#include "platform/data/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <sys/stat.h>

#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/held_files.h"
#include "platform/data/jet_functions.h"
#include "platform/data/legacy_jet.h"
#include "platform/data/password_check.h"
#include "platform/data/recordset.h"
#include "platform/data/schema_changes.h"
#include "platform/data/schema_rowsets.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/untrusted_open.h"

namespace data {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kMaxTransactionLevels = 5;  // as Jet allows

// The translator quotes every name in double quotes; SQLite must never take an
// unknown one for a text literal.
void RefuseDoubleQuotedText(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

// The connections of this process with a database file open.
std::mutex& OpenMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<Connection*>& OpenConnections() {
  static std::vector<Connection*> open;
  return open;
}

void Unlist(Connection* connection) {
  const std::lock_guard<std::mutex> lock(OpenMutex());
  auto& open = OpenConnections();
  open.erase(std::remove(open.begin(), open.end(), connection), open.end());
}

}  // namespace

int CloseConnectionsOn(const QString& path) {
  struct stat wanted {};
  if (::stat(QFile::encodeName(path).constData(), &wanted) != 0) return 0;
  std::vector<Connection*> found;
  {
    const std::lock_guard<std::mutex> lock(OpenMutex());
    for (Connection* connection : OpenConnections()) {
      struct stat info {};
      const char* name = connection->State() == adStateOpen ? sqlite3_db_filename(connection->handle(), "main") : nullptr;
      if (name && *name && ::stat(name, &info) == 0 && info.st_dev == wanted.st_dev && info.st_ino == wanted.st_ino)
        found.push_back(connection);
    }
  }
  for (Connection* connection : found) connection->Close();
  return int(found.size());
}

std::shared_ptr<Connection> Connection::Create() { return std::shared_ptr<Connection>(new Connection()); }

std::shared_ptr<Connection> OpenConnection(const QString& connectionString) {
  auto connection = Connection::Create();
  connection->Open(connectionString);
  return connection;
}

Connection::~Connection() { Close(); }

sqlite3* Connection::handle() const {
  if (!db_) Fail(ErrorNumber::ObjectClosed, ObjectClosedText());
  return db_;
}

void Connection::RecordError(long number, const QString& description) {
  errors_.push_back({number, description, QStringLiteral("数据库引擎")});
}

void Connection::Open(const QString& connectionString) {
  if (db_) Fail(ErrorNumber::ObjectOpen, QStringLiteral("对象打开时，不允许操作。"));
  if (!connectionString.isEmpty()) ConnectionString = connectionString;
  errors_.clear();
  const data::ConnectionString parsed = ParseConnectionString(ConnectionString);
  const QString path = parsed.dataSource;
  try {
    // A file this program has open is opened by SQLite's own name for it; its -wal or -shm never.
    const auto [name, kind] = ResolveDatabaseFile(path);
    switch (kind) {
      case DatabaseFileKind::Missing: Fail(ErrorNumber::Unspecified, FileNotFoundText(path));
      case DatabaseFileKind::Unknown: Fail(ErrorNumber::Unspecified, NotADatabaseText(path));
      case DatabaseFileKind::Jet: OpenLegacyJet(name, parsed.hasPassword ? parsed.password : QString()); break;
      case DatabaseFileKind::Sqlite: OpenSqlite(name, parsed.password, parsed.hasPassword); break;
    }
  } catch (const DataError& e) {
    RecordError(e.number(), e.description());
    throw;
  }
  static std::atomic<quint64> openings = 0;
  openSerial_ = ++openings;
  path_ = path;
}

QString Connection::ChangeStamp() {
  if (!db_) return {};
  // data_version moves with every commit of another connection; this connection's own commits
  // count in its total of changed rows.
  Statement version(db_, QStringLiteral("PRAGMA data_version"));
  version.Step();
  return QStringLiteral("%1.%2.%3")
      .arg(openSerial_)
      .arg(sqlite3_column_int64(version.get(), 0))
      .arg(sqlite3_total_changes64(db_));
}

void Connection::OpenUntrusted(const QString& connectionString, int statementSeconds, UntrustedRead read) {
  untrusted_ = true;
  untrustedRead_ = read;
  untrustedSeconds_ = statementSeconds > 0 ? statementSeconds : kUntrustedStatementSeconds;
  try {
    Open(connectionString);
  } catch (...) {
    untrusted_ = false;
    throw;
  }
}

namespace {

// A page cache that holds the whole account set (up to a bound; pages take memory only once read,
// and an account set grows while open, hence the floor): reports read most of its pages,
// and SQLite's default of 2 MiB read them again from the file for every statement; sorts of large
// results also stay in memory below the cache's size instead of spilling to temporary files.
void SizePageCache(sqlite3* db, const QString& path) {
  constexpr qint64 kLeastKiB = 32 * 1024, kMostKiB = 128 * 1024;
  const qint64 fileKiB = (QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size()) / 1024;
  const qint64 kib = std::clamp(fileKiB + fileKiB / 4, kLeastKiB, kMostKiB);
  ExecSql(db, QStringLiteral("PRAGMA cache_size=-%1").arg(kib));
}

}  // namespace

void Connection::OpenSqlite(const QString& path, const QString& password, bool hasPassword) {
  const bool writable = !untrusted_ && QFileInfo(path).isWritable();
  // A connection is used by one thread at a time, so SQLite need not lock it around every call
  // (reading a large result asks for each of its values).
  const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  if (untrusted_) {
    db = OpenUntrustedSqlite(path, untrustedSeconds_, untrustedRead_);
  } else if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能打开文件 '%1'。").arg(path));
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  RefuseDoubleQuotedText(db);
  try {
    // A damaged or foreign file fails here, before anything is written to it.
    {
      Statement probe(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
      probe.Step();
    }
    if (!PasswordMatches(db, hasPassword ? password : QString()))
      Fail(ErrorNumber::WrongPassword, QStringLiteral("不是有效的密码。"));
    if (writable) ExecSql(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!untrusted_) ExecSql(db, QStringLiteral("PRAGMA foreign_keys=ON"));
    if (!untrusted_) SizePageCache(db, path);
  } catch (const DataError& e) {
    sqlite3_close(db);
    if (e.number() == ErrorNumber::WrongPassword) throw;
    if (e.description().startsWith(QStringLiteral("不可识别的数据库格式"))) Fail(e.number(), NotADatabaseText(path));
    throw;
  }
  RegisterJetFunctions(db);
  db_ = db;
  readOnly_ = !writable;
  RememberHoldingConnection(db_);
  const std::lock_guard<std::mutex> lock(OpenMutex());
  OpenConnections().push_back(this);
}

void Connection::OpenLegacyJet(const QString& path, const QString& password) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  RefuseDoubleQuotedText(db);
  RegisterJetFunctions(db);
  try {
    LoadJetDatabase(db, QStringLiteral("main"), path);  // refuses what is no Jet database first
    const QString stored = JetDatabasePassword(path);
    if (!stored.isEmpty() && stored != password) Fail(ErrorNumber::WrongPassword, QStringLiteral("不是有效的密码。"));
    ExecSql(db, QStringLiteral("PRAGMA query_only=ON"));
    if (untrusted_) GuardUntrusted(db, untrustedSeconds_);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  db_ = db;
  readOnly_ = true;
}

void Connection::Close() {
  if (!db_) return;
  if (transactionLevel_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  transactionLevel_ = 0;
  try {
    EndLevels(1, false);
  } catch (...) {
    // A recordset that could not take its rows back as pending keeps them as they were.
  }
  statements_.Clear();
  translations_.clear();
  shapes_.Clear();
  floats_ = FloatColumns();
  floatsSchemaVersion_ = -1;
  ForgetHoldingConnection(db_);
  Unlist(this);
  sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
  untrusted_ = false;
}

std::shared_ptr<Recordset> Connection::Execute(const QString& jetSql, long* recordsAffected) {
  errors_.clear();
  if (recordsAffected) *recordsAffected = 0;
  try {
    sqlite3* db = handle();
    // Data changes the windows repeat with other values: one prepared statement per shape.
    const FloatColumns* floats = Floats();
    if (const QString* shaped = shapes_.Match(jetSql, floats)) {
      {
        Statement command(db, statements_, *shaped);
        shapes_.BindLiterals(command.get());
        while (command.Step()) {
        }
      }
      const long affected = sqlite3_changes(db);
      AfterWrite();
      if (recordsAffected) *recordsAffected = affected;
      return Recordset::Create();
    }
    const JetStatement statement = Translated(jetSql, floats);
    AttachGuard attached(*this, statement.attachments);
    if (statement.kind == JetStatement::Query) {
      auto recordset = Recordset::Create();
      recordset->CursorLocation = CursorLocation;
      recordset->OpenTranslated(statement.sql, shared_from_this(), adLockReadOnly, jetSql, statement.textColumns,
                                statement.hiddenColumns);
      return recordset;
    }
    long affected = 0;
    ExecuteTranslated(statement, &affected);
    AfterWrite();
    if (recordsAffected) *recordsAffected = affected;
    return Recordset::Create();
  } catch (const DataError& e) {
    RecordError(e.number(), e.description());
    throw;
  }
}

std::shared_ptr<Recordset> Connection::ExecuteTranslated(const JetStatement& statement, long* affected) {
  sqlite3* db = handle();
  switch (statement.kind) {
    case JetStatement::MakeTable: *affected = MakeTable(db, statement, inTransaction()); break;
    case JetStatement::InsertByName: *affected = InsertByName(db, statement); break;
    case JetStatement::AlterTable: AlterTable(db, statement, inTransaction()); break;
    case JetStatement::CreateTable:
      ExecSql(db, statement.sql);
      InstallYesNoTriggers(db, statement.tableSchema, statement.table);
      break;
    default: {
      Statement command(db, statement.sql);
      while (command.Step()) {
      }
      // sqlite3_changes keeps the count of the last data change; other statements affect no rows.
      static const QRegularExpression dataChange(QStringLiteral("^(INSERT|UPDATE|DELETE)\\b"));
      *affected = dataChange.match(statement.sql).hasMatch() ? sqlite3_changes(db) : 0;
    }
  }
  return nullptr;
}

JetStatement Connection::Translated(const QString& jetSql) { return Translated(jetSql, Floats()); }

JetStatement Connection::Translated(const QString& jetSql, const FloatColumns* floats) {
  constexpr qsizetype kMaxTexts = 512;  // the windows repeat a few texts; enough for them all
  const auto known = translations_.constFind(jetSql);
  if (known != translations_.constEnd()) return *known;
  if (translations_.size() >= kMaxTexts) translations_.clear();
  return *translations_.insert(jetSql, TranslateJet(jetSql, floats));
}

const FloatColumns* Connection::Floats() {
  sqlite3* db = handle();
  // The schema cookie: a change by any connection shows in it at this connection's next statement.
  sqlite3_stmt* stmt = statements_.Prepare(db, QStringLiteral("PRAGMA schema_version"));
  const int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_reset(stmt);
  if (version != floatsSchemaVersion_ || version < 0) {
    floats_ = ReadFloatColumns(db);
    floatsSchemaVersion_ = version;
    translations_.clear();
    shapes_.Clear();
  }
  return &floats_;
}

void Connection::FollowSqliteTransaction() {
  // SQLite rolls a transaction back by itself after some failures (disk full, I/O error).
  if (db_ && transactionLevel_ > 0 && sqlite3_get_autocommit(db_)) {
    transactionLevel_ = 0;
    EndLevels(1, false);
  }
}

void Connection::WhenTransactionEnds(std::function<void(bool committed)> ended) {
  if (transactionLevel_ == 0) {
    ended(true);
    return;
  }
  waiting_.push_back({transactionLevel_, std::move(ended)});
}

void Connection::EndLevels(int level, bool committed) {
  std::vector<Waiting> ending;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->level >= level) {
      ending.push_back(std::move(*it));
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  // Every one is told, even when one before it fails.
  std::exception_ptr first;
  for (Waiting& w : ending) {
    try {
      w.ended(committed);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

bool Connection::inTransaction() {
  FollowSqliteTransaction();
  return transactionLevel_ > 0;
}

int Connection::BeginTrans() {
  sqlite3* db = handle();
  FollowSqliteTransaction();
  if (transactionLevel_ >= kMaxTransactionLevels)
    Fail(ErrorNumber::Unspecified, QStringLiteral("事务嵌套过深。"));
  if (transactionLevel_ == 0) BeginWriting(db);
  else ExecSql(db, QStringLiteral("SAVEPOINT jet_level%1").arg(transactionLevel_ + 1));
  return ++transactionLevel_;
}

void Connection::CommitTrans() {
  sqlite3* db = handle();
  if (transactionLevel_ > 0 && sqlite3_get_autocommit(db)) {
    // Its changes are gone: committing them would report a loss as success.
    transactionLevel_ = 0;
    AfterWrite();
    EndLevels(1, false);
    Fail(ErrorNumber::Unspecified, QStringLiteral("事务已被数据库引擎回滚，其中的更改没有保存。"));
  }
  if (transactionLevel_ == 0) Fail(-2147168242, QStringLiteral("没有活动的事务。"));
  if (transactionLevel_ > 1) {
    ExecSql(db, QStringLiteral("RELEASE jet_level%1").arg(transactionLevel_));
    for (Waiting& w : waiting_)
      if (w.level == transactionLevel_) --w.level;
    --transactionLevel_;
    return;
  }
  try {
    ExecSql(db, QStringLiteral("COMMIT"));
  } catch (const DataError&) {
    // A COMMIT that fails (the disk full, the log not written) may leave the transaction open:
    // it is rolled back whole, so what the caller wrote is either stored or still its own to
    // write again, never half of it. The level stays until the caller's RollbackTrans, which
    // then finds it rolled back already.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    EndLevels(1, false);
    throw;
  }
  transactionLevel_ = 0;
  AfterWrite();
  EndLevels(1, true);
}

void Connection::AfterWrite() {
  FollowSqliteTransaction();
  if (db_ && !readOnly_ && transactionLevel_ == 0)
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Connection::RollbackTrans() {
  sqlite3* db = handle();
  if (transactionLevel_ > 0 && sqlite3_get_autocommit(db)) {
    transactionLevel_ = 0;  // already rolled back, every level of it
    AfterWrite();
    EndLevels(1, false);
    return;
  }
  if (transactionLevel_ == 0) Fail(-2147168242, QStringLiteral("没有活动的事务。"));
  if (transactionLevel_ == 1) {
    ExecSql(db, QStringLiteral("ROLLBACK"));
  } else {
    ExecSql(db, QStringLiteral("ROLLBACK TO jet_level%1").arg(transactionLevel_));
    ExecSql(db, QStringLiteral("RELEASE jet_level%1").arg(transactionLevel_));
  }
  EndLevels(transactionLevel_--, false);
}

std::shared_ptr<Recordset> Connection::OpenSchema(int schema, const std::vector<automation::Variant>& restrictions) {
  errors_.clear();
  try {
    return SchemaRowset(*this, schema, restrictions);
  } catch (const DataError& e) {
    RecordError(e.number(), e.description());
    throw;
  }
}

namespace {
thread_local bool scriptStatements = false;
}  // namespace

ScriptStatements::ScriptStatements() : was_(scriptStatements) { scriptStatements = true; }

ScriptStatements::~ScriptStatements() { scriptStatements = was_; }

bool ScriptStatements::Active() { return scriptStatements; }

Connection::AttachGuard::AttachGuard(Connection& connection, const std::vector<JetAttachment>& attachments)
    : connection_(connection) {
  if (!attachments.empty() && ScriptStatements::Active())
    Fail(ErrorNumber::Unspecified, QStringLiteral("脚本中的SQL语句不能读写其他数据库文件中的表。"));
  sqlite3* db = connection.handle();
  for (const JetAttachment& a : attachments) {
    sqlite3_exec(db, QStringLiteral("DETACH DATABASE %1").arg(a.alias).toUtf8().constData(), nullptr, nullptr, nullptr);
    const auto [name, kind] = ResolveDatabaseFile(a.path);
    if (kind == DatabaseFileKind::Missing) Fail(ErrorNumber::Unspecified, FileNotFoundText(a.path));
    if (kind == DatabaseFileKind::Unknown) Fail(ErrorNumber::Unspecified, NotADatabaseText(a.path));
    Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(a.alias));
    attach.Bind(1, automation::Variant(kind == DatabaseFileKind::Jet ? QStringLiteral(":memory:") : name));
    attach.Step();
    aliases_.push_back(a.alias);
    if (kind == DatabaseFileKind::Sqlite && TableExists(db, a.alias, QLatin1String(kSecurityTable)))
      Fail(ErrorNumber::WrongPassword, QStringLiteral("不是有效的密码。"));
    if (kind == DatabaseFileKind::Jet) {
      LoadJetDatabase(db, a.alias, a.path);
      // The statement names no password, so a protected file is refused as Jet refuses it.
      if (!JetDatabasePassword(a.path).isEmpty()) Fail(ErrorNumber::WrongPassword, QStringLiteral("不是有效的密码。"));
    }
  }
}

Connection::AttachGuard::~AttachGuard() {
  if (!connection_.db_) return;
  for (const QString& alias : aliases_)
    sqlite3_exec(connection_.db_, QStringLiteral("DETACH DATABASE %1").arg(alias).toUtf8().constData(), nullptr, nullptr,
                 nullptr);
}

}  // namespace data
