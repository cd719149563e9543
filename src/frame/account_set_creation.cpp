// Making the first account set and upgrading the schema of an opened one.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/schema_changes.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"

namespace frame {

namespace {

using automation::Variant;

// One of the two checks of the upgrade: walks the column rowset of `table` and looks for
// a COLUMN_NAME that equals `column` exactly.
bool HasColumn(data::Connection& connection, const QString& table, const QString& column) {
  const auto columns = connection.OpenSchema(data::adSchemaColumns, {Variant(), Variant(), Variant(table)});
  if (columns->Eof()) return false;
  for (columns->MoveFirst(); !columns->Eof(); columns->MoveNext()) {
    if (columns->Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString() == column) return true;
  }
  return false;
}

// The ADO type of a column; 0 when the table has no such column.
int ColumnDataType(data::Connection& connection, const QString& table, const QString& column) {
  const auto columns = connection.OpenSchema(data::adSchemaColumns, {Variant(), Variant(), Variant(table)});
  for (; !columns->Eof(); columns->MoveNext())
    if (columns->Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString() == column)
      return columns->Fields().Item(QStringLiteral("DATA_TYPE")).Value().toLong();
  return 0;
}

bool HasTable(data::Connection& connection, const QString& name) {
  data::Statement query(connection.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1"));
  query.Bind(1, Variant(name));
  return query.Step();
}

// A table that came after the first account sets, made as a first account set makes it.
void AddTableOfFirstSet(data::Connection& connection, const QString& name) {
  if (HasTable(connection, name)) return;
  const QString create = QStringLiteral("CREATE TABLE ") + name + QLatin1Char(' ');
  for (const QString& statement : FirstAccountSetStatements())
    if (statement.startsWith(create)) connection.Execute(statement);
}

bool HasIndex(data::Connection& connection, const QString& name) {
  data::Statement query(connection.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?1"));
  query.Bind(1, Variant(name));
  return query.Step();
}

// A ticked line of the cashier keeps its book, account, date, amounts and direction, and is not
// deleted, whatever road writes the table (a window, an import, a script): its tick pairs it with
// lines of the other book, which would stay cleared against nothing. Unticking comes first. Only a
// recode of the whole account carries ticked lines to another code: 账户管理 names the new code and
// no longer the old one.
struct Guard {
  const char* name;
  const char* sql;
};
const Guard kTickedLineGuards[] = {
    {"TR_出纳凭证_已勾对修改",
     "CREATE TRIGGER TR_出纳凭证_已勾对修改 BEFORE UPDATE OF 所属窗体,账户代码,日期,借方金额,贷方金额 ON 出纳凭证 "
     "WHEN OLD.勾对 IS NOT NULL AND (OLD.所属窗体 IS NOT NEW.所属窗体 OR substr(OLD.日期,1,10) IS NOT substr(NEW.日期,1,10) "
     "OR IFNULL(OLD.借方金额,0)<>IFNULL(NEW.借方金额,0) OR IFNULL(OLD.贷方金额,0)<>IFNULL(NEW.贷方金额,0) "
     "OR (OLD.账户代码 IS NOT NEW.账户代码 AND (EXISTS (SELECT 1 FROM 账户管理 WHERE 账户代码=OLD.账户代码) "
     "OR NOT EXISTS (SELECT 1 FROM 账户管理 WHERE 账户代码=NEW.账户代码)))) "
     "BEGIN SELECT RAISE(ABORT,'凭证已勾对，请先取消勾对！'); END"},
    {"TR_出纳凭证_已勾对删除",
     "CREATE TRIGGER TR_出纳凭证_已勾对删除 BEFORE DELETE ON 出纳凭证 WHEN OLD.勾对 IS NOT NULL "
     "BEGIN SELECT RAISE(ABORT,'凭证已勾对，请先取消勾对！'); END"},
};

// Lays the guards into the account set, each replacing an older form of itself (a set of an
// earlier version guards fewer columns); a guard already as written is left alone, so an open
// changes nothing in a set that has them.
void InstallTickedLineGuards(data::Connection& connection) {
  for (const Guard& guard : kTickedLineGuards) {
    const QString name = QString::fromUtf8(guard.name), sql = QString::fromUtf8(guard.sql);
    {
      data::Statement stored(connection.handle(), QStringLiteral("SELECT sql FROM sqlite_master WHERE type='trigger' AND name=?1"));
      stored.Bind(1, Variant(name));
      if (stored.Step() && stored.ColumnText(0) == sql) continue;
    }
    data::ExecSql(connection.handle(), QStringLiteral("DROP TRIGGER IF EXISTS ") + data::SqlName(name));
    data::ExecSql(connection.handle(), sql);
  }
}

}  // namespace

void UpgradeAccountSchema(data::Connection& connection) {
  if (!HasColumn(connection, QStringLiteral("账套设置"), QStringLiteral("显示背景"))) {
    connection.Execute(QStringLiteral("ALTER TABLE [账套设置] ADD COLUMN [显示背景] Bit"));
    connection.Execute(QStringLiteral("UPDATE [账套设置] SET [显示背景]=FALSE"));
  }
  if (!HasColumn(connection, QStringLiteral("打印方案表"), QStringLiteral("连续纸误差"))) {
    connection.Execute(QStringLiteral("ALTER TABLE [打印方案表] ADD COLUMN [连续纸误差] DOUBLE"));
    connection.Execute(QStringLiteral("UPDATE [打印方案表] SET [连续纸误差]=0"));
  }
  // The print spacing of a date element is a list ("10,10,10"), so the column holds text.
  if (ColumnDataType(connection, QStringLiteral("模板明细表"), QStringLiteral("p字符间隔")) == data::AdoType::Double)
    connection.Execute(QStringLiteral("ALTER TABLE [模板明细表] ALTER COLUMN [p字符间隔] TEXT(255)"));
  // Rights that came after the first account sets (the designer's 表格 tool, exporting a summary,
  // summarising a lookup): the administrator holds them, other users start without.
  for (const char* right : {"票据设计_表格", "票据查询_汇总导出", "多票联查_汇总", "多票汇总_导出"}) {
    const QString column = data::SqlName(QString::fromUtf8(right));
    if (HasColumn(connection, QStringLiteral("系统登录表"), QString::fromUtf8(right))) continue;
    connection.Execute(QStringLiteral("ALTER TABLE [系统登录表] ADD COLUMN %1 BIT NOT NULL DEFAULT 0").arg(column));
    connection.Execute(QStringLiteral("UPDATE [系统登录表] SET %1=-1 WHERE [用户名称]='系统管理员'").arg(column));
  }
  // 批量套打 opens under a right of its own; in an older set it opened under 票据查询, so each user
  // keeps what he could do until the administrator changes it.
  if (!HasColumn(connection, QStringLiteral("系统登录表"), QStringLiteral("批量套打"))) {
    connection.Execute(QStringLiteral("ALTER TABLE [系统登录表] ADD COLUMN [批量套打] BIT NOT NULL DEFAULT -1"));
    connection.Execute(QStringLiteral("UPDATE [系统登录表] SET [批量套打]=IIf([票据查询]<>0,-1,0)"));
  }
  // Filter schemes are read back in the order their rows were saved, which the ID keeps; the rows
  // of an older file are numbered in the order they were written.
  if (!HasColumn(connection, QStringLiteral("过滤方案"), QStringLiteral("ID")))
    connection.Execute(QStringLiteral("ALTER TABLE [过滤方案] ADD COLUMN [ID] COUNTER"));
  // Templates imported from a file or downloaded carry a mark until the user trusts their scripts;
  // those already here were made or accepted here.
  if (!HasColumn(connection, QStringLiteral("票据模板表"), QStringLiteral("外来模板")))
    connection.Execute(QStringLiteral("ALTER TABLE [票据模板表] ADD COLUMN [外来模板] BIT NOT NULL DEFAULT 0"));
  // The cashier's lookup lists are written as batches; a key tells rows of equal text apart.
  for (const QString& table : {QStringLiteral("凭证字"), QStringLiteral("结算方式")})
    if (!HasColumn(connection, table, QStringLiteral("ID")))
      connection.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN [ID] COUNTER").arg(data::SqlName(table)));
  // A tick keeps the day it clears its line, so a statement of an earlier day still lists the line;
  // lines ticked before the column existed have none and count as cleared on their own date.
  if (!HasColumn(connection, QStringLiteral("出纳凭证"), QStringLiteral("勾对日期")))
    connection.Execute(QStringLiteral("ALTER TABLE [出纳凭证] ADD COLUMN [勾对日期] DATETIME"));
  // A row's values are stored in column order, and reading one reads past every value before it:
  // a template's pictures (megabytes for a scanned form) lie last, so that the library, bill entry
  // and every other road reading a template's settings read no picture they do not show. A set
  // that cannot be written (a read-only file) is read as it lies.
  if (sqlite3_db_readonly(connection.handle(), "main") == 0)
    data::MoveColumnsLast(connection.handle(), QStringLiteral("票据模板表"), {QStringLiteral("模板图标"), QStringLiteral("背景图片")});
  // The cashier's books read one account's rows of one book by date.
  if (!HasIndex(connection, QStringLiteral("IX_出纳凭证_账户")))
    connection.Execute(QStringLiteral("CREATE INDEX IX_出纳凭证_账户 ON 出纳凭证 (账户代码, 所属窗体, 日期)"));
  if (sqlite3_db_readonly(connection.handle(), "main") == 0) InstallTickedLineGuards(connection);
  // Bill numbers given back by withdrawn prints are kept in the set, where every copy of the
  // program sees them.
  if (sqlite3_db_readonly(connection.handle(), "main") == 0) AddTableOfFirstSet(connection, QStringLiteral("退回编号表"));
  // A bill stored for a page is marked until the page reaches the printer, so that one whose
  // program ended before it did is found at the next start.
  if (sqlite3_db_readonly(connection.handle(), "main") == 0) AddTableOfFirstSet(connection, QStringLiteral("打印认领表"));
  // How far each page went (a page handed to the print service may have printed) and since when: a
  // mark of an earlier version has neither, which reads as "not known".
  if (sqlite3_db_readonly(connection.handle(), "main") == 0 && HasTable(connection, QStringLiteral("打印认领表"))) {
    if (!HasColumn(connection, QStringLiteral("打印认领表"), QStringLiteral("状态")))
      connection.Execute(QStringLiteral("ALTER TABLE [打印认领表] ADD COLUMN [状态] TEXT(20)"));
    if (!HasColumn(connection, QStringLiteral("打印认领表"), QStringLiteral("认领时间")))
      connection.Execute(QStringLiteral("ALTER TABLE [打印认领表] ADD COLUMN [认领时间] DATETIME"));
  }
  // The print fonts a designer kept apart from the fonts shown, so that he is asked about each once.
  if (sqlite3_db_readonly(connection.handle(), "main") == 0) AddTableOfFirstSet(connection, QStringLiteral("打印字体保留表"));
}

void CreateFirstAccountSet(const QString& path, const QDate& today) {
  const QString password = QString::fromLatin1(data::kAccountSetPassword);
  data::CreateDatabase(path, password);  // refuses an existing file
  const auto connection = data::Connection::Create();
  try {
    connection->Open(data::ComposeConnectionString(path, password));
    connection->BeginTrans();
    for (const QString& statement : FirstAccountSetStatements()) connection->Execute(statement);
    InstallTickedLineGuards(*connection);
    const QString period = today.toString(QStringLiteral("yyyy年MM月"));
    // 备份路径 stays empty: the backup folder is the program folder wherever the set is used.
    connection->Execute(QStringLiteral("UPDATE 账套设置 SET 启用期间=%1,当前期间=%1,最后备份日期=#%2#")
                            .arg(data::SqlText(period), today.toString(QStringLiteral("yyyy-MM-dd"))));
    connection->CommitTrans();
    connection->Close();
  } catch (...) {
    // A half-made file is no account set: leave nothing behind.
    if (connection->State() != data::adStateClosed) connection->Close();
    QFile::remove(path);
    throw;
  }
}

QStringList LayOutFirstAccountSet(const QString& folder, const QDate& today) {
  QStringList made;
  const QDir dir(folder);
  if (!dir.mkpath(QStringLiteral(".")))
    data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("不能创建文件夹“%1”。").arg(folder));
  const QString name = QString::fromUtf16(kFirstAccountSetName);
  const QString accountSet = dir.filePath(name);
  if (!QFileInfo::exists(accountSet)) {
    CreateFirstAccountSet(accountSet, today);
    made << name;
  }
  const QString iniName = QString::fromUtf16(kLoginIniName);
  const QString ini = dir.filePath(iniName);
  if (!QFileInfo::exists(ini)) {
    QFile file(ini);
    // One line, the bare name of the account set in the program folder.
    if (!file.open(QIODevice::WriteOnly) || file.write(ToAnsiCodePage(name)) < 0)
      data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("不能写入“%1”。").arg(ini));
    made << iniName;
  }
  return made;
}

}  // namespace frame
