#pragma once
// The opening balances of an account and the items that were outstanding between the enterprise
// and the bank when a bank account was started. The adjusted balances are computed from them,
// never kept up to date by anything else:
//   日记账调整后余额 = 日记账启用期初余额 + 银收企未收 − 银付企未付
//   对账单调整后余额 = 对账单启用期初余额 + 企收银未收 − 企付银未付
// A cash account has no outstanding items: its journal side is its opening balance and its
// statement side 0.

#include <QDate>
#include <QString>

#include "cashier/amounts.h"
#include "cashier/periods.h"

namespace data {
class Connection;
}

namespace cashier {

inline const QString kCashKind = QStringLiteral("现金");
inline const QString kBankKind = QStringLiteral("银行存款");

struct OutstandingSums {
  Money 银收企未收 = 0;  // Σ 贷方金额 of statement lines dated before the cut-off
  Money 银付企未付 = 0;  // Σ 借方金额 of those statement lines
  Money 企收银未收 = 0;  // Σ 借方金额 of bank-journal rows dated before the cut-off
  Money 企付银未付 = 0;  // Σ 贷方金额 of those journal rows
};

struct AdjustedBalances {
  Money journal = 0;    // 日记账调整后余额
  Money statement = 0;  // 对账单调整后余额
};

AdjustedBalances Adjust(const QString& kind, Money journalOpening, Money statementOpening, const OutstandingSums& sums);

// The same sums kept past Currency's range (ten-thousandths in 128 bits), for a list that shows
// whatever the rows hold.
struct OutstandingTotals {
  __int128 银收企未收 = 0, 银付企未付 = 0, 企收银未收 = 0, 企付银未付 = 0;
};

// The sums over the bank rows of account `code` dated before `cutOff`. Summed exactly, row by row.
OutstandingTotals ReadOutstandingTotals(data::Connection& connection, const QString& code, const QDate& cutOff);
// The same as amounts; a sum past Currency's range raises 6 (overflow).
OutstandingSums ReadOutstandingSums(data::Connection& connection, const QString& code, const QDate& cutOff);

// The day before which an account's rows are its opening items: the book's first day, or the
// account's own start when that is later, as the books count its rows from the later of the two.
QDate OpeningCutOff(const QDate& bookStart, const QDate& accountStart);

// The first day of 账套设置.启用期间 and of 当前期间 (invalid dates when the row or text is missing).
BookPeriods ReadBookPeriods(data::Connection& connection);

}  // namespace cashier
