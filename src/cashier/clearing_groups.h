#pragma once
// How the marked lines of one 手工 clear, for any number of lines. What the accountant reads is each
// day's statement: its adjusted balances and the amounts it lists. A group is ticked only where no
// other reading of the marked lines that balances makes some day's statement list other amounts;
// otherwise it is left to the accountant and named. Readings that differ only by lines of one amount
// changing places are one reading for the statements where each is listed on the same days either
// way, or where one of them has both in place and the other not (that one is taken, while neither
// group is left).
//
// The office's reading comes first, stretch by stretch: each day's bank lines bank every book line
// waiting for the bank, up to the day before or up to that day too (nothing entered late, nothing
// held over). A day is read so as well where one line alone stands in the way (a slip of the bank's
// own, an interest credit say, or a receipt banked later); that line, and a day that cannot be read
// so, go to the readings after. A day read with a receipt so set aside is the office's reading only
// while that receipt is banked elsewhere: where its group is left, the day is weighed as any other.
// Where the whole month reads so, it is taken as it is: this is how an office banks its takings, a
// fixed daily fee as much as anything. Where the readings after bank a line so set aside more than a
// week from the rest of its group, or not at all, the regular stretches within a week of it may be
// read a day out of step and are read again with the rest; the reading with them is weighed beside.
//
// The rest is read as an accountant would first pair it: a book line and a bank line of its amount
// a few days apart, one to one; a book line the bank split with the bank lines of the few days after
// it; then the bank's lines day by day, a day's slips banking the book lines waiting for the bank
// (all of them, or those since the bank's line before; up to the day before, or that day too),
// shared among the slips in the order they came in (the last slip now and then going in the next
// day, a group of its own), a slip now and then with one line entered up to a week late (two
// weeks, where no other book line has its amount, so none could stand in for it); where that does
// not add up, the one set of the lines not yet banked that does; what is left over in the groups
// every balanced grouping of it keeps, or, where those overlap, in the grouping every balanced
// grouping lists alike. Each group clears on its latest date.
//
// Every group so read is then weighed (clearing_readings.h) against the readings an office could
// have banked the same lines in, however late a book line was entered and however long a receipt
// waited: a reading counts where it balances, lists other amounts on some day, and puts no more
// lines out of place than the grouping (entered after their bank line, or banked later than the day
// after the deposit they waited for: a deposit's last slip now and then goes in the next day, where
// that day's is no deposit of the office's regular reading, which banks what waits for it); or
// one more, where it reads a group not of the office's regular reading, unless it also reads a
// regular group and puts a line more than a week out of place, or where a regular deposit banks all
// the receipts of its own day the next one banked for a line of the days before, held over to that
// next one, or banks lines left unticked, entered late, its own then waiting in place for a bank
// line left. The lines are also read a second time the same way but with a receipt entered any
// number of days late, and, where a book line and a bank line of its amount a few days apart are
// no group of the first reading, once more pairing first;
// where such a reading groups some lines otherwise, so that a day's statement lists other amounts,
// putting at most one line more out of place there, the groups of the first reading there are left.
// A line traded for one of its amount left unticked counts one line fewer out of place where it
// lets a bank line left bank in place, which it could not otherwise. Among the lines left, a line
// costs nothing where a bank line left within two weeks of it banks a line out of place however
// they are read (its few lines in place add up to it in no way) and the line completes it; a line
// after every bank line left, where the lines left add up alike, comes late however they are read.
// A group left may clear on any day, as the lines left unticked: the groups kept are weighed again
// beside its lines, a reading counting there where it puts no more lines out of place, until no
// more are left. Lines are left too where a search gave up before it finished; only then is the
// search's bound named.

#include <vector>

#include "cashier/bank_pairing.h"

namespace cashier {

// The groups, each by ascending ID, in ascending order; `unplaced` holds, by ascending ID, the lines
// that balance together but could be grouped in more than one way, or not within the search's
// bound (the bank lines whose search gave up also in `unsearched`); `unbalanced` holds those that
// balance in no group (a line with both sides or no amount is one).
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
