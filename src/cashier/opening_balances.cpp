/*
 * Finds a bank account's opening outstanding items and adjusts its opening balances for them. The
 * book start from ReadBookPeriods goes into OpeningCutOff, whose day bounds the voucher rows that
 * ReadOutstandingSums adds up; Adjust then applies those sums. Nothing is kept between calls, so
 * the caller carries each result to the next step.
 */
#include "cashier/opening_balances.h"

#include <limits>

#include "cashier/periods.h"
#include "platform/automation/error.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

// A journal opening of 100 with 银收企未收 30 and 银付企未付 10 becomes 120. Other kinds ignore the sums and
// get 0 as their second balance.
AdjustedBalances Adjust(const QString& kind, Money journalOpening, Money statementOpening, const OutstandingSums& sums) {
  if (kind != kBankKind) return {journalOpening, 0};
  return {SubtractMoney(AddMoney(journalOpening, sums.银收企未收), sums.银付企未付),
          SubtractMoney(AddMoney(statementOpening, sums.企收银未收), sums.企付银未付)};
}

OutstandingTotals ReadOutstandingTotals(data::Connection& connection, const QString& code, const QDate& cutOff) {
  OutstandingTotals sums;
  if (!cutOff.isValid()) return sums;
  const auto rows = connection.Execute(
      QStringLiteral("SELECT 所属窗体,借方金额,贷方金额 FROM 出纳凭证 WHERE 账户代码=%1 AND 日期<#%2#")
          .arg(data::SqlText(code), cutOff.toString(QStringLiteral("yyyy-MM-dd"))));
  for (; !rows->Eof(); rows->MoveNext()) {
    const QString book = rows->Fields().Item(0).Value().toString();
    const Money debit = MoneyOf(rows->Fields().Item(1).Value());
    const Money credit = MoneyOf(rows->Fields().Item(2).Value());
    // The statement mirrors the journal: money received is its credit, but the journal's debit.
    if (book == QStringLiteral("银行对账单")) {
      sums.银收企未收 += credit;
      sums.银付企未付 += debit;
    } else if (book == QStringLiteral("银行日记账")) {
      sums.企收银未收 += debit;
      sums.企付银未付 += credit;
    }
  }
  return sums;
}

OutstandingSums ReadOutstandingSums(data::Connection& connection, const QString& code, const QDate& cutOff) {
  const OutstandingTotals totals = ReadOutstandingTotals(connection, code, cutOff);
  // Adds up wide and checks only the final sums, raising Overflow where a plain cast would lose
  // the amount.
  const auto narrow = [](__int128 sum) {
    if (sum > std::numeric_limits<Money>::max() || sum < std::numeric_limits<Money>::min()) automation::RaiseError(automation::err::Overflow);
    return Money(sum);
  };
  return {narrow(totals.银收企未收), narrow(totals.银付企未付), narrow(totals.企收银未收), narrow(totals.企付银未付)};
}

QDate OpeningCutOff(const QDate& bookStart, const QDate& accountStart) {
  if (!bookStart.isValid()) return bookStart;  // no book: no rows counted as opening items
  // A book from 1 January and an account from 15 March give 15 March.
  return accountStart.isValid() && accountStart > bookStart ? accountStart : bookStart;
}

BookPeriods ReadBookPeriods(data::Connection& connection) {
  BookPeriods periods;
  const auto row = connection.Execute(QStringLiteral("SELECT 启用期间,当前期间 FROM 账套设置"));
  if (row->Eof()) return periods;
  const auto text = [&](int i) {
    const automation::Variant v = row->Fields().Item(i).Value();
    return v.isNull() ? QString() : v.toString();
  };
  // Null or unreadable text leaves an invalid date; an invalid start makes the cut-off invalid and
  // the totals zero.
  periods.start = FirstDayOfMonthText(text(0)).value_or(QDate());
  periods.current = FirstDayOfMonthText(text(1)).value_or(QDate());
  return periods;
}

}  // namespace cashier
