/*
 * Keeps a table of bill numbers that are free to be used again, found by template, element and
 * number together. GiveBack adds rows, TakeBack deletes them, and GivenBackNumbers lists those of
 * one element in no set order, so a caller that wants the lowest must compare them itself. Nothing
 * is held between calls: the table is the only shared state.
 */
#include "entry/given_back_numbers.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"

namespace entry {

namespace {

bool HasTable(data::Connection& account) {
  data::Statement query(account.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1"));
  query.Bind(1, automation::Variant(kGivenBackTable));
  return query.Step();
}

QString Where(const QString& templateName, const QString& element, const QString& number) {
  return QStringLiteral(" WHERE 票据模板名称=%1 AND 控件名称=%2 AND 编号=%3")
      .arg(data::SqlText(templateName), data::SqlText(element), data::SqlText(number));
}

}  // namespace

GivenBack GivenBackNumbers(data::Connection& account, const QString& templateName, const QString& element) {
  GivenBack numbers;
  // Selecting from a table that does not exist is an error in SQLite, so its absence is answered
  // with an empty list first.
  if (!HasTable(account)) return numbers;
  for (auto rows = account.Execute(QStringLiteral("SELECT 编号 FROM %1 WHERE 票据模板名称=%2 AND 控件名称=%3")
                                       .arg(data::SqlName(kGivenBackTable), data::SqlText(templateName), data::SqlText(element)));
       !rows->Eof(); rows->MoveNext())
    numbers << rows->Fields().Item(0).Value().toString();
  return numbers;
}

void GiveBack(data::Connection& account, const QString& templateName, const QHash<QString, QString>& numbers) {
  for (auto it = numbers.begin(); it != numbers.end(); ++it) {
    if (it.value().isEmpty()) continue;
    // A number already kept is passed over, so giving the same one back twice still leaves one
    // row.
    const auto kept = account.Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(data::SqlName(kGivenBackTable)) +
                                      Where(templateName, it.key(), it.value()));
    if (kept->Fields().Item(0).Value().toLong() > 0) continue;
    account.Execute(QStringLiteral("INSERT INTO %1 (票据模板名称, 控件名称, 编号) VALUES (%2, %3, %4)")
                        .arg(data::SqlName(kGivenBackTable), data::SqlText(templateName), data::SqlText(it.key()),
                             data::SqlText(it.value())));
  }
}

void TakeBack(data::Connection& account, const QString& templateName, const QHash<QString, QString>& numbers) {
  if (numbers.isEmpty() || !HasTable(account)) return;
  // Deleting a number that was never given back matches no row, so a bill may pass all the numbers
  // it holds.
  for (auto it = numbers.begin(); it != numbers.end(); ++it)
    if (!it.value().isEmpty())
      account.Execute(QStringLiteral("DELETE FROM %1").arg(data::SqlName(kGivenBackTable)) + Where(templateName, it.key(), it.value()));
}

}  // namespace entry
