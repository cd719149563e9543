#pragma once
// The statements of the ledger and report window and the rows they give, without a window: from a
// report kind, the filter members and the account kind of the account list to the grid's cell
// texts. A book reads its range once: its total rows are added up from its lines (BookTotals) and
// placed among them, and its running balance comes in one walk over the rows, in exact amounts;
// the reconciliation statement gets its outstanding items placed above their total rows. Every
// value a statement carries is quoted, and every date goes in as #yyyy-mm-dd#.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "cashier/report_filter.h"
#include "cashier/report_kinds.h"

namespace data {
class Connection;
}

namespace cashier {

// The account list's kind: 1 "现金", 2 "银行存款" (the toolbar's list "类别").
using AccountKindIndex = int;

struct ReportTable {
  QStringList columns;             // result columns, `ID` first
  std::vector<QStringList> rows;   // the cells as the grid shows them
  int summaryColumn = -1;          // the column whose text names opening and total rows (-1: none)
  bool twoHeaderRows = false;      // the reconciliation statement's halves
};

// The statements of the reconciliation statement's four lists of outstanding items: E1, B1, E2, B2.
QStringList OutstandingItemStatements(const ReportFilter& filter);

// Runs the kind's statements and does the kind's work on the rows: a book's total rows and running
// balance, the reconciliation statement's item rows. Every reader of a report's rows (the grid,
// printing, export) goes through here.
ReportTable BuildReport(data::Connection& connection, ReportKind kind, const ReportFilter& filter,
                        AccountKindIndex accountKind = 1);

// The running balance of a book's rows, in place: each detail row gets the balance after it,
// each total row (ID -1 below the opening row: "本日合计", "本期合计", "本年累计") the one above it.
void WalkRunningBalance(ReportTable& table);

// The condition on the rows of 出纳凭证 that the bank books of account `account` (quoted) count: from
// the first day of the book and from the account's own start on. Rows dated before the account's
// start are its opening outstanding items.
QString BankRowsCountedOf(const QString& account);

// The condition on the rows of 出纳凭证 that are account `account`'s (quoted) opening outstanding
// items: dated before the day its bank books count from, the later of the book's first day and
// the account's start.
QString OpeningItemRowsOf(const QString& account);

// A filter date ("yyyy-MM-dd", "yyyy-M-d" or "yyyy/M/d"); raises a data error for a text that is
// no date.
QDate ReadFilterDate(const QString& text);

// A filter date as a Jet literal "#yyyy-mm-dd#"; raises a data error for a text that is no date.
QString JetDate(const QString& text);

}  // namespace cashier
