#pragma once
// Every day's 银行存款余额调节表 of a generated month as the grouping of one 手工 over all its lines
// would give it, judged against what the office banked, without an account set: on each day a line
// dated by then is outstanding until its group clears (a line the grouping leaves, every day). A day
// is wrong when, of some amount on some side, the ticked lines listed are more than the office's
// banking leaves outstanding, or with the lines left fewer; its figures follow from those amounts.
// Where the grouping banks a receipt in place (entered by its deposit, not held over past another
// deposit; the bank's interest or a charge is none) and the office banked one of its amount there
// entered late or held over, the two readings differ only by lines of one amount changing places:
// they are one reading, and the accountant takes the one in which no line comes late or waits past a
// deposit. The office's banking is judged so changed where every line moved, the lines left moving as
// they may, lands in place.

#include <QDate>
#include <QString>
#include <vector>

#include "cashier/bank_pairing.h"
#include "cashier/banked_month.h"

namespace cashier_test {

// The month's lines as the matcher reads them marked all at once; line i has ID i + 1.
std::vector<cashier::MatchLine> MarkedLines(const BankedMonth& month);

struct StatementDays {
  int days = 0;          // days judged
  int wrongDays = 0;     // days whose statement is off the banking
  long lines = 0, left = 0;
  QString firstWrong;    // the first wrong day, what the program lists and what it should
  // Every group of the grouping holds the amounts (book, side, amount) of one of the office's
  // groups: its wrong days come from lines of one amount exchanged between groups of other days.
  bool amountsOfTheOffice = false;
};

// Judges each day from the month's first day to five days after its end (or its latest line, if
// later) by `groups`, each a group of IDs of MarkedLines(month) that clears on its latest date.
StatementDays JudgeStatementDays(const BankedMonth& month, const std::vector<std::vector<long>>& groups);

}  // namespace cashier_test
