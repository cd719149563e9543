/*
 * Builds a throwaway account set on disk for a test and keeps one open connection to it. The
 * constructor creates the file first and connects second. The helpers that add a template, list
 * columns and read a value run on that shared connection, so each works on what the earlier ones
 * wrote.
 */
#include "account_fixture.h"

#include <QDir>
#include <sqlite3.h>

#include "frame/account_schema.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/query_columns.h"

namespace template_test {

AccountSet::AccountSet() {
  path_ = QDir(dir_.path()).filePath(QStringLiteral("账套.P16"));
  frame::CreateFirstAccountSet(path_);
  connection_ = data::OpenConnection(ConStr());
  connection_->CursorLocation = data::adUseClient;
}

QString AccountSet::ConStr() const {
  return data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword));
}

void AccountSet::AddTemplate(const QString& name) {
  // SqlText supplies the whole SQL literal, which is why %1 stands without quotes of its own and a
  // name like O'Brien支票 can be stored.
  connection_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高) VALUES ('常用票据', %1, -1, 200, 100)")
                           .arg(data::SqlText(name)));
  for (const QString& statement : template_model::CreateQueryTableStatements(name)) connection_->Execute(statement);
}

QStringList AccountSet::ColumnsOf(const QString& table) {
  QStringList columns;
  sqlite3_stmt* statement = nullptr;
  const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
  sqlite3_prepare_v2(connection_->handle(), sql.constData(), -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
    if (name != QStringLiteral("ID")) columns << name + QLatin1Char(' ') + type;
  }
  sqlite3_finalize(statement);
  return columns;
}

QString AccountSet::Scalar(const QString& sql) {
  const auto rows = connection_->Execute(sql);
  // No row and a null value both end as a null QString; a caller cannot tell them apart.
  if (rows->Eof()) return QString();
  const automation::Variant value = rows->Fields().Item(0).Value();
  return value.isNull() ? QString() : value.toString();
}

}  // namespace template_test
