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
//
// The other kinds are months of one till as offices bank them whatever a rule expects: receipts
// entered any number of days late (into the next month), fees that repeat, a day's takings banked
// on several slips, an interest credit the journal books days after the bank.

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

  // A line the bank makes of its own accord, its interest or a charge: no deposit or payment.
  bool BanksOwn() const;
};

// What a month holds beside its receipts and deposits.
enum class MonthKind {
  Banked,           // the months above
  LateTwoWeeks,     // receipts to the fen; now and then one entered 8 to 14 days after its deposit
  PairBeforeThree,  // regular but for two round receipts banked together, then three, one of them their sum
  InterestCredit,   // regular but for the bank's interest credit, booked in the journal a few days later
  FixedFees,        // receipts of 100.00 only, banked every 2 or 3 days, a few entered late
  RoundFees,        // fees of a price list that repeat, some entered late by any number of days
  DepositsInParts,  // receipts to the fen, a day's takings often banked on two or three slips
  Office,           // all of these together: round fees, late entries, slips, one held over, interest
};
inline constexpr MonthKind kMonthKinds[] = {MonthKind::Banked,     MonthKind::LateTwoWeeks, MonthKind::PairBeforeThree, MonthKind::InterestCredit,
                                            MonthKind::FixedFees,  MonthKind::RoundFees,    MonthKind::DepositsInParts, MonthKind::Office};
// The kind's name as a failing seed or a report prints it.
const char* KindName(MonthKind kind);

struct BankedMonth {
  std::vector<BankedLine> lines;
  std::vector<QDate> groupDays;  // the day each group clears on: its latest date
  bool twoTills = false;         // a second till banked at the month's end
  bool roundYuan = false;        // two in five receipts and cheques in round yuan
  MonthKind kind = MonthKind::Banked;

  QDate ClearsOn(const BankedLine& line) const { return groupDays[size_t(line.group)]; }
  // The month line by line, as a failing seed prints it.
  QString Text() const;
};

// A month of about `size` lines from `first` (the first day of a month), as seed `seed` gives it.
BankedMonth GenerateMonth(unsigned seed, int size, const QDate& first, MonthKind kind = MonthKind::Banked);

// A month by hand: its groups clear on their latest dates.
BankedMonth MonthOf(std::vector<BankedLine> lines);

// Writes the month's lines to 出纳凭证 of account `account`; their IDs in the month's order.
std::vector<long> WriteMonth(sqlite3* db, const char* account, const BankedMonth& month);

// An amount in cents as the program shows it: "1,234.56".
QString CentsText(qint64 cents);

}  // namespace cashier_test
