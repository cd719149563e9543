#include "cashier/account_store.h"

#include "cashier/closed_lines.h"
#include "cashier/line_limits.h"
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

QString DayText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// Why the stored account cannot take the start of `input`: its books count its lines from its
// start (or the book's first day, when later). A bank account's rows before it are its opening
// outstanding items, so a start moved past rows would silently turn lines of the books into opening
// items or opening items into lines; a cash account has no opening items, so its lines would drop
// out of the reports. Names how many rows would move and the first of them.
QString MovedLinesRefusal(data::Connection& connection, const StoredAccount& stored, const AccountInput& input, const BookPeriods& periods) {
  if (stored.kind != input.kind) return QString();
  const bool bank = input.kind == kBankKind;
  const QDate was = OpeningCutOff(periods.start, stored.startDate), now = OpeningCutOff(periods.start, input.startDate);
  if (!was.isValid() || !now.isValid() || was == now || (!bank && now < was)) return QString();
  const QString books = bank ? QStringLiteral("(所属窗体='银行日记账' OR 所属窗体='银行对账单')") : QStringLiteral("所属窗体='现金日记账'");
  const auto rows = connection.Execute(QStringLiteral("SELECT 日期,所属窗体 FROM 出纳凭证 WHERE 账户代码=%1 AND %2 AND 日期>=#%3# AND 日期<#%4# ORDER BY 日期,ID")
                                           .arg(data::SqlText(stored.code), books, DayText(std::min(was, now)), DayText(std::max(was, now))));
  if (rows->Eof()) return QString();
  const QDate firstDate = automation::FromOleDate(rows->Fields().Item(0).Value().toDate()).date();
  const QString firstBook = Text(rows->Fields().Item(1).Value());
  long count = 0;
  for (; !rows->Eof(); rows->MoveNext()) ++count;
  rows->Close();
  const QString first = QStringLiteral("第一条是%1的%2凭证").arg(DayText(firstDate), firstBook);
  if (!bank)
    return QStringLiteral("启用日期改为%1会使%2条现金日记账的凭证早于账户的启用日期而不列入报表（%3），不能修改！").arg(DayText(input.startDate)).arg(count).arg(first);
  if (now > was)
    return QStringLiteral("启用日期改为%1会使%2条银行日记账和银行对账单的凭证变为期初未达账（%3），不能修改！").arg(DayText(input.startDate)).arg(count).arg(first);
  return QStringLiteral("启用日期改为%1会使%2条期初未达账变为银行日记账和银行对账单的凭证（%3），不能修改！").arg(DayText(input.startDate)).arg(count).arg(first);
}

// Why the stored account cannot become `input`: with a month closed, nothing may change a figure
// the closed months show, and their books open from the account's opening balances and count from
// its start whatever its kind; the kind chooses the books it is in. An account with rows in closed
// months (`rowsClosed`, as ClosedMonthsOfRows names them) keeps its code and its start too: its
// rows follow its code, and its start decides where they are counted. Empty when the change touches
// no closed month.
QString ClosedFiguresRefusal(const StoredAccount& stored, const AccountInput& input, Money journalOpening, Money statementOpening,
                             const BookPeriods& periods, const QString& rowsClosed) {
  const QString closed = ClosedMonthsFrom(periods, QDate());
  if (closed.isEmpty()) return QString();
  QString field;
  if (input.kind != stored.kind) field = QStringLiteral("账户类别");
  else if (journalOpening != stored.journalOpening) field = QStringLiteral("日记账启用期初余额");
  else if (input.kind == kBankKind && statementOpening != stored.statementOpening) field = QStringLiteral("对账单启用期初余额");
  else if (input.startDate != stored.startDate && std::min(input.startDate, stored.startDate) < periods.current)
    field = QStringLiteral("启用日期");
  if (!field.isEmpty()) return QStringLiteral("期间%1已结账，修改%2会改变已结账期间的数字，不能修改！").arg(closed, field);
  if (rowsClosed.isEmpty()) return QString();
  if (input.code != stored.code) field = QStringLiteral("账户代码");
  else if (input.startDate != stored.startDate) field = QStringLiteral("启用日期");
  if (field.isEmpty()) return QString();
  return QStringLiteral("期间%1已结账，账户%2在这些期间有凭证，修改%3会改变已结账期间的数字，不能修改！").arg(rowsClosed, stored.code, field);
}

