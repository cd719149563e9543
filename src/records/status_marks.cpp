/*
 * Decides and applies the status marks of a bill and copies records between a template's tables.
 * For marks, a caption becomes a StatusCommand, StatusAllowed checks it against the mark found by
 * CurrentMark, and ApplyStatus writes it. For transfers, TransferTarget names the table, and
 * TransferRows finds the shared columns, checks bill numbers where the target holds stored bills,
 * and runs the statement from TransferSql.
 */
#include "records/status_marks.h"

#include "library/library_sql.h"
#include "platform/automation/variant.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/stored_bill_numbers.h"

namespace records {

namespace {
// The order matters: StatusAllowed picks the fields by index, and CurrentMark returns the first
// marked one.
const QString kFields[] = {QStringLiteral("出票"), QStringLiteral("报销"), QStringLiteral("核销"), QStringLiteral("作废")};
}

std::optional<StatusCommand> StatusCommandOf(const QString& caption) {
  for (const QString& field : kFields) {
    if (caption == field) return StatusCommand{field, false};
    // For example "反报销" gives the field 报销 with clear set.
    if (caption == QStringLiteral("反") + field) return StatusCommand{field, true};
  }
  return std::nullopt;
}

void ApplyStatus(data::Recordset& records, const StatusCommand& command) {
  const automation::Variant empty{QString()};
  // Marking empties all four fields before setting one, which keeps a single mark per record.
  // Clearing touches its own field only.
  if (!command.clear)
    for (const QString& field : kFields) records.Fields().Item(field).SetValue(empty);
  records.Fields().Item(command.field).SetValue(command.clear ? empty : automation::Variant(kMark));
  records.Update();
}

QString CurrentMark(data::Recordset& records) {
  for (const QString& field : kFields) {
    const automation::Variant value = records.Fields().Item(field).Value();
    if (!value.isNull() && !value.isEmpty() && value.toString() == kMark) return field;
  }
  return {};
}

bool StatusAllowed(const StatusCommand& command, const QString& mark) {
  if (command.clear) return command.field == mark;  // only the mark the bill carries is taken back
  const QString& issued = kFields[0];
  const QString& reimbursed = kFields[1];
  const QString& writtenOff = kFields[2];
  const QString& voided = kFields[3];
  // This test must precede the next one, or a voided bill could be voided again.
  if (mark == voided) return false;
  if (command.field == voided) return true;
  if (mark.isEmpty()) return command.field == issued;
  if (mark == issued) return command.field == reimbursed;
  if (mark == reimbursed) return command.field == writtenOff;
  return false;  // written off: only voiding remains
}

std::optional<QString> TransferTarget(const QString& caption, const QString& templateName) {
  if (caption == QStringLiteral("数据转入套打表")) return QStringLiteral("批量套打_") + templateName;
  if (caption == QStringLiteral("数据转入查询表")) return QStringLiteral("票据查询_") + templateName;
  return std::nullopt;
}

QStringList SharedColumns(const QStringList& fields, const QStringList& targetColumns) {
  QStringList shared;
  // Starts at 1 to leave out the ID. With fields ID, 金额, 日期 and target columns ID, 日期, the result
  // is 日期 alone.
  for (qsizetype i = 1; i < fields.size(); ++i)
    if (targetColumns.contains(fields[i], Qt::CaseInsensitive)) shared << fields[i];
  return shared;
}

QString TransferSql(const QStringList& columns, const QString& recordSource, const QString& targetTable) {
  QStringList names;
  for (const QString& column : columns) names << data::SqlName(column);
  const QString list = names.join(QLatin1Char(','));
  // The three texts go into one arg call, so a percent sign followed by a digit inside a name or
  // the source is not taken for a placeholder. The column list is used twice, which keeps target
  // and source columns in step.
  return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM (%3)").arg(data::SqlName(targetTable), list, recordSource);
}

namespace {

// The refusal when a row of `recordSource` copied into the stored bills of the template takes a
// number another bill holds.
std::optional<QString> TransferNumberClash(data::Connection& account, const QString& templateName,
                                           const QStringList& columns, const QString& recordSource) {
  const QStringList numbered = template_model::NumberedColumns(account, templateName);
  std::vector<template_model::NumberedBill> bills;
  const auto rows = account.Execute(QStringLiteral("SELECT * FROM (%1)").arg(recordSource));
  const int idField = rows->Fields().IndexOf(QStringLiteral("ID"));
  for (; !rows->Eof(); rows->MoveNext()) {
    template_model::NumberedBill bill;
    // The source row's ID serves as the bill's name in a clash message; without an ID column the
    // name stays empty.
    if (idField >= 0) bill.name = QStringLiteral("转入的ID为%1的票据").arg(rows->Fields().Item(idField).Value().toString());
    for (const QString& column : numbered) {
      // A numbered column that is not copied cannot bring a number into the target, so it is not
      // checked.
      if (!columns.contains(column, Qt::CaseInsensitive)) continue;
      const automation::Variant value = rows->Fields().Item(column).Value();
      // Null and empty numbers are left out, so bills without a number do not clash with each
      // other.
      if (!value.isNull() && !value.isEmpty()) bill.numbers.insert(column, value.toString());
    }
    bills.push_back(std::move(bill));
  }
  return template_model::NumberClash(account, templateName, bills);
}

}  // namespace

std::optional<long> TransferRows(data::Connection& account, const QStringList& fields, const QString& recordSource,
                                 const QString& targetTable, QString* numberRefusal) {
  QStringList targetColumns;
  const auto schema = account.OpenSchema(data::adSchemaColumns,
                                         {automation::Variant(), automation::Variant(), automation::Variant(targetTable)});
  for (; !schema->Eof(); schema->MoveNext())
    targetColumns << schema->Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString();
  const QStringList columns = SharedColumns(fields, targetColumns);
  // Leaves before the transaction starts, since an INSERT with an empty column list would not be
  // valid SQL.
  if (columns.isEmpty()) return std::nullopt;
  // Opened before the number check, so that the check and the insert belong to the same
  // transaction.
  library::Transaction transaction(account);
  const QString storedPrefix = QStringLiteral("票据查询_");
  if (targetTable.startsWith(storedPrefix)) {
    // The rest of the table name after the prefix is the template name that the number check
    // needs.
    if (const std::optional<QString> clash =
            TransferNumberClash(account, targetTable.mid(storedPrefix.size()), columns, recordSource)) {
      if (numberRefusal) *numberRefusal = *clash;
      // Returns without Commit. An empty source also gives 0, so a caller tells the two apart by
      // the text in numberRefusal.
      return 0;
    }
  }
  long copied = 0;
  account.Execute(TransferSql(columns, recordSource, targetTable), &copied);
  transaction.Commit();
  return copied;
}

}  // namespace records
