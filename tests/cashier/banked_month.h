#pragma once
// A month of one bank account as an office banks it: receipts to the fen and in round yuan (in some
// months a few fees that come back within the week), banked in deposits of 2 to 30 receipts of the
// days before (and of the same day when the office banks in the afternoon), now and then one receipt
// entered up to three days after the deposit that banked it (in some months up to a week, a receipt
// forgotten until the next week), a deposit paid in on two slips, a large receipt banked in two
// parts, receipts the bank credits one by one (among them two of one amount weeks apart, and one
// whose amount happens to be that of two deposits before it), a second till banked once at the
// month's end, the bank's charges (booked up to three days later) and cheques the bank pays up to
// ten days after they were written. Each line belongs to the group the office banked it in; a group
// clears on its latest date. Late entries come in months of one till and of two alike.

#include <sqlite3.h>

#include <QDate>
#include <QString>
#include <vector>

namespace cashier_test {

struct BankedLine {
  bool journal = false;  // 银行日记账; otherwise 银行对账单
  QDate date;
  bool debit = false;
  qint64 cents = 0;
  int group = 0;
  const char* summary = "";
};

struct BankedMonth {
  std::vector<BankedLine> lines;
  std::vector<QDate> groupDays;  // the day each group clears on: its latest date
  bool twoTills = false;         // a second till banked at the month's end
  bool roundYuan = false;        // two in five receipts and cheques in round yuan

  QDate ClearsOn(const BankedLine& line) const { return groupDays[size_t(line.group)]; }
  // The month line by line, as a failing seed prints it.
  QString Text() const;
};

// A month of about `size` lines from `first` (the first day of a month), as seed `seed` gives it.
BankedMonth GenerateMonth(unsigned seed, int size, const QDate& first);

// Writes the month's lines to 出纳凭证 of account `account`; their IDs in the month's order.
std::vector<long> WriteMonth(sqlite3* db, const char* account, const BankedMonth& month);

// An amount in cents as the program shows it: "1,234.56".
QString CentsText(qint64 cents);

}  // namespace cashier_test
