#pragma once
// The bank's lines a manual match left unticked, each with the book lines that could make it up, so
// the notice can name them and the accountant can mark one deposit with its receipts. A book line is
// named under a bank line when some set of the lines left adds up to the bank line's amount exactly
// and takes it; a line no such set takes is not named.

#include <vector>

#include "cashier/bank_pairing.h"
#include "cashier/clearing_groups.h"

namespace cashier {

// How many days after a bank line a book line may be dated and still be named under it (a receipt
// entered late); a book line dated before it may be of any day.
inline constexpr int kLeftDepositLateDays = 14;

// A bank line left (a deposit, or a payment the bank made) and the book lines of its direction
// (money in: the journal's debits against the bank's credit; money out: the journal's credits
// against the bank's debit) that could make it up.
struct LeftDeposit {
  long id = 0;                // the bank's line
  std::vector<long> receipts;  // by date and ID
  // The amounts were too large, or the lines too many, to work out which sets add up: `receipts`
  // holds every line left of its direction dated up to kLeftDepositLateDays after it.
  bool unsifted = false;
};

// The bank's lines among `groups.unplaced`, by date and ID, each with the unplaced book lines of
// `lines` that could make it up.
std::vector<LeftDeposit> LeftDeposits(const std::vector<MatchLine>& lines, const LineGroups& groups);

}  // namespace cashier