// The adjusted balances of an account as its columns hold them; nullopt when a sum of its opening
// items or an adjusted balance lies past what the books hold (items an older program let in).
std::optional<AdjustedBalances> AdjustedWithin(const QString& kind, Money journalOpening, Money statementOpening,
                                               const OutstandingTotals& items) {
  if (kind != kBankKind) return AdjustedBalances{journalOpening, 0};
  const __int128 journal = __int128(journalOpening) + items.银收企未收 - items.银付企未付;
  const __int128 statement = __int128(statementOpening) + items.企收银未收 - items.企付银未付;
  for (const __int128 sum : {items.银收企未收, items.银付企未付, items.企收银未收, items.企付银未付, journal, statement})
    if (sum > kMaxBookBalance || sum < -kMaxBookBalance) return std::nullopt;
  return AdjustedBalances{Money(journal), Money(statement)};
}

QString ItemsPastBoundText(const QString& code) {
  return QStringLiteral("账户%1的期初未达账合计或调整后余额超出%2，不能修改账户类别、启用期初余额和启用日期，请先修改期初未达账！")
      .arg(code, AmountText(kMaxBookBalance));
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
    // The opening items of the rows' code (the stored one: a new code takes them along).
    const auto adjustedOf = [&](const QString& code) {
      const OutstandingTotals items = bank ? ReadOutstandingTotals(connection, code, OpeningCutOff(periods.start, input.startDate)) : OutstandingTotals{};
      return AdjustedWithin(input.kind, journalOpening, statementOpening, items);
    };
    const QString date = input.startDate.toString(QStringLiteral("yyyy-MM-dd"));
    const QString bankText = bank ? input.bank : QString();
    const QString bankAccountText = bank ? input.bankAccount : QString();
    if (!id) {
      // A new account stands in every report from its start on: one starting before the open month
      // would change the closed months' reports.
      if (const QString closed = ClosedMonthsFrom(periods, input.startDate); !closed.isEmpty() && input.startDate.isValid()) {
        connection.RollbackTrans();
        return QStringLiteral("期间%1已结账，启用日期为%2的新账户会列入这些期间的报表，不能新增！").arg(closed, DayText(input.startDate));
      }
      const std::optional<AdjustedBalances> adjusted = adjustedOf(input.code);
      if (!adjusted) {
        connection.RollbackTrans();
        return ItemsPastBoundText(input.code);
      }
      connection.Execute(
          QStringLiteral("INSERT INTO 账户管理(账户类别,账户代码,账户名称,币别,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,"
                         "日记账调整后余额,对账单调整后余额,启用日期) VALUES (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,#%11#)")
              .arg(data::SqlText(input.kind), data::SqlText(input.code), data::SqlText(input.name), data::SqlText(input.currency),
                   data::SqlText(bankText), data::SqlText(bankAccountText), MoneyLiteral(journalOpening), MoneyLiteral(statementOpening),
                   MoneyLiteral(adjusted->journal), MoneyLiteral(adjusted->statement), date));
    } else {
      const std::optional<StoredAccount> stored = LoadAccount(connection, *id);
      if (stored) {
        QString refusal = ClosedFiguresRefusal(*stored, input, journalOpening, statementOpening, periods,
                                               ClosedMonthsOfRows(connection, periods, stored->code));
        if (refusal.isEmpty()) refusal = MovedLinesRefusal(connection, *stored, input, periods);
        if (!refusal.isEmpty()) {
          connection.RollbackTrans();
          return refusal;
        }
      }
      const QString oldCode = stored ? stored->code : QString();
      const std::optional<AdjustedBalances> adjusted = adjustedOf(oldCode.isNull() ? input.code : oldCode);
      // Items past the bound leave the stored adjusted balances as they are: the account can still be
      // renamed or recoded, but nothing the adjusted balances rest on may change.
      QString adjustedColumns;
      if (adjusted) {
        adjustedColumns = QStringLiteral(",日记账调整后余额=%1,对账单调整后余额=%2").arg(MoneyLiteral(adjusted->journal), MoneyLiteral(adjusted->statement));
      } else if (!stored || stored->kind != input.kind || stored->journalOpening != journalOpening ||
                 (bank && stored->statementOpening != statementOpening) || stored->startDate != input.startDate) {
        connection.RollbackTrans();
        return ItemsPastBoundText(stored ? stored->code : input.code);
      }
      connection.Execute(
          QStringLiteral("UPDATE 账户管理 SET 账户类别=%1,账户代码=%2,账户名称=%3,币别=%4,开户银行=%5,银行账号=%6,日记账启用期初余额=%7,"
                         "对账单启用期初余额=%8%9,启用日期=#%10# WHERE ID=%11")
              .arg(data::SqlText(input.kind), data::SqlText(input.code), data::SqlText(input.name), data::SqlText(input.currency),
                   data::SqlText(bankText), data::SqlText(bankAccountText), MoneyLiteral(journalOpening), MoneyLiteral(statementOpening),
                   adjustedColumns, date, QString::number(*id)));
      // The rows are the account's by its code: a new code carries them, ticked ones too, once the
      // account holds it (the account set keeps a ticked line under its code otherwise).
      if (!oldCode.isNull() && oldCode != input.code)
        connection.Execute(QStringLiteral("UPDATE 出纳凭证 SET 账户代码=%1 WHERE 账户代码=%2").arg(data::SqlText(input.code), data::SqlText(oldCode)));
    }
    connection.CommitTrans();
  } catch (...) {
    connection.RollbackTrans();
    throw;
  }
  return QString();
}

