#include "library/template_import.h"

#include <QFileInfo>

#include "library/library_sql.h"
#include "library/template_store.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace library {

namespace {

// A record table with the file's columns, no rows and a key on ID.
void CreateRecordTable(data::Connection& account, const QString& table, const std::vector<data::TableColumn>& columns) {
  QStringList declarations;
  for (const data::TableColumn& column : columns)
    declarations << data::SqlName(column.name) + QLatin1Char(' ') + data::JetTypeName(column.type);
  declarations << QStringLiteral("PRIMARY KEY (ID)");
  account.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(data::SqlName(table), declarations.join(QLatin1Char(','))));
}

}  // namespace

void WriteImportedTemplate(data::Connection& account, const ImportedTemplate& rows,
                           const std::vector<data::TableColumn>& queryColumns, bool replaceExisting) {
  const QString name = rows.templateRow.Text(QStringLiteral("票据模板名称"));
  if (!IsStorableName(name)) data::Fail(data::ErrorNumber::Unspecified, UnstorableNameMessage(name));
  Transaction transaction(account);
  if (replaceExisting) DeleteTemplate(account, name);
  AppendRow(account, QStringLiteral("票据模板表"), rows.templateRow);
  for (const FieldValues& element : rows.elementRows) AppendRow(account, QStringLiteral("模板明细表"), element);
  CreateRecordTable(account, QStringLiteral("票据查询_") + name, queryColumns);
  CreateRecordTable(account, QStringLiteral("批量套打_") + name, queryColumns);
  transaction.Commit();
}

ImportOutcome ImportTemplateFiles(data::Connection& account, const QString& folder, const QStringList& paths,
                                  const ConfirmOverwrite& confirmOverwrite) {
  ImportOutcome outcome;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isFile() || !VersionOfFile(path)) continue;
    try {
      const TemplateFileContents file = ReadTemplateFile(path);
      outcome.lastTemplate = file.Name();
      const bool exists = TemplateExists(account, file.Name());
      if (exists && !confirmOverwrite(file.Name())) {
        outcome.succeeded = false;
        return outcome;
      }
      WriteImportedTemplate(account, ConvertTemplateFile(file, folder), file.queryColumns, exists);
    } catch (const data::DataError& e) {
      outcome.succeeded = false;
      outcome.failure = e.description();
      return outcome;
    }
  }
  return outcome;
}

}  // namespace library
