#pragma once
// The lines of the books that period closing has shut. A line dated before the open month
// (当前期间) lies in a closed month or before the book's start: its figures are final, so no
// command changes, deletes or marks it. Reconciliation may still tick it against a later line, as
// a cheque clears: the tick keeps its day and leaves the closed statements as they were
// (bank_matcher.h). Opening outstanding items are not lines of a book: they are fixed with the
// opening balances once their account stands in a closed month.

#include <QString>

#include "cashier/periods.h"

namespace data {
class Connection;
}

namespace cashier {

// The refusal of `action` ("修改", "删除", "审核" …) on line `id` of 出纳凭证, or empty when the line
// may still change (an open month, or no such line).
QString ClosedLineRefusal(data::Connection& connection, qint64 id, const QString& action);

// The refusal of `action` ("删除", "修改账户、日期、金额或借贷方向") on line `id` of 出纳凭证 while
// it is ticked, or empty when it is not. A tick pairs the line with its partner of the other book
// by account, date, amount and direction; changed or deleted under its tick, the partner would
// stay cleared against nothing and the reconciliation statement would no longer balance. The
// account set holds the same rule for every other road that writes the table (a script, a batch
// written over): the write fails with "凭证已勾对，请先取消勾对！".
QString TickedLineRefusal(data::Connection& connection, qint64 id, const QString& action);

// The ledger's refusal of `action` ("修改", "删除") on its line `id`, `audited` when the ledger shows
// it audited, or empty: a line of a book in a closed month first (nothing mends it there, not even
// taking its tick off; an opening item, not `bookLine`, follows its account instead), then an
// audited line, then, for 删除, a ticked one. A ticked line opens for 修改 as in the journal: its
// 摘要 and the like may change, and the entry window refuses the rest.
QString LedgerLineRefusal(data::Connection& connection, qint64 id, const QString& action, bool audited, bool bookLine = true);

// The closed months in which account `code` has rows (lines or opening items), named as
// ClosedMonthsFrom names them from the first such row; empty when it has none there.
QString ClosedMonthsOfRows(data::Connection& connection, const BookPeriods& periods, const QString& code);

// The refusal of `action` ("新增", "修改", "删除") on an opening outstanding item of account `code`:
// once a month the account stands in is closed (it started before the open month), its adjusted
// opening balances and the closed reconciliation statements rest on its opening items, so they are
// fixed as its opening balances are. Empty when the account stands in no closed month.
QString ClosedOpeningItemsRefusal(data::Connection& connection, const QString& code, const QString& action);

}  // namespace cashier
