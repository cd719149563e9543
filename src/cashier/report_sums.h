#pragma once
// The reports that add up accounts' lines: the daily reports, the monthly fund report and the
// balance reconciliation statement's summary rows. The database lists the accounts and gives the
// lines; the money is added here, line by line in exact amounts, as the books add theirs, so a
// report shows every sum the books hold (past fifteen digits too) and adds up nothing it does
// not show. An account appears in a report only from its 启用日期 on: before it, it did not exist.

#include "cashier/ledger_queries.h"

namespace data {
class Connection;
}

namespace cashier {

// "现金日报表", "银行存款日报表" or "银行对账日报表" of the day `filter.BeginDate`: a row per enabled
// account of the kind started by that day, ordered by code.
ReportTable DailyReport(data::Connection& connection, ReportKind kind, const ReportFilter& filter);

// "资金月报表" of the months of `filter.BeginDate` to `filter.EndDate`: a row per enabled account whose
// code lies from `MyAcc` to `MyAcc2` (as texts) and that was started by the range's last day.
ReportTable MonthlyReport(data::Connection& connection, const ReportFilter& filter);

// The four summary rows of "银行存款余额调节表" of account `filter.MyAcc` on `filter.BeginDate`, the
// adjusted balances footed from the rows above them; no row when the code names no account.
ReportTable ReconciliationSummary(data::Connection& connection, const ReportFilter& filter);

}  // namespace cashier
