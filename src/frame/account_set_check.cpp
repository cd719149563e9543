#include "frame/account_set_check.h"

#include "platform/automation/error.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/password_check.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/untrusted_open.h"

namespace frame {

namespace {

// SQLite's integrity check reads every page; a large account set takes longer than the few
// seconds any other statement on an unchecked file may run.
constexpr int kIntegrityCheckSeconds = 120;

QString NotAnAccountSet(const QString& path, const QString& reason) {
  return QStringLiteral("文件“%1”不是有效的账套：%2").arg(path, reason);
}

QString UsersProblem(sqlite3* db, const QString& path) {
  data::Statement users(db, QStringLiteral("SELECT typeof(用户名称), length(用户名称), typeof(用户密码), length(用户密码) "
                                           "FROM 系统登录表 LIMIT %1").arg(kMaxAccountUsers + 1));
  int count = 0;
  while (users.Step()) {
    if (++count > kMaxAccountUsers) return NotAnAccountSet(path, QStringLiteral("用户多于%1个").arg(kMaxAccountUsers));
    const QString nameType = users.ColumnText(0), passwordType = users.ColumnText(2);
    if (nameType == QLatin1String("blob") || passwordType == QLatin1String("blob"))
      return NotAnAccountSet(path, QStringLiteral("用户名称或密码不是文本"));
    if (sqlite3_column_int64(users.get(), 1) > kMaxUserNameLength)
      return NotAnAccountSet(path, QStringLiteral("用户名称超过%1个字符").arg(kMaxUserNameLength));
    if (sqlite3_column_int64(users.get(), 3) > kMaxUserNameLength)
      return NotAnAccountSet(path, QStringLiteral("用户密码超过%1个字符").arg(kMaxUserNameLength));
  }
  return QString();
}

QString Check(const QString& path, AccountCheck depth, data::UntrustedRead read) {
  const auto connection = data::Connection::Create();
  connection->OpenUntrusted(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)),
                            depth == AccountCheck::Whole ? kIntegrityCheckSeconds : 0, read);
  sqlite3* db = connection->handle();
  // Another program's database has no password of ours: it is no account set.
  if (!data::TableExists(db, QStringLiteral("main"), QLatin1String(data::kSecurityTable)))
    return NotAnAccountSet(path, QStringLiteral("没有账套的密码"));
  for (const QString& table : {QStringLiteral("账套设置"), QStringLiteral("系统登录表"), QStringLiteral("VER")})
    if (!data::IsPlainTable(db, QStringLiteral("main"), table))
      return NotAnAccountSet(path, QStringLiteral("缺少数据表%1").arg(table));
  if (depth == AccountCheck::Whole) {
    data::Statement check(db, QStringLiteral("PRAGMA integrity_check(1)"));
    if (!check.Step() || check.ColumnText(0) != QLatin1String("ok")) return QStringLiteral("文件“%1”已损坏。").arg(path);
  }
  {
    data::Statement versions(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM VER LIMIT 2)"));
    versions.Step();
    if (sqlite3_column_int64(versions.get(), 0) > 1) return NotAnAccountSet(path, QStringLiteral("VER应只有一行"));
  }
  return UsersProblem(db, path);
}

}  // namespace

QString AccountSetProblem(const QString& path, AccountCheck depth, data::UntrustedRead read) {
  try {
    return Check(path, depth, read);
  } catch (const data::DataError& e) {
    return e.description();
  } catch (const automation::VbError& e) {
    return e.description;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

}  // namespace frame
