#include "cashier/account_store.h"

#include "cashier/opening_balances.h"
#include "platform/automation/typed_numbers.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

using automation::Variant;

namespace {

QString Text(const Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

QString MoneyLiteral(Money amount) { return Variant::Currency(amount).toDecimal().toString(); }

// Whether another account (not `id`) has a code equal to `code` as a number.
bool CodeTaken(data::Connection& connection, const QString& code, std::optional<int> id) {
  const automation::Decimal wanted = *ReadNumber(code);
  QString sql = QStringLiteral("SELECT 账户代码 FROM 账户管理");
  if (id) sql += QStringLiteral(" WHERE ID<>%1").arg(*id);
  for (auto rows = connection.Execute(sql); !rows->Eof(); rows->MoveNext()) {
    const QString other = Text(rows->Fields().Item(0).Value());
    if (other == code) return true;
    const std::optional<automation::Decimal> number = ReadNumber(other);
    if (number && automation::DecCompare(*number, wanted) == 0) return true;
  }
  return false;
}

// Why the stored account cannot become `input`: with a month closed, nothing may change a figure
// the closed months show, and their books open from the account's opening balances (a bank
// account's from its start date too) whatever its start; the kind chooses the books it is in.
// Empty when the change touches no closed month.
QString ClosedFiguresRefusal(const StoredAccount& stored, const AccountInput& input, Money journalOpening, Money statementOpening,
                             const BookPeriods& periods) {
  if (!periods.start.isValid() || !periods.current.isValid() || periods.current <= periods.start) return QString();
  const QDate lastClosed = periods.current.addMonths(-1);
  const QString closed = lastClosed == periods.start ? MonthText(periods.start) : MonthText(periods.start) + QStringLiteral("至") + MonthText(lastClosed);
  QString field;
  if (input.kind != stored.kind) field = QStringLiteral("账户类别");
  else if (journalOpening != stored.journalOpening) field = QStringLiteral("日记账启用期初余额");
  else if (input.kind == kBankKind && statementOpening != stored.statementOpening) field = QStringLiteral("对账单启用期初余额");
  else if (input.kind == kBankKind && input.startDate != stored.startDate && std::min(input.startDate, stored.startDate) < periods.current)
    field = QStringLiteral("启用日期");
  if (field.isEmpty()) return QString();
  return QStringLiteral("期间%1已结账，修改%2会改变已结账期间的数字，不能修改！").arg(closed, field);
}

// The code is a number, compared with the others as one: as many digits as a number holds.
QString CodeRefusal(const QString& code) {
  const std::optional<QString> plain = automation::TypedNumberCellText(code);
  if (!plain || plain->isEmpty()) return QStringLiteral("账户代码为非数字类型！");
  if (!ReadNumber(code)) return QStringLiteral("账户代码太长，最多28位数字！");
  return QString();
}

// Opening balances are money of whole cents, as every line is, and as typed: never rounded.
QString OpeningRefusal(const QString& field, const QString& text) {
  const std::optional<AmountFault> fault = EntryAmountFault(text);
  if (!fault) return QString();
  switch (*fault) {
    case AmountFault::Places: return field + QStringLiteral("最多两位小数！");
    case AmountFault::TooLarge: return field + QStringLiteral("太大，绝对值不超过%1！").arg(AmountText(kMaxEntryAmount));
    default: return field + QStringLiteral("为非数字类型！");
  }
}

}  // namespace

std::optional<StoredAccount> LoadAccount(data::Connection& connection, int id) {
  const auto row = connection.Execute(
      QStringLiteral("SELECT 账户类别,账户代码,账户名称,币别,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,启用日期 FROM 账户管理 WHERE ID=%1").arg(id));
  if (row->Eof()) return std::nullopt;
  const auto value = [&](int i) { return row->Fields().Item(i).Value(); };
  StoredAccount account;
  account.kind = Text(value(0));
  account.code = Text(value(1));
  account.name = Text(value(2));
  account.currency = Text(value(3));
  if (!value(4).isNull()) account.bank = Text(value(4));
  if (!value(5).isNull()) account.bankAccount = Text(value(5));
  account.journalOpening = MoneyOf(value(6));
  account.statementOpening = MoneyOf(value(7));
  if (!value(8).isNull()) account.startDate = automation::FromOleDate(value(8).toDate()).date();
  return account;
}

QString CheckAccountInput(const AccountInput& input) {
  if (input.name.isEmpty()) return QStringLiteral("账户名称为空！");
  if (const QString code = CodeRefusal(input.code); !code.isEmpty()) return code;
  if (const QString journal = OpeningRefusal(QStringLiteral("日记账启用期初余额"), input.journalOpening); !journal.isEmpty()) return journal;
  if (input.statementOpening.trimmed().isEmpty()) return QString();
  return OpeningRefusal(QStringLiteral("对账单启用期初余额"), input.statementOpening);
}

QString CodeTakenText(const QString& code) { return QStringLiteral("账户代码\"%1\"已存在！").arg(code); }

QString SaveAccount(data::Connection& connection, std::optional<int> id, const AccountInput& input) {
  const QString problem = CheckAccountInput(input);
  if (!problem.isEmpty()) return problem;
  const bool bank = input.kind == kBankKind;
  const Money journalOpening = *ReadAmount(input.journalOpening);
  const Money statementOpening = bank ? ReadAmount(input.statementOpening).value_or(0) : 0;

  connection.BeginTrans();
  try {
    if (CodeTaken(connection, input.code, id)) {
      connection.RollbackTrans();
      return CodeTakenText(input.code);
    }
    const BookPeriods periods = ReadBookPeriods(connection);
    const OutstandingSums sums = bank ? ReadOutstandingSums(connection, input.code, OpeningCutOff(periods.start, input.startDate)) : OutstandingSums{};
    const AdjustedBalances adjusted = Adjust(input.kind, journalOpening, statementOpening, sums);
    const QString date = input.startDate.toString(QStringLiteral("yyyy-MM-dd"));
    const QString bankText = bank ? input.bank : QString();
    const QString bankAccountText = bank ? input.bankAccount : QString();
    if (!id) {
      connection.Execute(
          QStringLiteral("INSERT INTO 账户管理(账户类别,账户代码,账户名称,币别,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,"
                         "日记账调整后余额,对账单调整后余额,启用日期) VALUES (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,#%11#)")
              .arg(data::SqlText(input.kind), data::SqlText(input.code), data::SqlText(input.name), data::SqlText(input.currency),
                   data::SqlText(bankText), data::SqlText(bankAccountText), MoneyLiteral(journalOpening), MoneyLiteral(statementOpening),
                   MoneyLiteral(adjusted.journal), MoneyLiteral(adjusted.statement), date));
    } else {
      if (const std::optional<StoredAccount> stored = LoadAccount(connection, *id)) {
        const QString refusal = ClosedFiguresRefusal(*stored, input, journalOpening, statementOpening, periods);
        if (!refusal.isEmpty()) {
          connection.RollbackTrans();
          return refusal;
        }
      }
      // The rows are the account's by its code: a new code carries them.
      const auto stored = connection.Execute(QStringLiteral("SELECT 账户代码 FROM 账户管理 WHERE ID=%1").arg(*id));
      const QString oldCode = stored->Eof() ? QString() : Text(stored->Fields().Item(0).Value());
      stored->Close();
      if (!oldCode.isNull() && oldCode != input.code)
        connection.Execute(QStringLiteral("UPDATE 出纳凭证 SET 账户代码=%1 WHERE 账户代码=%2").arg(data::SqlText(input.code), data::SqlText(oldCode)));
      connection.Execute(
          QStringLiteral("UPDATE 账户管理 SET 账户类别=%1,账户代码=%2,账户名称=%3,币别=%4,开户银行=%5,银行账号=%6,日记账启用期初余额=%7,"
                         "对账单启用期初余额=%8,日记账调整后余额=%9,对账单调整后余额=%10,启用日期=#%11# WHERE ID=%12")
              .arg(data::SqlText(input.kind), data::SqlText(input.code), data::SqlText(input.name), data::SqlText(input.currency),
                   data::SqlText(bankText), data::SqlText(bankAccountText), MoneyLiteral(journalOpening), MoneyLiteral(statementOpening),
                   MoneyLiteral(adjusted.journal), MoneyLiteral(adjusted.statement), date, QString::number(*id)));
    }
    connection.CommitTrans();
  } catch (...) {
    connection.RollbackTrans();
    throw;
  }
  return QString();
}

QString DeleteAccount(data::Connection& connection, int id) {
  connection.BeginTrans();
  try {
    const auto account = connection.Execute(QStringLiteral("SELECT 账户代码 FROM 账户管理 WHERE ID=%1").arg(id));
    if (account->Eof()) {
      account->Close();
      connection.RollbackTrans();
      return QString();
    }
    const QString code = Text(account->Fields().Item(0).Value());
    account->Close();
    const auto rows = connection.Execute(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码=") + data::SqlText(code));
    const long count = rows->Fields().Item(0).Value().toLong();
    rows->Close();
    if (count > 0) {
      connection.RollbackTrans();
      return QStringLiteral("账户代码\"%1\"下有%2条凭证记录，不能删除！").arg(code).arg(count);
    }
    connection.Execute(QStringLiteral("DELETE * FROM 账户管理 WHERE ID=%1").arg(id));
    connection.CommitTrans();
  } catch (...) {
    connection.RollbackTrans();
    throw;
  }
  return QString();
}

}  // namespace cashier