QString AccountSwitchRefusal(data::Connection& connection, int id, const QString& action) {
  const auto account = connection.Execute(QStringLiteral("SELECT 账户代码,启用,启用日期 FROM 账户管理 WHERE ID=%1").arg(id));
  if (account->Eof()) return QString();
  const QString code = Text(account->Fields().Item(0).Value());
  const bool enabled = Text(account->Fields().Item(1).Value()) == QStringLiteral("√");
  const automation::Variant started = account->Fields().Item(2).Value();
  account->Close();
  const QDate start = started.isNull() || started.isEmpty() ? QDate() : automation::FromOleDate(started.toDate()).date();
  const BookPeriods periods = ReadBookPeriods(connection);
  const QString closed = ClosedMonthsFrom(periods, start);
  if (action == QStringLiteral("启用"))
    return enabled || closed.isEmpty() ? QString() : QStringLiteral("期间%1已结账，账户%2启用后会列入这些期间的报表，不能启用！").arg(closed, code);
  if (!enabled) return QString();
  if (!closed.isEmpty()) return QStringLiteral("期间%1已结账，账户%2列在这些期间的报表中，不能%3！").arg(closed, code, action);
  // Its rows there stay under the account they were closed in: a disabled account could be recoded.
  if (const QString rows = ClosedMonthsOfRows(connection, periods, code); !rows.isEmpty())
    return QStringLiteral("期间%1已结账，账户%2在这些期间有凭证，不能%3！").arg(rows, code, action);
  return QString();
}

QString DeleteAccount(data::Connection& connection, int id) {
  connection.BeginTrans();
  try {
    if (const QString refusal = AccountSwitchRefusal(connection, id, QStringLiteral("删除")); !refusal.isEmpty()) {
      connection.RollbackTrans();
      return refusal;
    }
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
      return QStringLiteral("账户代码\"%1\"下有%2条凭证记录，不能删除！").arg(code, QString::number(count));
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
