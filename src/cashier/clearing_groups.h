#pragma once
// How the marked lines of one 手工 clear, as the accountant pairs them, for any number of lines. A
// journal line and a statement line moving money the same way by the same amount pair one to one
// (several of one amount in date order), the journal's line dated no later than a few days after the
// bank's. A journal line the bank split takes two or more bank lines of the few days after it. Then
// the bank's lines day by day, as an office banks: a day's slips bank the book lines waiting for the
// bank (all of them, or those since the bank's line before; up to the day before, or that day too),
// shared among the slips in the order they came in, a slip now and then with one line entered a few
// days late; taken when only one such banking adds up, or all that do clear every line on the same
// day. Where none does, a slip takes the one set of the lines not yet banked that adds up: of the
// days before it, else of its day too, else with one line entered late (lines of one day and one
// amount being alike). Where several do, or finding out would take longer than a person would
// search, the program cannot tell which the bank banked: that line and the lines it could have
// banked are left for the accountant. What is left over in the end forms the groups every balanced
// grouping of it keeps; the rest is left too. Each group clears on its latest date.

#include <vector>

#include "cashier/bank_pairing.h"

namespace cashier {

// The groups, each by ascending ID, in ascending order; `unplaced` holds, by ascending ID, the lines
// that balance together but could be grouped in more than one way (or not within the search's
// bound); `unbalanced` holds those that balance in no group (a line with both sides or no amount is
// one).
struct LineGroups {
  std::vector<std::vector<long>> groups;
  std::vector<long> unplaced;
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
