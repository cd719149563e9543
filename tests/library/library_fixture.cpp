#include "library_fixture.h"

#include "frame/account_schema.h"
#include "library/sample_template.h"
#include "library/template_store.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace library_test {

AccountSet::AccountSet(bool withSample, const QString& name) {
  path_ = QDir(dir_.path()).filePath(name);
  frame::CreateFirstAccountSet(path_);
  connection_ = data::OpenConnection(ConStr());
  connection_->CursorLocation = data::adUseClient;
  if (withSample) library::AddSampleTemplate(*connection_);
}

QString AccountSet::ConStr() const {
  return data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword));
}

QString AccountSet::Scalar(const QString& sql) {
  const auto rows = connection_->Execute(sql);
  if (rows->Eof()) return QString();
  const automation::Variant value = rows->Fields().Item(0).Value();
  return value.isNull() ? QString() : value.toString();
}

long AccountSet::Count(const QString& sql) { return Scalar(sql).toLong(); }

void AccountSet::AddTemplate(const QString& folder, const QString& name, int elements) {
  if (!library::FolderNames(*connection_).contains(folder)) library::AddFolder(*connection_, folder);
  connection_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景) VALUES (%1, %2, 0)")
                           .arg(data::SqlText(folder), data::SqlText(name)));
  QStringList columns{QStringLiteral("ID AUTOINCREMENT")};
  for (int i = 1; i <= elements; ++i) {
    const QString element = QStringLiteral("编辑框%1").arg(i);
    connection_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, MT1) VALUES (%1, %2, '编辑框', '0')")
                             .arg(data::SqlText(name), data::SqlText(element)));
    columns << data::SqlName(element) + QStringLiteral(" TEXT(255)");
  }
  columns << QStringLiteral("PRIMARY KEY (ID)");
  for (const QString& prefix : {QStringLiteral("票据查询_"), QStringLiteral("批量套打_")})
    connection_->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(data::SqlName(prefix + name), columns.join(QLatin1Char(','))));
}

}  // namespace library_test
