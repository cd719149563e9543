#pragma once
// The bank reconciliation's writes to 勾对, apart from its window: the automatic match by the rules
// of 对账设置, the manual match of marked lines, and taking ticks off marked lines or off a whole
// account and range. Each command is one transaction: when a statement fails part way nothing
// is ticked or unticked, and the data::DataError says what failed.
//
// The automatic match pairs a line with the lines of the other book that the window shows (the
// same account and the same range) and that are not yet ticked: a cheque of another account, one
// the bank cleared after the range, or a line ticked already with its own partner, is no
// counterpart.
//
// A tick keeps the day it clears its line (勾对日期): the latest date among the line and its own
// partners, or the first day of the open month when that lies in a closed month. A statement of an
// earlier day still counts the line outstanding, so ticking a closed month's cheque against the
// bank's later line, or ticking it late, never changes a closed month's figures. For the same
// reason a tick that cleared its line in a closed month is never taken off.

#include <QString>
#include <vector>

#include "cashier/amounts.h"

namespace data {
class Connection;
}

namespace cashier {

// The account, range and tick option of the reconciliation window (MyAcc, BeginDate, EndDate, c1).
struct ReconciliationScope {
  QString MyAcc, BeginDate, EndDate, c1;
};

// " AND 勾对 IS NULL" when c1 is "FALSE", nothing when it is "TRUE" (or any other text).
QString TickFilter(const QString& c1);

// "账户代码='…' AND 日期 BETWEEN #…# AND #…#" and the tick filter, the columns of `alias` when one
// is given. A range date that is no date is refused (data::DataError) before it reaches a statement.
QString ScopeCondition(const ReconciliationScope& scope, const QString& alias = QString());

// The statement that reads the lines the automatic match pairs (both books of the account within
// the scope, not yet ticked, whatever the tick option), read once: the pairing is done on them by
// amount (bank_pairing.h).
QString AutoMatchStatement(const ReconciliationScope& scope);

// Ticks every pair the automatic match finds, both lines cleared on the later of their dates, and
// returns their IDs in ascending order. Lines already ticked keep their partners and their days.
std::vector<long> AutoMatch(data::Connection& connection, const ReconciliationScope& scope);

// The totals of the marked lines of the two grids.
struct MarkedTotals {
  Money statementDebit = 0, statementCredit = 0, journalDebit = 0, journalCredit = 0;
};

// The warning when the marked totals do not balance (a statement debit against a journal credit,
// a statement credit against a journal debit), or empty when they do.
QString ManualMatchRefusal(const MarkedTotals& totals);

// Sets 勾对 to "√" (tick) or NULL on the rows `ids`. Ticking takes only the rows not yet ticked:
// a ticked row keeps its partner and its day. The rows ticked clear in the groups the office banked
// them in (ClearingGroups: a deposit with the receipts waiting for the bank, one to one, and so
// on), each group on its latest date, for any number of rows. When a row balances in no group the
// manual match is refused, naming the rows, and nothing is ticked. Rows another reading of the
// marked rows could clear on other days, or that a search could not settle, are left unticked, and
// `notice` names the bank's lines among them, the book lines that could make up each, and which of
// the two it met (UnplacedNotice). Taking ticks off is refused as UntickRefusal says; it also
// takes off the ticks of the rows' days that no longer balance (a partner deleted or its amount
// changed by an older program), which `notice` then names.
// A refusal is returned and nothing changes.
QString SetTicks(data::Connection& connection, const std::vector<long>& ids, bool tick, QString* notice = nullptr);

// Takes the tick off every line of the account within the range, of either book, under the
// tick option, as SetTicks takes ticks off; refused as UntickAllRefusal says.
QString UntickAll(data::Connection& connection, const ReconciliationScope& scope, QString* notice = nullptr);

// The refusal of taking the ticks off the rows `ids`, or off the scope's lines: naming the closed
// months whose statements would change and the first line cleared there; or, when the lines do
// not balance with the lines cleared on their day while that day's ticks balance (a pair marked on
// one side only, a pair the range cuts), naming them, as their partners would stay ticked. A day
// whose ticks no longer balance refuses nothing: every tick can come off. Empty when the ticks may go.
QString UntickRefusal(data::Connection& connection, const std::vector<long>& ids);
QString UntickAllRefusal(data::Connection& connection, const ReconciliationScope& scope);

}  // namespace cashier
