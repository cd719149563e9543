/*
 * Holds the database side of the bill account dialog: which templates and date elements to offer,
 * the checks before an account is made, and the statements that write it. An account is found by
 * its template name and refers to its date element by ID, so names are translated on the way in
 * and out. The reminder days pass through one reader both for the message shown and for the value
 * written, which keeps the two in agreement. Each write runs in a transaction whose Commit is the
 * last step.
 */
#include "records/bill_accounts.h"

#include <algorithm>
#include <map>

#include "library/library_sql.h"
#include "platform/automation/box_number_words.h"
#include "platform/automation/variant.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "records/grid_layout.h"

namespace records {

// Returns the number, or a result that tests false and carries the message in refusal. The first
// read decides whether the text is accepted; the later ones only choose better words, so a whole
// number above the limit keeps the first read's message.
automation::BoxNumber ReadReminderDays(const QString& days) {
  // 提醒日期 is a long: whole days from 0 on.
  automation::BoxNumber read = automation::ReadBoxNumber(days, automation::WholeNumbers(0, INT32_MAX), QStringLiteral("提醒日期"),
                                                         QStringLiteral("提醒日期必须为数字！"));
  if (read) return read;
  // The dialog's own words for a number below zero and a fraction.
  if (const automation::BoxNumber number = automation::ReadBoxNumber(days, {}, {})) {
    // The sign is tested before the fraction, so -2.5 is reported as below zero and 3.5 as not
    // whole.
    if (number.toDouble() < 0) read.refusal = QStringLiteral("提醒日期必须大于等于零！");
    else if (!automation::ReadBoxNumber(days, {{}, {}, 0, -1}, {})) read.refusal = QStringLiteral("提醒日期必须为整数！");
  }
  return read;
}

namespace {

// Null and Empty become an empty string, so callers can use a missing field as text without
// testing it first.
QString TextOf(const automation::Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// The 模板明细ID of the template's element of this name, as a statement value (Null when none).
QString ElementIdValue(data::Connection& account, const QString& templateName, const QString& element) {
  // The result goes into the statement unquoted, either as the ID or as the word Null. If several
  // elements share the name, the first row returned counts.
  const auto rows = account.Execute(QStringLiteral("SELECT 模板明细ID FROM 模板明细表 WHERE 票据模板名称=%1 AND 控件名称=%2")
                                        .arg(data::SqlText(templateName), data::SqlText(element)));
  return rows->Eof() ? QStringLiteral("Null") : TextOf(rows->Fields().Item(0).Value());
}

// The days as the statements take them: the whole number typed (0 when the text is none, which the
// dialog has refused before).
QString DaysValue(const QString& days) {
  // QString::number writes no group separators, so a typed 1,000 enters the statement as 1000 and
  // its comma cannot split the value list.
  const automation::BoxNumber read = ReadReminderDays(days);
  return read ? QString::number(read.toWhole()) : QStringLiteral("0");
}

}  // namespace

QStringList TemplatesWithoutAccount(data::Connection& account) {
  return library::FirstColumn(account, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表 WHERE 票据模板名称 NOT IN "
                                                      "(SELECT 票据模板名称 FROM 票据账户) ORDER BY 票据模板名称"));
}

// The query sets no order, so the element the dialog preselects is simply the first row the
// database returns.
QStringList DateElements(data::Connection& account, const QString& templateName) {
  return library::FirstColumn(account, QStringLiteral("SELECT 控件名称 FROM 模板明细表 WHERE M控件类型='日期' AND 票据模板名称=") +
                                           data::SqlText(templateName));
}

// The element's name comes from a subquery rather than a join, so the account is still found when
// its element no longer exists; the name is then empty and the dialog selects nothing. No account
// at all gives nullopt.
std::optional<BillAccount> ReadBillAccount(data::Connection& account, const QString& templateName) {
  const auto rows = account.Execute(
      QStringLiteral("SELECT 提醒日期,(SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=票据账户.关联控件ID) AS 关联控件名称 "
                     "FROM 票据账户 WHERE 票据模板名称=") +
      data::SqlText(templateName));
  if (rows->Eof()) return std::nullopt;
  return BillAccount{templateName, TextOf(rows->Fields().Item(0).Value()), TextOf(rows->Fields().Item(1).Value())};
}

std::optional<QString> ForbiddenColumn(data::Connection& account, const QString& templateName) {
  // The restrictions stand for catalog, schema and table; the two empty ones leave the first two
  // open, so only the columns of this template's 票据查询_ object are listed.
  const auto columns = account.OpenSchema(
      data::adSchemaColumns, {automation::Variant(), automation::Variant(), automation::Variant(QStringLiteral("票据查询_") + templateName)});
  // The columns in their table order, so that the first such name is the one named.
  std::map<long, QString> ordered;
  for (; !columns->Eof(); columns->MoveNext())
    ordered.emplace(columns->Fields().Item(QStringLiteral("ORDINAL_POSITION")).Value().toLong(),
                    TextOf(columns->Fields().Item(QStringLiteral("COLUMN_NAME")).Value()));
  // The columns form the outer loop, so the clash nearest the start of the table is returned,
  // whatever the order of kManagementNames. The comparison is exact, including case.
  for (const auto& [position, name] : ordered)
    for (const char* management : kManagementNames)
      if (name == QString::fromUtf8(management)) return name;
  return std::nullopt;
}

// COUNT without grouping always returns one row, so the field can be read without an Eof test; an
// empty table gives 0.
long StoredBillCount(data::Connection& account, const QString& templateName) {
  const auto rows = account.Execute(QStringLiteral("SELECT COUNT(ID) FROM ") + library::RecordTable(templateName));
  return long(rows->Fields().Item(0).Value().toDouble());
}

// An empty string means the days are acceptable, which is what the dialog tests for.
QString DaysProblem(const QString& days) { return ReadReminderDays(days).refusal; }

// Deletes all records of the template's table, adds the account row and extends the table by the
// management columns. The caller must have obtained consent and validated the days, as nothing is
// asked or refused here.
void CreateBillAccount(data::Connection& account, const BillAccount& bill) {
  const QString table = library::RecordTable(bill.templateName);
  library::Transaction transaction(account);
  account.Execute(QStringLiteral("DELETE * FROM ") + table);
  // ElementIdValue runs its own query while the arguments are built, so the ID is looked up inside
  // the same transaction, before the INSERT.
  account.Execute(QStringLiteral("INSERT INTO 票据账户 (票据模板名称,提醒日期,关联控件ID) VALUES (%1,%2,%3)")
                      .arg(data::SqlText(bill.templateName), DaysValue(bill.days),
                           ElementIdValue(account, bill.templateName, bill.dateElement)));
  // ADD COLUMN fails if the table already has one of these names; an exception here skips the
  // Commit below.
  account.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN [票据号码] TEXT(255),[出票] TEXT(1),[报销] TEXT(1),[核销] TEXT(1),[作废] TEXT(1)")
                      .arg(table));
  transaction.Commit();
}

// Changes only the days and the linked element; the template name serves to find the row. A date
// element that is not found writes Null and so removes the link, and a template without an account
// changes no row.
void UpdateBillAccount(data::Connection& account, const BillAccount& bill) {
  library::Transaction transaction(account);
  account.Execute(QStringLiteral("UPDATE 票据账户 SET 提醒日期=%1, 关联控件ID=%2 WHERE 票据模板名称=%3")
                      .arg(DaysValue(bill.days), ElementIdValue(account, bill.templateName, bill.dateElement),
                           data::SqlText(bill.templateName)));
  transaction.Commit();
}

}  // namespace records
