#pragma once
// How the marked lines of one 手工 clear, as the accountant pairs them, for any number of lines. A
// journal line and a statement line moving money the same way by the same amount pair one to one
// (several of one amount in date order). A bank line that banks or pays several book lines at once
// takes the earliest book lines dated on or before it that balance it (a deposit banks receipts
// already received), and only where none do, later ones; a book line the bank split takes the
// earliest bank lines dated on or after it that balance it, and only where none do, earlier ones.
// What pairs no such way splits into the smallest groups that balance. Each group clears on its
// latest date.

#include <vector>

#include "cashier/bank_pairing.h"

namespace cashier {

// The groups, each by ascending ID, in ascending order; `unbalanced` holds, by ascending ID, the
// lines that balance in no group (a line with both sides or no amount is one).
struct LineGroups {
  std::vector<std::vector<long>> groups;
  std::vector<long> unbalanced;
};

// The groups the lines `lines` clear in (both books, both directions; money comes in by a journal
// debit and a statement credit, goes out by a journal credit and a statement debit).
LineGroups ClearingGroups(const std::vector<MatchLine>& lines);

// The earliest of `amounts` (in their order) that add up to `target`: the set that holds the first
// amount it can, then of those the next it can, and so on; empty when none do or when finding out
// would take longer than a person would search (a bounded number of steps).
std::vector<int> EarliestSum(const std::vector<long long>& amounts, long long target);

}  // namespace cashier
