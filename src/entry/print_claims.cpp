#include "entry/print_claims.h"

#include <QHash>

#include "entry/given_back_numbers.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"
#include "platform/system/processes.h"
#include "platform/ui/message_box.h"
#include "template/model/stored_bill_numbers.h"

namespace entry {

namespace {

bool HasTable(data::Connection& account, const QString& table) {
  data::Statement query(account.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1"));
  query.Bind(1, automation::Variant(table));
  return query.Step();
}

QString TextOf(const automation::Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

struct LeftClaim {
  QString templateName, table;
  int64_t id = 0;
};

}  // namespace

void MarkClaimed(data::Connection& account, const QString& templateName, const QString& table, int64_t id) {
  if (!HasTable(account, kClaimTable)) return;
  account.Execute(QStringLiteral("INSERT INTO %1 (票据模板名称, 票据表, 票据ID, 程序) VALUES (%2, %3, %4, %5)")
                      .arg(data::SqlName(kClaimTable), data::SqlText(templateName), data::SqlText(table), QString::number(id),
                           data::SqlText(system_layer::ProcessIdentity())));
}

void Unmark(data::Connection& account, const QString& table, int64_t id) {
  if (!HasTable(account, kClaimTable)) return;
  account.Execute(QStringLiteral("DELETE FROM %1 WHERE 票据表=%2 AND 票据ID=%3")
                      .arg(data::SqlName(kClaimTable), data::SqlText(table), QString::number(id)));
}

QStringList WithdrawBillsLeftUnprinted(data::Connection& account) {
  if (!HasTable(account, kClaimTable)) return {};
  std::vector<LeftClaim> left;
  for (auto rows = account.Execute(QStringLiteral("SELECT 票据模板名称, 票据表, 票据ID, 程序 FROM %1").arg(data::SqlName(kClaimTable)));
       !rows->Eof(); rows->MoveNext()) {
    data::FieldCollection& fields = rows->Fields();
    if (system_layer::ProcessRunning(TextOf(fields.Item(3).Value()))) continue;  // its page may still print
    left.push_back({TextOf(fields.Item(0).Value()), TextOf(fields.Item(1).Value()), int64_t(fields.Item(2).Value().toDouble())});
  }
  if (left.empty()) return {};
  QStringList said;
  account.BeginTrans();
  try {
    for (const LeftClaim& claim : left) {
      auto bill = account.Execute(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(claim.table).arg(claim.id));
      if (!bill->Eof()) {
        QHash<QString, QString> numbers;
        for (const QString& column : template_model::NumberedColumns(account, claim.templateName))
          if (bill->Fields().IndexOf(column) >= 0) numbers.insert(column, TextOf(bill->Fields().Item(column).Value()));
        bill.reset();
        account.Execute(QStringLiteral("DELETE FROM %1 WHERE ID=%2").arg(claim.table).arg(claim.id));
        GiveBack(account, claim.templateName, numbers);
        QStringList shown;
        for (auto it = numbers.begin(); it != numbers.end(); ++it)
          if (!it.value().isEmpty()) shown << QStringLiteral("%1 %2").arg(it.key(), it.value());
        shown.sort();
        said << (shown.isEmpty() ? QStringLiteral("“%1”的一张票据（没有编号）").arg(claim.templateName)
                                 : QStringLiteral("“%1”的票据，%2").arg(claim.templateName, shown.join(QStringLiteral("，"))));
      }
      Unmark(account, claim.table, claim.id);
    }
    account.CommitTrans();
  } catch (...) {
    account.RollbackTrans();
    throw;
  }
  return said;
}

void SettleBillsLeftUnprinted(data::Connection& account) {
  QStringList said;
  try {
    said = WithdrawBillsLeftUnprinted(account);
  } catch (const std::exception& error) {
    ui::MsgBox(QStringLiteral("上次程序没有正常结束，查找当时已保存但没有打印的票据失败：%1\n请在票据查询中核对最后几张票据是否都已打印。")
                   .arg(QString::fromStdString(error.what())),
               ui::vbExclamation);
    return;
  }
  if (said.isEmpty()) return;
  ui::MsgBox(QStringLiteral("上次程序没有正常结束（例如断电），以下票据已保存，但没有送到打印机：\n%1\n"
                            "这些票据已撤回，不计入已开票据；它们的编号已退回，下一张票据会用它。")
                 .arg(said.join(QLatin1Char('\n'))),
             ui::vbExclamation);
}

}  // namespace entry
