#pragma once
// The accounts of the cashier book (账户管理) as the account dialog reads and writes them. The
// checks run in the dialog's order; the code's uniqueness is tested as a number ("01" and "1"
// are one account) inside the same transaction as the write, so two dialogs cannot both take a
// code.

#include <QDate>
#include <QString>
#include <optional>

#include "cashier/amounts.h"

namespace data {
class Connection;
}

namespace cashier {

// The dialog's fields as typed.
struct AccountInput {
  QString kind;      // 账户类别: "现金" or "银行存款"
  QString code;      // 账户代码
  QString name;      // 账户名称
  QString currency;  // 币别
  QString bank;      // 开户银行
  QString bankAccount;  // 银行账号
  QString journalOpening;    // R1
  QString statementOpening;  // D1; empty is 0
  QDate startDate;           // 启用日期
};

// A stored account as the dialog loads it.
struct StoredAccount {
  QString kind, code, name, currency;
  std::optional<QString> bank, bankAccount;  // nullopt when NULL
  Money journalOpening = 0, statementOpening = 0;
  QDate startDate;
};

std::optional<StoredAccount> LoadAccount(data::Connection& connection, int id);

// The first of the dialog's checks that fails, before the code's uniqueness: "账户名称为空！",
// "账户代码为非数字类型！", "日记账启用期初余额为非数字类型！", and for a statement opening balance that
// is not empty and not a number "对账单启用期初余额为非数字类型！", then an opening balance of more
// than two decimals or past the largest amount a line takes. Empty when all pass.
QString CheckAccountInput(const AccountInput& input);

// The message for a code another account already has (numerically equal).
QString CodeTakenText(const QString& code);

// Inserts the account (id nullopt) or updates row `id`, with the adjusted balances computed
// from the opening items of the code; in one transaction with the uniqueness test. Returns the
// message to show instead when a check fails (nothing written), or empty when written. The new
// account is not enabled. A new code takes the account's rows of 出纳凭证 with it. Once a month is
// closed, an account's kind and opening balances (and its start date, where either the old or the
// new one lies before the open month) no longer change: the closed months' figures rest on them;
// nor do the code and start of an account with rows in closed months, which are refused naming
// those months. For the same reason a new account may not start before the open month. An
// account's start is not moved past any of its rows: a bank account's rows before it are its
// opening items and the rows from it on lines of its books, and a cash account's lines before it
// would be in no report, so such a move is refused naming how many rows and the first.
QString SaveAccount(data::Connection& connection, std::optional<int> id, const AccountInput& input);

// Why account `id` cannot be `action` ("启用", "停用" or "删除") while months are closed: an enabled
// account stands in the reports of the closed months from its start on, so it is neither disabled
// nor deleted, nor is one with rows in closed months (disabled, it could be recoded), and an
// account started before the open month is not enabled. Names the months; empty when the action
// changes no closed month.
QString AccountSwitchRefusal(data::Connection& connection, int id, const QString& action);

// Deletes account `id` when it holds no row of 出纳凭证; otherwise returns the refusal, naming how
// many rows it holds, and deletes nothing; also refused as AccountSwitchRefusal says. The count and the delete are one transaction.
QString DeleteAccount(data::Connection& connection, int id);

}  // namespace cashier
