#include "frame/account_set_hold.h"

#include <QFileInfo>
#include <sqlite3.h>

#include "platform/data/data_error.h"
#include "platform/data/database_alone.h"
#include "platform/data/held_files.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"

namespace frame {

std::unique_ptr<AccountSetHold> AccountSetHold::Take(const QString& path) {
  sqlite3* db = data::OpenDatabaseAlone(path);
  return db ? std::unique_ptr<AccountSetHold>(new AccountSetHold(db)) : nullptr;
}

AccountSetHold::~AccountSetHold() { sqlite3_close(db_); }

void AccountSetHold::CopyTo(const QString& target) {
  if (QFileInfo::exists(target))
    data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("文件“%1”已经存在。").arg(target));
  data::ExecSql(db_, QStringLiteral("VACUUM INTO ") + data::SqlText(target));
}

void AccountSetHold::CopyFrom(const QString& source) {
  data::OverwriteDatabase(db_, source);
  data::Statement check(db_, QStringLiteral("PRAGMA quick_check"));
  if (!check.Step() || check.ColumnText(0) != QStringLiteral("ok"))
    data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("写入的账套未通过检查。"));
}

QString AccountSetInUseText(const QString& path) {
  // A connection of this program is never taken for another program's: the user is sent to the
  // windows that hold it, not to look for a program that does not exist.
  if (data::IsHeldFile(path)) return QStringLiteral("账套“%1”仍被本程序的其他窗口使用，请先关闭这些窗口。").arg(path);
  return QStringLiteral("账套“%1”正被其他程序使用，请先在其他程序中关闭它。").arg(path);
}

}  // namespace frame
