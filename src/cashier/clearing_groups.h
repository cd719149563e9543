#pragma once
// How the marked lines of one 手工 clear, for any number of lines. A tick is certain or it is not
// made: a line is ticked on the day the office banked it, or left to the accountant and named.
//
// The office's reading comes first. Where each day's bank lines bank every book line waiting for the
// bank, up to the day before or up to that day too (nothing entered late, nothing held over to a
// later deposit), that reading is the only one of its kind, and it is taken: this is how an office
// banks its takings, a fixed daily fee as much as anything, even where other readings balance too.
//
// Otherwise the lines are read as an accountant would first pair them: a book line and a bank line
// of its amount a few days apart, one to one; a book line the bank split with the bank lines of the
// few days after it; then the bank's lines day by day, a day's slips banking the book lines waiting
// for the bank (all of them, or those since the bank's line before; up to the day before, or that
// day too), shared among the slips in the order they came in, a slip now and then with one line
// entered up to a week late; where that does not add up, the one set of the lines not yet banked
// that does; what is left over in the groups every balanced grouping of it keeps. Each group clears
// on its latest date.
//
// Each group so read is then weighed against the other readings of the marked lines over a wider
// window (clearing_readings.h: a book line entered up to a week late, a receipt held over to a later
// deposit, a pair, the parts of a split receipt): where one balances with other clearing days, the
// program cannot tell which the bank banked, and the group and the lines of the other reading are
// left. So are the lines a search could not finish within what a person would search.

#include <vector>

#include "cashier/bank_pairing.h"

namespace cashier {

// The groups, each by ascending ID, in ascending order; `unplaced` holds, by ascending ID, the lines
// that balance together but could be grouped in more than one way, or not within the search's
// bound (those also in `unsearched`); `unbalanced` holds those that balance in no group (a line
// with both sides or no amount is one).
struct LineGroups {
  std::vector<std::vector<long>> groups;
  std::vector<long> unplaced;
  std::vector<long> unsearched;
  std::vector<long> unbalanced;
};

// The groups the lines `lines` clear in (both books, both directions; money comes in by a journal
// debit and a statement credit, goes out by a journal credit and a statement debit).
LineGroups ClearingGroups(const std::vector<MatchLine>& lines);

// What a search for the amounts that add up to a target found.
enum class SumsFound { None, One, Several, TooLong };

struct OnlySumResult {
  SumsFound found = SumsFound::None;
  std::vector<int> picked;  // with One: the positions taken, ascending
};

// The sets of `amounts` that add up to `target` (not zero), two sets being the same when they take
// as many amounts of each kind (`kinds[i]` is the kind of amounts[i]; amounts of one kind are equal
// and interchangeable, the earliest of them taken first). Stops at the second set, or when `steps`
// (less what the search spent when it returns) runs out.
OnlySumResult OnlySum(const std::vector<long long>& amounts, const std::vector<long long>& kinds, long long target, long& steps);

}  // namespace cashier
