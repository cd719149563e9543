#pragma once
// The reconciliation statement's identity, as an accountant checks a 银行存款余额调节表: on every day
// each side's adjusted balance is its book balance plus the lines it lists as added less the lines
// it lists as taken off, the listed lines foot to the totals shown, and the two adjusted balances
// agree. A tick never clears its line before the line's own date.

#include <QDate>
#include <QString>

namespace data {
class Connection;
}

namespace cashier_test {

// What breaks the identity for account `account` on any day from `from` to `to` (the first day
// that breaks it, with its figures), or empty when it holds on every day.
QString StatementIdentityBreaks(data::Connection& connection, const QString& account, const QDate& from, const QDate& to);

// The statements of account `account` of every day from `from` to `to`, one after another as text,
// to tell whether a closed month's statements moved.
QString StatementsText(data::Connection& connection, const QString& account, const QDate& from, const QDate& to);

}  // namespace cashier_test
