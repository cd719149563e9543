#include "library/template_export.h"

#include <QFile>
#include <QFileInfo>

#include "library/library_sql.h"
#include "library/template_store.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/held_files.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/work_folder.h"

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
  // Writing over the open account set (or a file SQLite keeps beside it) would destroy it.
  if (data::IsHeldFile(path)) return QStringLiteral("“%1”是正在使用的账套文件，不能用作模板文件，请另选文件！").arg(path);

  // Written in a work folder beside the target and renamed into place once complete, so a file
  // already there is kept whole until then, and kept as it was when the export fails.
  const QFileInfo target(path);
  const data::WorkFolder folder(path);
  if (!folder.Problem().isEmpty()) return QStringLiteral("不能写入文件\"%1\"。").arg(path);
  const QString work = folder.File(QStringLiteral("template.db"));
  const QString into = QStringLiteral("[;DATABASE=") + work + QStringLiteral("]");
  try {
    data::CreateDatabase(work, QString());
    account.Execute(QStringLiteral("SELECT * INTO %1.票据模板表 FROM 票据模板表 WHERE 票据模板名称=%2")
                        .arg(into, data::SqlText(name)));
    account.Execute(QStringLiteral("SELECT * INTO %1.模板明细表 FROM 模板明细表 WHERE 票据模板名称=%2")
                        .arg(into, data::SqlText(name)));
    account.Execute(QStringLiteral("SELECT * INTO %1.票据查询 FROM %2 WHERE ID=0").arg(into, BatchTable(name)));
    // The file travels alone: it holds every row in itself, and what another office changes in it
    // with an SQLite tool goes into the file, never into a -wal left behind.
    data::LeaveWalMode(work);
  } catch (const data::DataError& e) {
    data::RemoveDatabaseFiles(work);
    return e.description();
  }
  if (!data::PutDatabaseInPlace(work, target.absoluteFilePath())) {
    data::RemoveDatabaseFiles(work);
    return QStringLiteral("不能替换原有文件\"%1\"。").arg(path);
  }
  // An earlier export written over keeps its own journal mode through the copy: it too is left
  // whole by itself.
  try {
    data::LeaveWalMode(target.absoluteFilePath());
  } catch (const data::DataError& e) {
    return e.description();
  }
  return {};
}

}  // namespace library
