#include "library/template_export.h"

#include <QFile>
#include <QFileInfo>

#include "library/library_sql.h"
#include "library/template_store.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace library {

bool ExportAllowed(data::Connection& account) {
  const auto settings = account.Execute(QStringLiteral("SELECT 导出模板 FROM 账套设置"));
  return settings->Eof() || settings->Fields().Item(0).Value().toBool();
}

ExportFailure ExportTemplate(data::Connection& account, const QString& name, const QString& path) {
  // The file is named inside the statements as "[;DATABASE=path]", which "]" or ";" would end.
  if (path.contains(QLatin1Char(']')) || path.contains(QLatin1Char(';')))
    return QStringLiteral("文件路径不能含有\"]\"或\";\"。");
  if (!IsStorableName(name) || !TemplateExists(account, name))
    return QStringLiteral("模板\"%1\"不存在。").arg(name);
  if (QFileInfo::exists(path) && !QFile::remove(path)) return QStringLiteral("不能删除原有文件\"%1\"。").arg(path);
  const QString target = QStringLiteral("[;DATABASE=") + path + QStringLiteral("]");
  try {
    data::CreateDatabase(path, QString());
    account.Execute(QStringLiteral("SELECT * INTO %1.票据模板表 FROM 票据模板表 WHERE 票据模板名称=%2")
                        .arg(target, data::SqlText(name)));
    account.Execute(QStringLiteral("SELECT * INTO %1.模板明细表 FROM 模板明细表 WHERE 票据模板名称=%2")
                        .arg(target, data::SqlText(name)));
    account.Execute(QStringLiteral("SELECT * INTO %1.票据查询 FROM %2 WHERE ID=0").arg(target, BatchTable(name)));
  } catch (const data::DataError& e) {
    QFile::remove(path);
    return e.description();
  }
  return {};
}

}  // namespace library
