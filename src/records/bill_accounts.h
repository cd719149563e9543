#pragma once
// Bill accounts (票据账户): a template under bill management, its reminder period and date
// element, and the five management columns its stored-bill table carries. Creating an account is
// one transaction: the stored bills are deleted, the account row is inserted and the columns are
// added together, or nothing changes. Every name goes into the statements through SqlText/SqlName.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/automation/typed_numbers.h"

namespace data {
class Connection;
}

namespace records {

struct BillAccount {
  QString templateName;  // 票据模板名称
  QString days;          // 提醒日期 as typed
  QString dateElement;   // 控件名称 of the date element whose 模板明细ID is 关联控件ID; may be empty
};

// Templates that have no account yet, by name.
QStringList TemplatesWithoutAccount(data::Connection& account);
// The template's elements of kind "日期".
QStringList DateElements(data::Connection& account, const QString& templateName);
// The stored account with its date element's name; nullopt when the template has none.
std::optional<BillAccount> ReadBillAccount(data::Connection& account, const QString& templateName);

// The first column of the stored-bill table that is named like a management column (an element
// of that name stops bill management); nullopt when there is none.
std::optional<QString> ForbiddenColumn(data::Connection& account, const QString& templateName);
// The rows of the template's stored-bill table.
long StoredBillCount(data::Connection& account, const QString& templateName);

// The reminder days typed in their box, read as every box reads a number: a whole number of 0 or
// more, or the one warning that refuses them.
automation::BoxNumber ReadReminderDays(const QString& days);
// The warning for reminder days that are not a whole number of 0 or more; empty when they are.
QString DaysProblem(const QString& days);

// Deletes every stored bill of the template, inserts its account row and adds the management
// columns, in one transaction; a failure leaves the account set as it was.
void CreateBillAccount(data::Connection& account, const BillAccount& bill);
// Changes the reminder days and date element of the template's account.
void UpdateBillAccount(data::Connection& account, const BillAccount& bill);

}  // namespace records
