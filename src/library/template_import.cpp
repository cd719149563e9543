#include "library/template_import.h"

#include <QFileInfo>

#include "library/library_sql.h"
#include "library/row_writer.h"
#include "library/template_store.h"
#include "platform/automation/error.h"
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

ImportOutcome Failed(ImportOutcome outcome, const QString& failure) {
  outcome.succeeded = false;
  outcome.failure = failure;
  return outcome;
}

}  // namespace

void WriteImportedTemplate(data::Connection& account, const ImportedTemplate& rows,
                           const std::vector<data::TableColumn>& queryColumns, bool replaceExisting) {
  const QString name = rows.templateRow.Text(QStringLiteral("票据模板名称"));
  if (!IsStorableName(name)) data::Fail(data::ErrorNumber::Unspecified, UnstorableNameMessage(name));
  Transaction transaction(account);
  if (replaceExisting) DeleteTemplate(account, name);
  // A template from a file is a program from elsewhere: its scripts wait until the user trusts it.
  FieldValues templateRow = rows.templateRow;
  templateRow.Set(QStringLiteral("外来模板"), automation::Variant(true));
  RowWriter(account, QStringLiteral("票据模板表")).Append(templateRow);
  RowWriter elements(account, QStringLiteral("模板明细表"));
  for (const FieldValues& element : rows.elementRows) elements.Append(element);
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
      return Failed(outcome, e.description());
    } catch (const automation::VbError& e) {  // a value a conversion cannot take
      return Failed(outcome, QStringLiteral("\"%1\"不是有效的模板文件：%2").arg(path, e.description));
    } catch (const std::bad_alloc&) {
      return Failed(outcome, QStringLiteral("\"%1\"不是有效的模板文件：内存不足").arg(path));
    } catch (const std::exception& e) {
      return Failed(outcome, QStringLiteral("\"%1\"不是有效的模板文件：%2").arg(path, QString::fromUtf8(e.what())));
    }
  }
  return outcome;
}

}  // namespace library
