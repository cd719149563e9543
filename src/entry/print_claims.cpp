/*
 * Records which stored bills still wait for their page to be printed, and settles the records
 * whose program is gone. ClaimsToSettle reads the marks and sorts them by what became of the
 * program that made each; WithdrawClaimedBill or KeepClaimedBill then closes one.
 * SettleBillsLeftUnprinted drives both: the sure cases are withdrawn first, then the clerk is
 * asked about the others. Time passes between reading the list and acting on it, so each settling
 * looks for its mark again inside its own write.
 */
#include "entry/print_claims.h"

#include <QHash>

#include "entry/bill_description.h"
#include "entry/given_back_numbers.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"
#include "platform/system/processes.h"
#include "platform/ui/message_box.h"
#include "template/model/stored_bill_numbers.h"

namespace entry {

namespace {

// 状态 as stored; a mark of an earlier version has none.
const QString kComposed = QStringLiteral("未送出");
// Reading compares only with 未送出: this text, an empty state or an unknown one all lead to asking
// the clerk.
const QString kSending = QStringLiteral("送出中");

bool HasTable(data::Connection& account, const QString& table) {
  data::Statement query(account.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1"));
  query.Bind(1, automation::Variant(table));
  return query.Step();
}

// Null and empty values both become an empty string, which is how ClaimsToSettle recognises a mark
// without a state.
QString TextOf(const automation::Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

QString DateLiteral(const QDateTime& moment) { return moment.toString(QStringLiteral("#yyyy-MM-dd HH:mm:ss#")); }

// The table belongs to the key because rows of two bill tables can have the same ID.
QString MarkOf(const QString& table, int64_t id) {
  return QStringLiteral("票据表=%1 AND 票据ID=%2").arg(data::SqlText(table), QString::number(id));
}

bool Marked(data::Connection& account, const LeftClaim& claim) {
  return !account.Execute(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(data::SqlName(kClaimTable), MarkOf(claim.table, claim.id)))->Eof();
}

// `settle` in one write, when the mark is still there.
template <class Settle>
bool InOneWrite(data::Connection& account, const LeftClaim& claim, const Settle& settle) {
  account.BeginTrans();
  try {
    // Another program may have settled this claim since it was listed. Without this second look
    // the bill could be withdrawn after someone else chose to keep it.
    if (!Marked(account, claim)) {
      account.RollbackTrans();
      return false;
    }
    settle();
    // The mark goes in the same transaction as the change to the bill, so a failure in either
    // undoes both and the claim can be settled later.
    Unmark(account, claim.table, claim.id);
    account.CommitTrans();
  } catch (...) {
    account.RollbackTrans();
    throw;
  }
  return true;
}

QString Question(const LeftClaim& claim, const QString& bill) {
  const QString answers = QStringLiteral("\n请查看打印机和已打印的票据：这张票据打印出来了吗？\n"
                                         "“是”：保留这张票据，它已打印；\n“否”：撤回这张票据，不计入已开票据，编号退回给下一张票据。");
  if (claim.settle == LeftClaim::Settle::AskOtherMachine)
    return QStringLiteral("另一台电脑（%1）上的程序在 %2 为打印保存了下面这张票据，一天多来没有打印结果（那台电脑上的程序可能已不再运行）：\n%3")
               .arg(claim.host, claim.claimed.toString(QStringLiteral("yyyy-MM-dd HH:mm")), bill) +
           answers;
  // A mark without a state cannot say that the page was being sent, so the wording speaks only of
  // a possible print from the preview.
  const QString when = claim.stateKnown ? QStringLiteral("下面这张票据正在送往打印机")
                                         : QStringLiteral("下面这张票据已为打印保存，可能已在预览中打印");
  return QStringLiteral("上次程序没有正常结束（例如断电）时，%1，程序无法知道它是否已经打印出来：\n%2").arg(when, bill) + answers;
}

void SayFailure(const std::exception& error) {
  ui::MsgBox(QStringLiteral("上次程序没有正常结束，查找当时已保存但没有打印的票据失败：%1\n请在票据查询中核对最后几张票据是否都已打印。")
                 .arg(QString::fromStdString(error.what())),
             ui::vbExclamation);
}

}  // namespace

void MarkClaimed(data::Connection& account, const QString& templateName, const QString& table, int64_t id) {
  if (!HasTable(account, kClaimTable)) return;
  account.Execute(QStringLiteral("INSERT INTO %1 (票据模板名称, 票据表, 票据ID, 程序, 状态, 认领时间) VALUES (%2, %3, %4, %5, %6, %7)")
                      .arg(data::SqlName(kClaimTable), data::SqlText(templateName), data::SqlText(table), QString::number(id),
                           data::SqlText(system_layer::ProcessIdentity()), data::SqlText(kComposed),
                           DateLiteral(QDateTime::currentDateTime())));
}

void MarkState(data::Connection& account, const QString& table, int64_t id, ClaimState state) {
  if (!HasTable(account, kClaimTable)) return;
  account.Execute(QStringLiteral("UPDATE %1 SET 状态=%2 WHERE %3")
                      .arg(data::SqlName(kClaimTable), data::SqlText(state == ClaimState::Sending ? kSending : kComposed),
                           MarkOf(table, id)));
}

void Unmark(data::Connection& account, const QString& table, int64_t id) {
  if (!HasTable(account, kClaimTable)) return;
  account.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(data::SqlName(kClaimTable), MarkOf(table, id)));
}

// Only reads and sorts, apart from dating undated marks at the end. Marks that must wait are left
// out of the result and stay in the table for a later call.
std::vector<LeftClaim> ClaimsToSettle(data::Connection& account, const QDateTime& now) {
  if (!HasTable(account, kClaimTable)) return {};
  std::vector<LeftClaim> left;
  bool undated = false;
  for (auto rows = account.Execute(QStringLiteral("SELECT 票据模板名称, 票据表, 票据ID, 程序, 状态, 认领时间 FROM %1").arg(data::SqlName(kClaimTable)));
       !rows->Eof(); rows->MoveNext()) {
    data::FieldCollection& fields = rows->Fields();
    LeftClaim claim;
    claim.templateName = TextOf(fields.Item(0).Value());
    claim.table = TextOf(fields.Item(1).Value());
    claim.id = int64_t(fields.Item(2).Value().toDouble());
    const QString program = TextOf(fields.Item(3).Value());
    claim.host = system_layer::HostOfProcess(program);
    if (const automation::Variant when = fields.Item(5).Value(); !when.isNull() && !when.isEmpty())
      claim.claimed = automation::FromOleDate(when.toDate());
    switch (system_layer::PlaceOfProcess(program)) {
      case system_layer::ProcessPlace::Running:
        // Inside the switch this continues the row loop, so the claim is never pushed.
        continue;  // its page may still print
      case system_layer::ProcessPlace::Ended:
        claim.stateKnown = !TextOf(fields.Item(4).Value()).isEmpty();
        // 未送出 gives Withdraw, since nothing was sent. 送出中 gives Ask, and so does an empty state,
        // with stateKnown false. Withdrawing on anything but 未送出 could cancel a bill that is
        // already on paper.
        claim.settle = TextOf(fields.Item(4).Value()) == kComposed ? LeftClaim::Settle::Withdraw : LeftClaim::Settle::Ask;
        break;
      case system_layer::ProcessPlace::OtherMachine:
        // That machine settles it at its next start; one that never starts again leaves it to be
        // asked about here.
        if (!claim.claimed.isValid()) undated = true;
        // A claim made on the 5th at 10:00 is passed over until the 6th at 10:00 and taken from
        // that moment on. An undated one waits too, as its age cannot be told.
        if (!claim.claimed.isValid() || claim.claimed.addDays(1) > now) continue;
        claim.settle = LeftClaim::Settle::AskOtherMachine;
        break;
    }
    left.push_back(claim);
  }
  // Done after the loop, when the recordset over the same table is gone. A read-only set cannot
  // take the update, so there the undated marks simply go on waiting.
  if (undated && sqlite3_db_readonly(account.handle(), "main") == 0)
    account.Execute(QStringLiteral("UPDATE %1 SET 认领时间=%2 WHERE 认领时间 IS NULL").arg(data::SqlName(kClaimTable), DateLiteral(now)));
  return left;
}

bool WithdrawClaimedBill(data::Connection& account, const LeftClaim& claim) {
  return InOneWrite(account, claim, [&] {
    auto bill = account.Execute(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(claim.table).arg(claim.id));
    // This leaves only the lambda: InOneWrite still removes the mark, commits and returns true, so
    // true does not prove that a bill was deleted.
    if (bill->Eof()) return;  // deleted meanwhile: nothing to withdraw
    QHash<QString, QString> numbers;
    // The numbers must be read before the row is deleted. A numbered column that this bill table
    // does not have is skipped.
    for (const QString& column : template_model::NumberedColumns(account, claim.templateName))
      if (bill->Fields().IndexOf(column) >= 0) numbers.insert(column, TextOf(bill->Fields().Item(column).Value()));
    // Lets go of the recordset before the DELETE on the table it reads from.
    bill.reset();
    account.Execute(QStringLiteral("DELETE FROM %1 WHERE ID=%2").arg(claim.table).arg(claim.id));
    GiveBack(account, claim.templateName, numbers);
  });
}

// The settling step is empty because removing the mark, which InOneWrite does anyway, is all that
// keeping a bill takes.
bool KeepClaimedBill(data::Connection& account, const LeftClaim& claim) {
  return InOneWrite(account, claim, [] {});
}

QStringList WithdrawBillsLeftUnprinted(data::Connection& account) {
  QStringList said;
  for (const LeftClaim& claim : ClaimsToSettle(account, QDateTime::currentDateTime())) {
    if (claim.settle != LeftClaim::Settle::Withdraw) continue;
    // The description is read from the stored row, so it has to be made before the withdrawal
    // deletes that row.
    const QString bill = DescribeStoredBill(account, claim.templateName, claim.table, claim.id);
    // The withdrawal comes first in the condition, so it also happens when the description is
    // empty; such a bill is just not reported.
    if (WithdrawClaimedBill(account, claim) && !bill.isEmpty()) said << bill;
  }
  return said;
}

void SettleBillsLeftUnprinted(data::Connection& account) {
  QStringList said;
  std::vector<LeftClaim> asked;
  try {
    said = WithdrawBillsLeftUnprinted(account);
    // The marks are read again after the withdrawals. The filter still matters: a program may have
    // ended in between, and its composed bill is left for the next opening instead of being put to
    // the clerk as a question.
    for (const LeftClaim& claim : ClaimsToSettle(account, QDateTime::currentDateTime()))
      if (claim.settle != LeftClaim::Settle::Withdraw) asked.push_back(claim);
  } catch (const std::exception& error) {
    SayFailure(error);
    return;
  }
  if (!said.isEmpty())
    ui::MsgBox(QStringLiteral("上次程序没有正常结束（例如断电），以下票据已保存，但没有送到打印机：\n%1\n"
                              "这些票据已撤回，不计入已开票据；它们的编号已退回，下一张票据会用它。请按以上内容重新开票。")
                   .arg(said.join(QLatin1Char('\n'))),
               ui::vbExclamation);
  // What the program cannot know, the clerk is asked: one bill at a time, its paper in her hand.
  for (const LeftClaim& claim : asked) {
    try {
      const QString bill = DescribeStoredBill(account, claim.templateName, claim.table, claim.id);
      if (bill.isEmpty()) {
        KeepClaimedBill(account, claim);  // the bill was deleted meanwhile: only its mark is left
        continue;
      }
      if (ui::MsgBox(Question(claim, bill), ui::vbYesNo + ui::vbQuestion) == ui::vbYes) KeepClaimedBill(account, claim);
      else WithdrawClaimedBill(account, claim);
    } catch (const std::exception& error) {
      // One failure ends the questions. The bills not yet asked about keep their marks, so a later
      // opening can ask again.
      SayFailure(error);
      return;
    }
  }
}

}  // namespace entry
