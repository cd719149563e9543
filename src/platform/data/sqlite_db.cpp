#include "platform/data/sqlite_db.h"

#include <QRegularExpression>

#include "platform/data/data_error.h"
#include "platform/data/sqlite_values.h"
#include "platform/data/untrusted_open.h"

namespace data {

Statement::Statement(sqlite3* db, const QString& sql) : db_(db), sql_(sql) {
  const QByteArray utf8 = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) FailFromSqlite(db, rc, sql);
}

Statement::Statement(sqlite3* db, StatementCache& cache, const QString& sql)
    : db_(db), stmt_(cache.Prepare(db, sql)), sql_(sql), cached_(true) {}

Statement::~Statement() {
  if (!cached_) {
    sqlite3_finalize(stmt_);
    return;
  }
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

sqlite3_stmt* StatementCache::Prepare(sqlite3* db, const QString& sql) {
  constexpr qsizetype kMaxStatements = 64;  // the texts of a batch repeat; a few distinct ones are kept
  if (sqlite3_stmt* known = statements_.value(sql)) return known;
  if (statements_.size() >= kMaxStatements) Clear();
  const QByteArray utf8 = sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) FailFromSqlite(db, rc, sql);
  statements_.insert(sql, stmt);
  return stmt;
}

void StatementCache::Clear() {
  for (sqlite3_stmt* stmt : std::as_const(statements_)) sqlite3_finalize(stmt);
  statements_.clear();
}

void Statement::Bind(int index, const automation::Variant& value) { BindVariant(stmt_, index, value); }

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3_reset(stmt_);
  FailFromSqlite(db_, rc, sql_);
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

QString Statement::ColumnName(int column) const {
  return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::ColumnText(int column) const {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)));
}

void ExecSql(sqlite3* db, const QString& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    ThrowJetError(rc, text, sql);
  }
}

void BeginWriting(sqlite3* db) {
  // A statement that writes many rows of a table with triggers that may abort it keeps the pages it
  // changed in a statement journal; SQLite spills one past 64 KiB into a temporary file, which
  // doubled the time of a bulk write of cashier lines. A transaction decides where its statement
  // journals go as it begins, by the temporary storage of that moment: in memory for the
  // transaction, and back to SQLite's own at once, since sorting and grouping in memory made a
  // summary of many bills half as fast again.
  ExecSql(db, QStringLiteral("PRAGMA temp_store=MEMORY"));
  const auto settle = [db] { sqlite3_exec(db, "PRAGMA temp_store=DEFAULT", nullptr, nullptr, nullptr); };
  try {
    ExecSql(db, QStringLiteral("BEGIN IMMEDIATE"));
  } catch (...) {
    settle();
    throw;
  }
  settle();
}

void FailFromSqlite(sqlite3* db, int rc, const QString& sql) {
  ThrowJetError(rc, QString::fromUtf8(sqlite3_errmsg(db)), sql);
  Fail(ErrorNumber::Unspecified, QString());  // not reached
}

void ThrowJetError(int rc, const QString& message, const QString& sql) {
  const int primary = rc & 0xff;
  auto after = [&](const char* prefix) {
    QString rest = message.mid(qsizetype(strlen(prefix))).trimmed();
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 0 && rest.startsWith(QLatin1String("main."))) rest = rest.mid(dot + 1);
    return rest;
  };
  if (const QString guarded = GuardedFailureText(rc, message); !guarded.isEmpty()) Fail(ErrorNumber::Unspecified, guarded);
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
    Fail(ErrorNumber::Unspecified, QStringLiteral("不可识别的数据库格式。"));
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    Fail(ErrorNumber::Unspecified, QStringLiteral("文件已在使用中，数据库被其他用户锁定。"));
  if (primary == SQLITE_FULL) Fail(ErrorNumber::Unspecified, QStringLiteral("数据库或磁盘已满。"));
  if (primary == SQLITE_READONLY)
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能更新。数据库或对象为只读。"));
  if (message.startsWith(QLatin1String("no such table:")))
    Fail(ErrorNumber::NoSuchTable, NoSuchTableText(after("no such table:")));
  if (message.startsWith(QLatin1String("no such column:")))
    Fail(ErrorNumber::MissingParameter,
         QStringLiteral("至少一个参数没有被指定值。（找不到字段 '%1'）").arg(after("no such column:")));
  if (message.startsWith(QLatin1String("no such function:"))) {
    QString name = after("no such function:");
    if (name.startsWith(QLatin1String("vb_"), Qt::CaseInsensitive)) name = name.mid(3);
    Fail(ErrorNumber::SyntaxError, QStringLiteral("表达式中 '%1' 函数未定义。").arg(name));
  }
  static const QRegularExpression exists(QStringLiteral(R"re(^table "?([^"]+)"? already exists)re"));
  if (const QRegularExpressionMatch m = exists.match(message); m.hasMatch())
    Fail(ErrorNumber::SyntaxError, QStringLiteral("表 '%1' 已存在。").arg(m.captured(1)));
  if (message.startsWith(QLatin1String("duplicate column name:")))
    Fail(ErrorNumber::SyntaxError, QStringLiteral("字段 '%1' 已定义多次。").arg(after("duplicate column name:")));
  if (message.startsWith(QLatin1String("UNIQUE constraint failed")))
    Fail(ErrorNumber::Unspecified,
         QStringLiteral("由于将在索引、主关键字、或关系中创建重复的值，请求对表的改变没有成功。改变该字段中的或包含重复数据的字段中的数据，删除索引或重新定义索引以允许重复的值并再试一次。"));
  if (message.startsWith(QLatin1String("FOREIGN KEY constraint failed")))
    Fail(ErrorNumber::Unspecified, QStringLiteral("不能添加或修改记录，因为相关表中需要一个相关记录。"));
  if (message.startsWith(QLatin1String("NOT NULL constraint failed:")))
    Fail(ErrorNumber::Unspecified,
         QStringLiteral("字段 '%1' 不能包含 Null 值，因为此字段的 Required 属性被设置为 True。在此字段中输入一个值。")
             .arg(after("NOT NULL constraint failed:")));
  if (message.contains(QLatin1String("syntax error")) || message.contains(QLatin1String("incomplete input")))
    Fail(ErrorNumber::SyntaxError, QStringLiteral("语法错误 (操作符丢失) 在查询表达式 '%1' 中。").arg(sql));
  if (message.contains(QStringLiteral("类型不匹配")) || message.contains(QLatin1String("Type mismatch")))
    Fail(ErrorNumber::TypeMismatch, QStringLiteral("标准表达式中数据类型不匹配。"));
  Fail(ErrorNumber::Unspecified, message);
}

bool TableExists(sqlite3* db, const QString& schema, const QString& table) {
  QString quotedSchema = schema;
  quotedSchema.replace(QLatin1Char('"'), QLatin1String("\"\""));
  Statement query(db, QStringLiteral("SELECT 1 FROM \"%1\".sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE")
                          .arg(quotedSchema));
  query.Bind(1, automation::Variant(table));
  return query.Step();
}

}  // namespace data
